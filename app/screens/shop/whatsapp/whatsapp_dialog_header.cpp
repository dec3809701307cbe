#include "screens/shop/whatsapp/whatsapp_dialog_header.h"

#include <QLabel>
#include <QVBoxLayout>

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
  if (!text.isEmpty()) {
    auto* explanation = new QLabel(text, card);
    explanation->setProperty("tone", QStringLiteral("text"));
    explanation->setAlignment(Qt::AlignCenter);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
  }
}
