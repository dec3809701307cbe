#pragma once

#include <QString>

class QWidget;

// The staff page's modal message: an error, or a success in green, with one "got_it" button
// that closes it.
class StaffMessage {
 public:
  static void show(QWidget* context, const QString& title, const QString& message, bool isError);
};
