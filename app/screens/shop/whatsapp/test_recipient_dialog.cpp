/*
 * Asks for one phone number and closes as accepted only when the shared card rules can turn it
 * into a recipient. The send button leads to trySend(), which either shows the reason and keeps
 * the dialog open or leaves the result in `recipient_` for the caller. The dialog itself sends no
 * message.
 */
#include "screens/shop/whatsapp/test_recipient_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/shop/whatsapp/whatsapp_card_rules.h"
#include "screens/shop/whatsapp/whatsapp_dialog_header.h"
#include "ui/card.h"

TestRecipientDialog::TestRecipientDialog(QWidget* parent)
    : CardDialog(420, parent),
      number_(new QLineEdit(card())),
      send_(new QPushButton(l10n::text("send_test_notification"), card())) {
  const QString title = l10n::text("whatsapp_test_number_title");
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(card());
  addWhatsAppDialogHeader(layout, card(), ui::Icon::Phone, title, l10n::text("whatsapp_test_number_body"));
  number_->setObjectName(QStringLiteral("testRecipientNumber"));
  number_->setPlaceholderText(QStringLiteral("+92 300 1234567"));
  // A phone number reads left to right in every language.
  number_->setLayoutDirection(Qt::LeftToRight);
  number_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  layout->addWidget(number_);
  error_ = addWhatsAppDialogError(layout, card());
  error_->setObjectName(QStringLiteral("testRecipientError"));
  send_->setProperty("kind", QStringLiteral("primary"));
  addWhatsAppDialogButtons(layout, this, card(), send_);
  connect(send_, &QPushButton::clicked, this, &TestRecipientDialog::trySend);
}

void TestRecipientDialog::trySend() {
  // Stored before it is checked, so a refused attempt also clears the result of an earlier one.
  recipient_ = whatsapp_card::testRecipient(number_->text());
  if (!recipient_) {
    error_->setText(l10n::text("whatsapp_test_number_invalid"));
    error_->show();
    // Makes room for the error line, which took no height while hidden.
    adjustSize();
    return;
  }
  accept();
}
