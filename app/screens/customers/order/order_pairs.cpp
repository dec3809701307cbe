/*
 * Keeps the order's list of glasses in step with the inputs for one pair. Adding builds a pair
 * from the inputs and either appends it or overwrites the entry at _editingPairIndex; editing
 * copies an entry back into the inputs and sets that index. Adding and removing then derive the
 * total from the prices, and the balance after it. A pair added at price 0 is marked as unpriced,
 * which leaves the total to the user.
 */
#include "screens/customers/order/order_pairs.h"

#include <cmath>

#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "screens/customers/model/cart_item.h"
#include "screens/customers/model/money.h"
#include "screens/customers/order/order_totals.h"

namespace {

using Json = OrderFormState::Json;

// lensDescription recognises these by comparing the finished text, so the words written and the
// words tested must stay the same constants.
const QString kNone = QStringLiteral("None");
const QString kCustomLens = QStringLiteral("Custom Lens");

// Needs a selected frame unless the frame is custom; _addGlassesToCurrentOrder returns early to
// guarantee that.
QString frameDescription(const OrderFormState& state) {
  if (state._isCustomFrame) {
    return state._customFrameController.trimmed();
  }
  return state._selectedFrame->brand + QLatin1Char(' ') + state._selectedFrame->model_number;
}

std::optional<QString> lensId(const std::optional<LensModel>& lens, bool custom) {
  return custom || !lens ? std::nullopt : std::optional<QString>(lens->id);
}

// A typed amount in currency units; 0 when it is none.
double typedUnits(const QString& text) { return TypedMoney::units(TypedMoney::read(text).value_or(0)); }

// A typed pair price wins outright, even one that reads as 0; then comes the inventory price;
// then, for a first pair only, the typed total. With 1500 typed as the total and no other price,
// the first pair costs 1500 and the total stays 1500, while a second such pair gets 0 and is saved
// as unpriced.
double pairPrice(const OrderFormState& state) {
  if (!state._pairPriceController.trimmed().isEmpty()) {
    return typedUnits(state._pairPriceController);
  }
  if (const double inventory = OrderTotals::_selectionPrice(state); inventory > 0) {
    return inventory;
  }
  // The first pair takes the total the user typed.
  return state._cartItems.empty() && !state._editingPairIndex ? typedUnits(state._totalController) : 0;
}

template <class Item>
std::optional<Item> findById(const QList<Item>& items, const std::optional<QString>& id) {
  if (!id) {
    return std::nullopt;
  }
  for (const Item& item : items) {
    if (item.id == *id) {
      return item;
    }
  }
  return std::nullopt;
}

}  // namespace

FloatingNote OrderPairs::_addGlassesToCurrentOrder(OrderFormState& state) {
  if (!state._selectedFrame && !state._isCustomFrame) {
    return {l10n::text("please_select_or_type_frame"), FloatingNote::Tone::Red};
  }
  const double price = pairPrice(state);
  PrescriptionPair pair{
      .frameId = state._isCustomFrame ? std::nullopt : std::optional<QString>(state._selectedFrame->id),
      .frameDetails = frameDescription(state),
      .rightLensId = lensId(state._selectedLensRight, state._isCustomLensRight),
      .leftLensId = lensId(state._selectedLensLeft, state._isCustomLensLeft),
      .rightLensDetails =
          lensDescription(state._selectedLensRight, state._isCustomLensRight, state._customLensRightController),
      .leftLensDetails =
          lensDescription(state._selectedLensLeft, state._isCustomLensLeft, state._customLensLeftController),
      .price = price,
      .priceKnown = price > 0,
  };
  const std::optional<int> editing = state._editingPairIndex;
  const bool updating = editing && *editing >= 0 && *editing < state._cartItems.size();
  if (updating) {
    // An edit changes the glasses, not how many of them were ordered.
    pair.qty = cart_item::_pairFromCartItem(state._cartItems.at(*editing)).qty;
    state._cartItems[*editing] = cart_item::_cartItemFromPair(pair);
  } else {
    state._cartItems.append(cart_item::_cartItemFromPair(pair));
  }
  // The local copy, editing, survives this reset for the message below: index 1 is reported as
  // pair 2.
  state._editingPairIndex.reset();
  _recomputeTotalFromPairs(state);
  OrderTotals::_calculateBalance(state);
  _clearPairInputs(state);
  const QString text = updating
                           ? l10n::text("pair_updated_success", QStringList{QString::number(*editing + 1)})
                           : l10n::text("pair_added_success", QStringList{QString::number(state._cartItems.size())});
  return {text, FloatingNote::Tone::Green, FloatingNote::kPairMilliseconds};
}

