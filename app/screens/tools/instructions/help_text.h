#pragma once

#include <QString>

class QLabel;
class QWidget;

// The guide's texts: labels that wrap, in a type style (`role`) and a colour (`tone`) of
// the application's style sheet.
class HelpText {
 public:
  static QLabel* wrapped(const QString& text, const char* role, const char* tone, QWidget* parent);
};
