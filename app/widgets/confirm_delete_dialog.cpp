/*
 * Builds a delete confirmation, opens it without blocking and suspends the caller's coroutine
 * until DialogAnswer reports how it closed.
 */
#include "widgets/confirm_delete_dialog.h"

#include <memory>

#include <QLabel>
#include <QPointer>

#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/dialog_answer.h"

QCoro::Task<bool> ConfirmDeleteDialog::ask(QWidget* context, Question question) {
  auto* message = new QLabel(question.text);
  // The text names records from the backend: never read as markup.
  message->setTextFormat(Qt::PlainText);
  message->setWordWrap(true);
  // The buttons must exist before the dialog that takes them, so their handlers share this holder,
  // still empty here and filled once the dialog is built. Capturing a plain pointer now would copy
  // a null.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  // Null and empty labels alike fall back to the translated default.
  const QString cancelText = question.cancelText.isEmpty() ? l10n::text("cancel") : question.cancelText;
  const QString confirmText = question.confirmText.isEmpty() ? l10n::text("delete") : question.confirmText;
  KitButton* cancel = AppButtons::secondary(cancelText, [dialog] { (*dialog)->reject(); });
  KitButton* remove = AppButtons::danger(confirmText, [dialog] { (*dialog)->accept(); }, ui::Icon::Trash);
  remove->setObjectName(QStringLiteral("confirmDelete"));
  *dialog = new AppDialog({.title = question.title,
                           .subtitle = question.subtitle,
                           .icon = question.icon,
                           .color = ui::colors::danger,
                           .child = message,
                           .actions = {cancel, remove},
                           .maxWidth = question.maxWidth},
                          context);
  (*dialog)->setObjectName(QStringLiteral("confirmDeleteDialog"));
  (*dialog)->open();
  QCoro::Task<int> answering = DialogAnswer::of(*dialog);
  // The wait also ends when the dialog is destroyed unanswered; that arrives as Rejected, so only
  // the confirm button's accept() yields true.
  const int answer = co_await std::move(answering);
  co_return answer == QDialog::Accepted;
}
