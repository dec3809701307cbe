#include "screens/shop/whatsapp/whatsapp_confirm_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/shop/whatsapp/whatsapp_dialog_header.h"
#include "ui/card.h"

WhatsAppConfirmDialog::WhatsAppConfirmDialog(ui::Icon icon, const QString& title, const QString& body,
                                             const QString& confirm, QWidget* parent)
    : CardDialog(420, parent), confirm_(new QPushButton(confirm, card())) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(card());
  addWhatsAppDialogHeader(layout, card(), icon, title, body);
  auto* cancel = new QPushButton(l10n::text("cancel"), card());
  cancel->setProperty("waOutline", true);
  confirm_->setProperty("waDanger", true);
  confirm_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(confirm_);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
}
