#pragma once

#include <functional>

#include <QDate>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

class CustomerDropdownPanel;
class QWidget;

// The order form's helpers that show something; those without widgets are
// CustomerFormHelpers'.
class CustomerFormWidgets {
 public:
  using Json = nlohmann::ordered_json;

  // The look-up panel of the earlier orders found; picking a row calls `onSelected`.
  static CustomerDropdownPanel* buildCustomerDropdown(std::function<void(const Json&)> onSelected,
                                                      const QList<Json>& records, QWidget* parent = nullptr);

  // A date picker (1 January 2000 to 1 January 2100), then a time picker, over `context`,
  // both starting where CustomerFormHelpers::dueDateStart says for the field's text.
  // Once both are picked, and only while `context` is still there, `onPicked` gets the
  // moment as "dd/MM/yyyy HH:mm". Cancelling either picker calls nothing.
  static void pickDateAndTime(QWidget* context, const QString& fieldText, std::function<void(QString)> onPicked);

};
