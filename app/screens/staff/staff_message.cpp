/*
 * Picks the icon, tone and object name from the error flag and opens the dialog without waiting
 * for an answer.
 */
#include "screens/staff/staff_message.h"

#include "l10n/localizer.h"
#include "ui/message_dialog.h"

void StaffMessage::show(QWidget* context, const QString& title, const QString& message, bool isError) {
  auto* dialog = new MessageDialog(isError ? ui::Icon::ExclamationCircle : ui::Icon::CheckCircle, title, message,
                                   l10n::text("got_it"), context,
                                   isError ? MessageDialog::Tone::Brand : MessageDialog::Tone::Success);
  dialog->setObjectName(QString::fromLatin1(isError ? "staffErrorMessage" : "staffInfoMessage"));
  // open() returns at once, so the dialog has to outlive this call and delete itself when closed.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}
