/*
 * Builds the card that the form's sections share: a header row on top and an initially empty
 * column below it, which callers fill through addRow() or body(). The serial badge exists only if
 * asked for at construction, and setSerial() then controls whether it shows.
 */
#include "screens/customers/order/form/order_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"

OrderSection::OrderSection(const char* titleKey, ui::Icon icon, QRgb color, bool withSerial, QWidget* parent)
    : QFrame(parent), body_(new QVBoxLayout) {
  setProperty("kind", QStringLiteral("orderSection"));
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  TileLook tile;
  tile.side = 34;
  tile.radius = 10;
  // The tile takes the section's colour at alpha 0x1F, about 12 percent: 0xFF336699 becomes
  // 0x1F336699. The glyph keeps the alpha given, so `color` must carry its own.
  tile.fill = QColor::fromRgba((color & 0x00FFFFFF) | 0x1F000000);
  tile.glyph = QColor::fromRgba(color);
  tile.glyphPixels = 17;
  header->addWidget(new IconTile(icon, tile));
  auto* title = new ElidedLabel(l10n::text(titleKey).toUpper());
  title->setProperty("role", QStringLiteral("sectionTitle"));
  header->addWidget(title, 1);
  if (withSerial) {
    serial_ = new QLabel;
    serial_->setProperty("kind", QStringLiteral("serialBadge"));
    serial_->hide();
    header->addWidget(serial_);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 16, 18, 18);
  layout->setSpacing(14);
  layout->addLayout(header);
  body_->setSpacing(12);
  layout->addLayout(body_);
}

void OrderSection::addRow(QWidget* row) { body_->addWidget(row); }

void OrderSection::setSerial(const std::optional<QString>& serial) {
  // A section built without the badge ignores the call.
  if (serial_ == nullptr) {
    return;
  }
  serial_->setVisible(serial.has_value());
  if (serial) {
    serial_->setText(l10n::text("serial") + QStringLiteral(": ") + l10n::leftToRight(*serial));
  }
}