void OrderPairs::_editPair(OrderFormState& state, int index) {
  if (index < 0 || index >= state._cartItems.size()) {
    return;
  }
  const PrescriptionPair pair = cart_item::_pairFromCartItem(state._cartItems.at(index));
  state._editingPairIndex = index;
  state._selectedFrame = findById(state._inventoryFrames, pair.frameId);
  // A frame whose id is absent from the loaded inventory, or that has none, reopens as a typed
  // frame with its stored description. The lens sides follow the same rule, so a side with no lens
  // reopens as custom, and saving its blank text again yields an empty description.
  state._isCustomFrame = !state._selectedFrame;
  state._customFrameController = state._isCustomFrame ? pair.frameDetails : QString();
  state._selectedLensRight = findById(state._inventoryLenses, pair.rightLensId);
  state._isCustomLensRight = !state._selectedLensRight;
  state._customLensRightController = state._isCustomLensRight ? pair.rightLensDetails : QString();
  state._selectedLensLeft = findById(state._inventoryLenses, pair.leftLensId);
  state._isCustomLensLeft = !state._selectedLensLeft;
  state._customLensLeftController = state._isCustomLensLeft ? pair.leftLensDetails : QString();
  // An unknown or zero price leaves the field blank rather than showing 0, because pairPrice would
  // take a typed 0 as final and skip the inventory price.
  state._pairPriceController = pair.priceKnown && pair.price > 0 ? Money::fmt(pair.price) : QString();
  state._pairPriceEdited = !state._pairPriceController.isEmpty();
  ++state._pairInputsVersion;
}

void OrderPairs::_cancelEditPair(OrderFormState& state) {
  state._editingPairIndex.reset();
  _clearPairInputs(state);
}

void OrderPairs::_removeGlassesFromOrder(OrderFormState& state, int index) {
  if (index < 0 || index >= state._cartItems.size()) {
    return;
  }
  state._cartItems.removeAt(index);
  if (state._editingPairIndex == index) {
    state._editingPairIndex.reset();
    _clearPairInputs(state);
  } else if (state._editingPairIndex && *state._editingPairIndex > index) {
    // Entries after the removed one move down by one, so the edit must follow its pair: editing
    // index 3 and removing 1 leaves 2. An edit before the removed entry needs no change.
    --*state._editingPairIndex;
  }
  _recomputeTotalFromPairs(state);
  OrderTotals::_calculateBalance(state);
}

void OrderPairs::_clearPairInputs(OrderFormState& state) {
  state._selectedFrame.reset();
  state._selectedLensRight.reset();
  state._selectedLensLeft.reset();
  state._isCustomFrame = false;
  state._isCustomLensRight = false;
  state._isCustomLensLeft = false;
  state._customFrameController.clear();
  state._customLensRightController.clear();
  state._customLensLeftController.clear();
  state._pairPriceController.clear();
  state._pairPriceEdited = false;
  ++state._pairInputsVersion;
}

void OrderPairs::_recomputeTotalFromPairs(OrderFormState& state) {
  if (state._cartItems.empty()) {
    return;
  }
  double sum = 0;
  for (const Json& item : state._cartItems) {
    const auto known = item.find("price_known");
    // One unpriced pair is enough to leave the total untouched, since sum is written only after
    // the loop. An entry without the flag, or with one that is not a boolean, counts as priced.
    if (known != item.end() && known->is_boolean() && !known->get<bool>()) {
      return;  // the total is the user's to type
    }
    sum += Money::parse(item.value("price", Json()));
  }
  state._totalController = OrderTotals::_totalText(sum);
}

QString OrderPairs::_formatSingleLensDetail(const std::optional<LensModel>& lens, bool custom,
                                            const QString& customText) {
  if (custom) {
    const QString typed = customText.trimmed();
    return typed.isEmpty() ? kCustomLens : typed;
  }
  if (!lens) {
    return kNone;
  }
  // Blank pieces are skipped so that no stray separators appear. Brand Acme, type Single, SPH
  // display -1.00 and axis 90.7 give: Acme - Single - (SPH: -1.00, AXS: 90).
  QStringList parts;
  for (const QString& text : {lens->brand.value_or(QString()).trimmed(), lens->type.trimmed()}) {
    if (!text.isEmpty()) {
      parts.append(text);
    }
  }
  QStringList powers;
  if (const QString sph = lens->sphDisplay(); !sph.isEmpty()) {
    powers.append(QStringLiteral("SPH: ") + sph);
  }
  if (const QString cyl = lens->cylDisplay(); !cyl.isEmpty()) {
    powers.append(QStringLiteral("CYL: ") + cyl);
  }
  if (lens->axis && *lens->axis > 0) {
    powers.append(QStringLiteral("AXS: ") + QString::number(static_cast<qint64>(std::trunc(*lens->axis))));
  }
  if (const QString add = lens->addDisplay(); !add.isEmpty()) {
    powers.append(QStringLiteral("ADD: ") + add);
  }
  if (!powers.isEmpty()) {
    parts.append(QLatin1Char('(') + powers.join(QStringLiteral(", ")) + QLatin1Char(')'));
  }
  return parts.isEmpty() ? QStringLiteral("OK") : parts.join(QStringLiteral(" - "));
}

// The test is on the text, so a user who types exactly None also gets an empty description; OK
// passes through.
QString OrderPairs::lensDescription(const std::optional<LensModel>& lens, bool custom, const QString& customText) {
  const QString text = _formatSingleLensDetail(lens, custom, customText);
  return text == kNone || text == kCustomLens ? QString() : text;
}
