/*
 * Builds the tiles of the two choice lists from JSON records whose fields may be missing, putting
 * a fallback text, kind or amount in their place. The tiles come back without a parent and without
 * a click handler: the caller connects them and hands them to a list. A stock tile takes its icon,
 * colour and chip from one lookup by type, and its stock line from stockLabel, which also works
 * alone.
 */
#include "screens/sales/sale_form/sale_option_tiles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/typed_money.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/sale_form/inventory_search.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icon_label.h"
#include "ui/icon_tile.h"
#include "ui/row_button.h"
#include "ui/text_label.h"

namespace {

using Json = nlohmann::ordered_json;
using json_values::member;

// The label points to a string literal, so a Kind can be copied and returned freely.
struct Kind {
  ui::Icon icon;
  QRgb color;
  const char* label;
};

// The match is exact, case included; an unknown or empty type is shown as a product.
Kind kindOf(const QString& type) {
  if (type == u"contact_lens") {
    return {ui::Icon::Eye, 0xFF2563EB, "Contact Lens"};
  }
  if (type == u"frame") {
    return {ui::Icon::User, 0xFF8D6E63, "Frame"};
  }
  if (type == u"lens") {
    return {ui::Icon::Circle, 0xFF7E22CE, "Lens"};
  }
  return {ui::Icon::ShoppingBag, ui::colors::navy, "Product"};
}

using ui::textLabel;

using json_values::textOf;

}  // namespace

QPushButton* SaleOptionTiles::customer(const Json& record) {
  const QString name = textOf(record, "name");
  // The WhatsApp number is used only when the contact number is empty.
  QString phone = textOf(record, "contact_number");
  if (phone.isEmpty()) {
    phone = textOf(record, "whatsapp_number");
  }
  auto* button = new RowButton;
  button->setAccessibleName(name);
  auto* title = new ElidedLabel(name.isEmpty() ? QStringLiteral("Unknown Customer") : name);
  title->setProperty("role", QStringLiteral("label"));
  title->setProperty("tone", QStringLiteral("ink"));
  auto* phoneLine = new QHBoxLayout;
  phoneLine->setSpacing(4);
  phoneLine->addWidget(new IconLabel(ui::Icon::Phone, "small", "muted"));
  // Only a real number is forced left to right; the words "No Phone" follow the direction of the
  // interface.
  phoneLine->addWidget(textLabel(phone.isEmpty() ? QStringLiteral("No Phone") : l10n::leftToRight(phone), "small",
                                 "muted"));
  phoneLine->addStretch();
  auto* layout = new QVBoxLayout(button);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setSpacing(4);
  layout->addWidget(title);
  layout->addLayout(phoneLine);
  return button;
}

// Starts from the red tone and changes it only for plenty or few, so zero and negative stock stay
// red. A quantity of 3 gives "Stock: 3  (Low!)" in the warning tone, with the mark in bold; 5 has
// the same tone without the mark.
QLabel* SaleOptionTiles::stockLabel(const Json& option) {
  const qint64 quantity = json_values::wholeNumber(member(option, "quantity"));
  const char* tone = "danger";
  if (InventorySearch::stockTone(quantity) == InventorySearch::StockTone::Plenty) {
    tone = "success";
  } else if (InventorySearch::stockTone(quantity) == InventorySearch::StockTone::Few) {
    tone = "warning";
  }
  QString text = QStringLiteral("Stock: ") + l10n::leftToRight(QString::number(quantity));
  if (InventorySearch::isLow(quantity)) {
    text += QStringLiteral("  <b>(Low!)</b>");
  }
  auto* label = textLabel(text, "small", tone);
  label->setObjectName(QStringLiteral("stock"));
  // Needed for the bold mark. The text holds just a number and fixed words, so no record text is
  // read as markup.
  label->setTextFormat(Qt::RichText);
  return label;
}

QPushButton* SaleOptionTiles::inventory(const Json& option, const QString& currency) {
  const QString type = textOf(option, "inventory_type");
  const Kind kind = kindOf(type);
  QString name = textOf(option, "display_name");
  if (name.isEmpty()) {
    name = textOf(option, "name");
  }
  auto* button = new RowButton;
  button->setAccessibleName(name);

  auto* titleLine = new QHBoxLayout;
  titleLine->setSpacing(6);
  auto* title = new ElidedLabel(name);
  title->setProperty("role", QStringLiteral("label"));
  title->setProperty("tone", QStringLiteral("ink"));
  // The name takes the width left over and is elided there, while the chip beside it keeps its
  // full size.
  titleLine->addWidget(title, 1);
  titleLine->addWidget(PosUi::pill(QString::fromLatin1(kind.label), kind.color));
  auto* middle = new QVBoxLayout;
  middle->setSpacing(2);
  middle->addLayout(titleLine);
  if (const QString brand = textOf(option, "brand"); !brand.isEmpty()) {
    middle->addWidget(textLabel(brand, "small", "muted"));
  }

  auto* right = new QVBoxLayout;
  right->setSpacing(2);
  const std::optional<double> units = json_values::number(member(option, "display_price"));
  // A missing, unreadable or unconvertible price is shown as zero, not left blank.
  const qint64 minorUnits = units ? TypedMoney::fromUnits(*units).value_or(0) : 0;
  auto* price = textLabel(l10n::leftToRight(PosUi::money(currency, minorUnits)), "label", "ink");
  right->addWidget(price, 0, Qt::AlignTrailing);
  right->addWidget(stockLabel(option), 0, Qt::AlignTrailing);

  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setSpacing(12);
  QColor tint(kind.color);
  // An alpha of 28 out of 255 is about 11 percent, so the icon stands in full colour on a faint
  // tint of the same colour.
  tint.setAlpha(28);
  layout->addWidget(new IconTile(
      kind.icon, TileLook{.side = 36, .radius = 10, .fill = tint, .glyph = QColor(kind.color), .glyphPixels = 18}));
  layout->addLayout(middle, 1);
  layout->addLayout(right);
  return button;
}
