#include "features/widgets/error_dialog.h"

#include <QLabel>

ErrorDialog::ErrorDialog(const QString& title, const QString& message, QWidget* parent)
    : MessageDialog(ui::Icon::ExclamationCircle, title, message, QStringLiteral("Got it"), parent) {
  setObjectName(QStringLiteral("errorDialog"));
  titleLabel()->setObjectName(QStringLiteral("errorTitle"));
  messageLabel()->setObjectName(QStringLiteral("errorMessage"));
}

void ErrorDialog::present(QWidget* page, const QString& title, const QString& message) {
  ErrorDialog dialog(title, message, page != nullptr ? page->window() : nullptr);
  dialog.setModal(true);
  dialog.exec();
}
