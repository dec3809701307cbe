/*
 * Adds the shared top, foot and error line to a dialog's layout, so that the dialogs using them
 * look alike. Each function appends at the layout's end, so the order of calls is the order on
 * screen: header, the dialog's own fields, then buttons. The header also sets the margins and
 * spacing for the whole layout.
 */
#include "screens/shop/whatsapp/whatsapp_dialog_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "ui/card_dialog.h"
#include "ui/icon_badge.h"

void addWhatsAppDialogHeader(QVBoxLayout* layout, QWidget* card, ui::Icon icon, const QString& title,
                             const QString& text) {
  layout->setContentsMargins(26, 24, 26, 22);
  layout->setSpacing(12);
  layout->addWidget(new IconBadge(icon, "brand", card), 0, Qt::AlignHCenter);
  auto* heading = new QLabel(title, card);
  heading->setProperty("role", QStringLiteral("heading"));
  heading->setProperty("tone", QStringLiteral("ink"));
  heading->setAlignment(Qt::AlignCenter);
  heading->setWordWrap(true);
  layout->addWidget(heading);
  // Without a text no label is added, as an empty one would still take a line and its spacing.
  if (!text.isEmpty()) {
    auto* explanation = new QLabel(text, card);
    explanation->setProperty("tone", QStringLiteral("text"));
    explanation->setAlignment(Qt::AlignCenter);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
  }
}

void addWhatsAppDialogButtons(QVBoxLayout* layout, CardDialog* dialog, QWidget* card, QPushButton* confirm) {
  auto* cancel = new QPushButton(l10n::text("cancel"), card);
  cancel->setProperty("waOutline", true);
  dialog->setConfirmButton(confirm);
  auto* buttons = new QHBoxLayout;
  // The stretch takes the spare width and pushes both buttons to the trailing edge.
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(confirm);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

QLabel* addWhatsAppDialogError(QVBoxLayout* layout, QWidget* card) {
  auto* error = new QLabel(card);
  error->setProperty("tone", QStringLiteral("danger"));
  error->setWordWrap(true);
  // A hidden widget takes no room in the layout, so the dialog shows no gap until there is an
  // error.
  error->hide();
  layout->addWidget(error);
  return error;
}
