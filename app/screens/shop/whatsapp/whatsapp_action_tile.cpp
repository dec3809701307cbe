/*
 * Lays an icon, two texts and an arrow over a push button and makes them act as one control. The
 * children let the mouse through to the button, and the size overrides take the height from the
 * layout, while the width is left to the parent.
 */
#include "screens/shop/whatsapp/whatsapp_action_tile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/elided_label.h"
#include "ui/icon_label.h"

WhatsAppActionTile::WhatsAppActionTile(ui::Icon icon, const char* tone, const QString& title,
                                       const QString& subtitle, QWidget* parent)
    : QPushButton(parent) {
  setProperty("waTile", true);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(title);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  auto* glyph = new IconLabel(icon, "medium", "ink");
  glyph->setProperty("waTone", QString::fromLatin1(tone));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* titleLabel = new ElidedLabel(title);
  titleLabel->setProperty("role", QStringLiteral("label"));
  titleLabel->setProperty("tone", QStringLiteral("ink"));
  auto* subtitleLabel = new ElidedLabel(subtitle);
  subtitleLabel->setProperty("role", QStringLiteral("caption"));
  subtitleLabel->setProperty("tone", QStringLiteral("muted"));
  texts->addWidget(titleLabel);
  texts->addWidget(subtitleLabel);
  // The arrow points the way the language reads. The direction is read once, during construction.
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  auto* arrow = new IconLabel(rightToLeft ? ui::Icon::ChevronLeft : ui::Icon::ChevronRight, "small", "faint");
  row->addWidget(glyph);
  row->addLayout(texts, 1);
  row->addWidget(arrow);
  // Without this the labels could take clicks and hover meant for the tile.
  for (QWidget* child : {static_cast<QWidget*>(glyph), static_cast<QWidget*>(titleLabel),
                         static_cast<QWidget*>(subtitleLabel), static_cast<QWidget*>(arrow)}) {
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // Ignored lets the parent's layout set the width whatever the texts' length; Fixed holds the
  // height at sizeHint().
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

// The constructor installs the layout, so layout() is not null here.
QSize WhatsAppActionTile::sizeHint() const { return layout()->sizeHint(); }

// A minimum width of zero lets the tile get narrower than its texts, which are then cut.
QSize WhatsAppActionTile::minimumSizeHint() const { return {0, layout()->minimumSize().height()}; }
