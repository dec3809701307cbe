/*
 * Builds the look-up panel and chains two dialogs, the date first and the time second.
 * pickDateAndTime works out the start moment once, gives its date to the date picker and keeps its
 * time for pickTime, which is opened from the date picker's callback. The day and time are joined
 * into one text only in the second callback.
 */
#include "screens/customers/form_helpers/customer_form_widgets.h"

#include <QTimeEdit>

#include "l10n/localizer.h"
#include "screens/customers/form_helpers/customer_dropdown_panel.h"
#include "screens/customers/model/customer_form_helpers.h"
#include "widgets/app_picker_dialog.h"

namespace {

const QDate kEarliest(2000, 1, 1);
const QDate kLatest(2100, 1, 1);

// The second picker: the time of `day`, starting at `start`.
void pickTime(QWidget* form, QDate day, QTime start, const std::function<void(QString)>& onPicked) {
  auto* clock = new QTimeEdit(start);
  clock->setDisplayFormat(QStringLiteral("HH:mm"));
  // The callback reads the time from clock itself, so the widget has to live until the callback
  // has run.
  AppPickerDialog::open(form, l10n::text("select_due_time"), clock, [day, clock, onPicked] {
    // A start taken from the current moment can carry seconds; rebuilding the time from hour and
    // minute drops them, so 14:05:37 becomes 14:05.
    const QTime time(clock->time().hour(), clock->time().minute());
    onPicked(QDateTime(day, time).toString(QStringLiteral("dd/MM/yyyy HH:mm")));
  });
}

}  // namespace

CustomerDropdownPanel* CustomerFormWidgets::buildCustomerDropdown(std::function<void(const Json&)> onSelected,
                                                                  const QList<Json>& records, QWidget* parent) {
  return new CustomerDropdownPanel(std::move(onSelected), records, parent);
}

void CustomerFormWidgets::pickDateAndTime(QWidget* context, const QString& fieldText,
                                          std::function<void(QString)> onPicked) {
  const QDateTime start = CustomerFormHelpers::dueDateStart(fieldText, QDateTime::currentDateTime());
  AppPickerDialog::pickDate(
      context,
      {.first = kEarliest, .last = kLatest, .preselected = start.date(), .title = l10n::text("select_due_date")},
      [context, start = start.time(), onPicked = std::move(onPicked)](QDate day) {
        pickTime(context, day, start, onPicked);
      });
}
