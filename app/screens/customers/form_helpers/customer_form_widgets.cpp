#include "screens/customers/form_helpers/customer_form_widgets.h"

#include <memory>

#include <QCalendarWidget>
#include <QPointer>
#include <QTimeEdit>

#include "l10n/localizer.h"
#include "screens/customers/form_helpers/customer_dropdown_panel.h"
#include "screens/customers/model/customer_form_helpers.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"

namespace {

const QDate kEarliest(2000, 1, 1);
const QDate kLatest(2100, 1, 1);

// A picker over `context` with "cancel" and "ok"; "ok" (also Enter) runs `onPicked` and
// closes it, cancelling (also Escape) closes it without a word. Deleted once closed.
// Answers "ok".
KitButton* openPicker(QWidget* context, const QString& title, QWidget* body, std::function<void()> onPicked) {
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  auto* cancel = AppButtons::secondary(l10n::text("cancel"), [dialog] {
    if (*dialog) {
      (*dialog)->reject();
    }
  });
  auto* ok = AppButtons::primary(l10n::text("ok"), [dialog, onPicked = std::move(onPicked)] {
    if (*dialog) {
      onPicked();
      (*dialog)->accept();
    }
  });
  *dialog = new AppDialog({.title = title,
                           .icon = ui::Icon::Calendar,
                           .color = ui::colors::accent,
                           .child = body,
                           .actions = {cancel, ok},
                           .maxWidth = 420},
                          context);
  ok->setDefault(true);
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  body->setFocus();
  return ok;
}

// The second picker: the time of `day`, starting at `start`.
void pickTime(const QPointer<QWidget>& form, QDate day, QTime start, const std::function<void(QString)>& onPicked) {
  auto* clock = new QTimeEdit(start);
  clock->setDisplayFormat(QStringLiteral("HH:mm"));
  openPicker(form, l10n::text("select_due_time"), clock, [form, day, clock, onPicked] {
    if (form) {
      const QTime time(clock->time().hour(), clock->time().minute());
      onPicked(QDateTime(day, time).toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    }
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
  auto* calendar = new QCalendarWidget;
  calendar->setDateRange(kEarliest, kLatest);
  calendar->setSelectedDate(start.date());
  const QPointer<QWidget> form(context);
  KitButton* ok = openPicker(context, l10n::text("select_due_date"), calendar,
                             [form, calendar, start = start.time(), onPicked = std::move(onPicked)] {
                               if (form) {
                                 pickTime(form, calendar->selectedDate(), start, onPicked);
                               }
                             });
  // Enter or a double click on a day picks it, as "ok" does.
  QObject::connect(calendar, &QCalendarWidget::activated, ok, &QPushButton::click);
}

void CustomerFormWidgets::pickDate(QWidget* context, const QString& title, QDate start, QDate first, QDate last,
                                   std::function<void(QDate)> onPicked) {
  auto* calendar = new QCalendarWidget;
  calendar->setDateRange(first, last);
  calendar->setSelectedDate(start);
  const QPointer<QWidget> form(context);
  KitButton* ok = openPicker(context, title, calendar, [form, calendar, onPicked = std::move(onPicked)] {
    if (form) {
      onPicked(calendar->selectedDate());
    }
  });
  QObject::connect(calendar, &QCalendarWidget::activated, ok, &QPushButton::click);
}
