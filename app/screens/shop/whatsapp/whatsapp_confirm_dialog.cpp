/*
 * Builds a yes-or-no question from the shared dialog header and foot. Confirming accepts the
 * dialog and cancelling rejects it, so the caller acts on `accepted`; the dialog itself carries
 * out nothing.
 */
#include "screens/shop/whatsapp/whatsapp_confirm_dialog.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "screens/shop/whatsapp/whatsapp_dialog_header.h"
#include "ui/card.h"

WhatsAppConfirmDialog::WhatsAppConfirmDialog(ui::Icon icon, const QString& title, const QString& body,
                                             const QString& confirm, QWidget* parent)
    : CardDialog(420, parent), confirm_(new QPushButton(confirm, card())) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(card());
  addWhatsAppDialogHeader(layout, card(), icon, title, body);
  confirm_->setProperty("waDanger", true);
  addWhatsAppDialogButtons(layout, this, card(), confirm_);
  connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
}
