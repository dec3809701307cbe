#include "features/widgets/error_dialog.h"

#include <QLabel>

ErrorDialog::ErrorDialog(const QString& title, const QString& message, QWidget* parent)
    : MessageDialog(ui::Icon::ExclamationCircle, title, message, QStringLiteral("Got it"), parent) {
  setObjectName(QStringLiteral("errorDialog"));
  titleLabel()->setObjectName(QStringLiteral("errorTitle"));
  messageLabel()->setObjectName(QStringLiteral("errorMessage"));
}

void ErrorDialog::present(QWidget* page, const QString& title, const QString& message) {
  // No nested event loop: a caller must not go on inside a loop that can delete the
  // page beneath the message.
  auto* dialog = new ErrorDialog(title, message, page != nullptr ? page->window() : nullptr);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}
