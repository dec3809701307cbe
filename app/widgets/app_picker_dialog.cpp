/*
 * Opens dialogs with a cancel and an ok button around a picker widget. pickDate() builds a
 * calendar and passes it to open(), which owns the closing and decides whether the picked value is
 * handed on. The calls return at once; the value arrives later through the callback.
 */
#include "widgets/app_picker_dialog.h"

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

KitButton* AppPickerDialog::open(QWidget* context, const QString& title, QWidget* body,
                                 std::function<void()> onPicked, double maxWidth) {
  // The buttons must exist before the dialog that takes them, so their actions share a holder that
  // is filled afterwards. The QPointer in it turns null when the dialog is deleted, and a late
  // click then does nothing.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  auto* cancel = AppButtons::secondary(l10n::text("cancel"), [dialog] {
    if (*dialog) {
      (*dialog)->reject();
    }
  });
  const QPointer<QWidget> owner(context);
  auto* ok = AppButtons::primary(l10n::text("ok"), [dialog, owner, onPicked = std::move(onPicked)] {
    if (*dialog) {
      // With the context gone the dialog still closes, but the callback, which may refer to it, is
      // not run.
      if (owner) {
        // Runs before accept(), while the picker still exists for the callback to read.
        onPicked();
      }
      (*dialog)->accept();
    }
  });
  *dialog = new AppDialog({.title = title,
                           .icon = ui::Icon::Calendar,
                           .color = ui::colors::accent,
                           .child = body,
                           .actions = {cancel, ok},
                           .maxWidth = maxWidth},
                          context);
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  body->setFocus();
  return ok;
}

void AppPickerDialog::pickDate(QWidget* context, const DateParams& params, std::function<void(QDate)> onPicked) {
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
  calendar->setDateRange(params.first, params.last);
  calendar->setSelectedDate(params.preselected);
  column->addWidget(calendar);
  // open() gives the focus to the body; the proxy passes it on to the calendar, so the arrow keys
  // work at once.
  body->setFocusProxy(calendar);
  KitButton* ok = open(context, params.title, body,
                       [calendar, onPicked = std::move(onPicked)] { onPicked(calendar->selectedDate()); });
  // Goes through the ok button, so that picking a day directly follows the same path and checks.
  QObject::connect(calendar, &QCalendarWidget::activated, ok, &QPushButton::click);
}
