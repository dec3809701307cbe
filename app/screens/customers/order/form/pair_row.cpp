/*
 * Shows one cart item of the order as a read-only row, built once from the item's JSON. The
 * constructor reads the item into a prescription pair, turns that into labels, and hands the two
 * callbacks to the edit and remove buttons. The row keeps neither the item nor its index, so the
 * callbacks must know which pair they act on.
 */
#include "screens/customers/order/form/pair_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/customers/model/cart_item.h"
#include "screens/customers/model/money.h"
#include "screens/customers/model/prescription_pair.h"
#include "screens/customers/order/order_settings.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"

PairRow::PairRow(int index, const nlohmann::ordered_json& cartItem, bool editing, std::function<void()> onEdit,
                 std::function<void()> onRemove, QWidget* parent)
    : QFrame(parent) {
  setProperty("kind", QStringLiteral("pairRow"));
  // Set at construction, and the class has no method to change it, so moving the highlight calls
  // for new rows.
  setProperty("editing", editing);
  const PrescriptionPair pair = cart_item::_pairFromCartItem(cartItem);
  // `index` counts from zero and the badge from one: index 0 shows as pair 1.
  auto* badge = new QLabel(l10n::text("pair_number", {QString::number(index + 1)}));
  badge->setProperty("kind", QStringLiteral("pairBadge"));
  auto* frame = new QLabel(pair.frameDetails.isEmpty() ? l10n::text("custom_frame") : pair.frameDetails);
  frame->setProperty("role", QStringLiteral("formHeading"));
  frame->setWordWrap(true);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(3);
  texts->addWidget(frame);
  // A side without lens details gets no line, and with neither side the label is left out, so no
  // blank line stands between frame and price.
  QStringList lenses;
  if (!pair.rightLensDetails.isEmpty()) {
    lenses << QStringLiteral("R: ") + pair.rightLensDetails;
  }
  if (!pair.leftLensDetails.isEmpty()) {
    lenses << QStringLiteral("L: ") + pair.leftLensDetails;
  }
  if (!lenses.isEmpty()) {
    auto* lensText = new QLabel(lenses.join(QLatin1Char('\n')));
    lensText->setProperty("tone", QStringLiteral("muted"));
    lensText->setWordWrap(true);
    texts->addWidget(lensText);
  }
  // An unknown price must not read as an amount, so both the text and the tone change.
  auto* price = new QLabel(pair.priceKnown ? l10n::leftToRight(OrderSettings::currency() + u' ' + Money::fmt(pair.price))
                                           : l10n::text("price_unknown_check_total"));
  price->setProperty("tone", pair.priceKnown ? QStringLiteral("ink") : QStringLiteral("warning"));
  texts->addWidget(price);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 8, 10);
  row->setSpacing(10);
  row->addWidget(badge, 0, Qt::AlignTop);
  row->addLayout(texts, 1);
  row->addWidget(AppButtons::rowIcon(ui::Icon::Pencil, ui::colors::accent, std::move(onEdit), l10n::text("edit_pair")),
                 0, Qt::AlignTop);
  row->addWidget(AppButtons::rowIcon(ui::Icon::Trash, ui::colors::danger, std::move(onRemove),
                                     l10n::text("remove_pair")),
                 0, Qt::AlignTop);
}
