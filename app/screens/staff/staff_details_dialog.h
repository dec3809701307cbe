#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include "ui/icons.h"

class AppDialog;
class QWidget;

// The read-only card of one staff login: name, account type, contact data, joining date
// and the pages it is granted, read as the sidebar reads them. It sends nothing.
class StaffDetailsDialog {
 public:
  using Json = nlohmann::ordered_json;

  // Opens the dialog over `context` and returns it at once; a click outside closes it.
  static AppDialog* open(QWidget* context, const Json& record);

  // The stored permission map in its order; empty when the record has none or it cannot
  // be read.
  static Json permissionsOf(const Json& record);
  // "05 Mar, 2025" of the creation time as the text states it; "N/A" without one.
  static QString joinedText(const Json& record);

 private:
  static QWidget* body(const Json& record);
  // `code`: a value that reads left to right in every language.
  static QWidget* detailRow(ui::Icon icon, const QString& label, const QString& value, bool code = false);
  static QWidget* permissionBox(const Json& permissions);
};
