/*
 * Shows the question in a dialog that doesn't block the event loop and gives its answer to the
 * awaiting caller as a bool. The buttons accept or reject the dialog, and its result code is
 * compared with Accepted.
 */
#include "screens/sales/sale_form/sale_print_question.h"

#include <memory>

#include <QLabel>
#include <QPointer>

#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/dialog_answer.h"

QCoro::Task<bool> SalePrintQuestion::ask(QWidget* parent) {
  QCoro::Task<int> answering = DialogAnswer::of(open(parent));
  co_return co_await std::move(answering) == QDialog::Accepted;
}

AppDialog* SalePrintQuestion::open(QWidget* parent) {
  // The buttons are made before the dialog they close, so their handlers share a slot that is
  // filled further down. It holds a QPointer, which turns null when the dialog deletes itself on
  // closing, instead of keeping a stale address.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  KitButton* no = AppButtons::secondary(l10n::text("sale_print_no"), [dialog] { (*dialog)->reject(); });
  // Filled, so Enter answers yes.
  KitButton* yes = AppButtons::primary(l10n::text("sale_print_yes"), [dialog] { (*dialog)->accept(); },
                                       {.icon = ui::Icon::Print});
  no->setObjectName(QString::fromLatin1(kNoName));
  yes->setObjectName(QString::fromLatin1(kYesName));
  auto* text = new QLabel(l10n::text("sale_print_question"));
  text->setWordWrap(true);
  *dialog = new AppDialog({.title = l10n::text("sale_print_title"),
                           .icon = ui::Icon::Print,
                           .color = ui::colors::accent,
                           .child = text,
                           .actions = {no, yes},
                           .maxWidth = 420},
                          parent);
  (*dialog)->setObjectName(QString::fromLatin1(kObjectName));
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  return *dialog;
}
