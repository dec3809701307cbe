/*
 * Shows a calendar in a dialog and reports the chosen day through a callback. It returns at once;
 * the callback, which must be set, runs only on confirmation.
 */
#include "screens/customers/register/register_date_picker.h"

#include <memory>

#include <QCalendarWidget>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"

void RegisterDatePicker::open(QWidget* context, const Params& params, std::function<void(QDate)> onPicked) {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  if (!params.help.isEmpty()) {
    auto* help = new QLabel(params.help, body);
    help->setProperty("tone", QStringLiteral("muted"));
    help->setWordWrap(true);
    column->addWidget(help);
  }
  auto* calendar = new QCalendarWidget(body);
  calendar->setObjectName(QStringLiteral("registerCalendar"));
  calendar->setDateRange(params.first, params.last);
  calendar->setSelectedDate(params.preselected);
  column->addWidget(calendar);

  // The buttons are made before the dialog that takes them, so they share a holder that is filled
  // in afterwards. Its QPointer turns null once the dialog is deleted, and a late click then does
  // nothing.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  auto* cancel = AppButtons::secondary(l10n::text("cancel"), [dialog] {
    if (*dialog) {
      (*dialog)->reject();
    }
  });
  auto* ok = AppButtons::primary(l10n::text("ok"), [dialog, calendar, onPicked = std::move(onPicked)] {
    if (*dialog) {
      // The day is handed on before accept, since closing leads to the deletion of the dialog and
      // its calendar.
      onPicked(calendar->selectedDate());
      (*dialog)->accept();
    }
  });
  *dialog = new AppDialog({.title = params.title,
                           .icon = ui::Icon::Calendar,
                           .color = ui::colors::accent,
                           .child = body,
                           .actions = {cancel, ok},
                           .maxWidth = 420},
                          context);
  ok->setDefault(true);
  // A double click or Enter on a day goes through the OK button, so there is a single path to
  // confirmation.
  QObject::connect(calendar, &QCalendarWidget::activated, ok, &QPushButton::click);
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  // With the focus on the calendar, the arrow keys move the day at once.
  calendar->setFocus();
}
