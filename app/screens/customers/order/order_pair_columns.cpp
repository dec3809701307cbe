/*
 * Turns the order form's glasses into what an order record stores: orderPairs yields the list of
 * pairs, and legacy flattens those pairs into four older columns. Once the cart holds items, they
 * are the pairs; with an empty cart the pair inputs stand in as a single pair. legacy expects the
 * pairs that orderPairs built from the same state, and turns to fromInputs for columns the pairs
 * leave null.
 */
#include "screens/customers/order/order_pair_columns.h"

#include <array>

#include "l10n/typed_money.h"
#include "screens/customers/model/cart_item.h"
#include "screens/customers/model/prescription_pairs.h"
#include "screens/customers/order/order_pairs.h"
#include "services/export/number_text.h"

namespace {

using Json = OrderPairColumns::Json;

constexpr std::array<const char*, 4> kColumns{"frame_id", "frame_details", "lens_id", "lens_details"};

// The custom flag wins over a selection still held in the state: typed glasses carry no inventory
// id even when item is set.
std::optional<QString> inventoryId(const auto& item, bool custom) {
  return custom || !item ? std::nullopt : std::optional<QString>(item->id);
}

QString frameWithLook(const FrameModel& frame) {
  return frame.brand + QLatin1Char(' ') + frame.model_number + QStringLiteral(" (") + frame.color +
         QStringLiteral(", ") + frame.size + QLatin1Char(')');
}

// A blank typed side stays blank here, whereas _formatSingleLensDetail would turn it into a
// placeholder; an unselected inventory side also ends up empty.
QString sideText(const std::optional<LensModel>& lens, bool custom, const QString& typed) {
  return custom ? typed.trimmed() : OrderPairs::lensDescription(lens, false, typed);
}

}  // namespace

QList<PrescriptionPair> OrderPairColumns::orderPairs(const OrderFormState& state, qint64 total) {
  QList<PrescriptionPair> pairs;
  if (!state._cartItems.empty()) {
    for (const Json& item : state._cartItems) {
      pairs.append(cart_item::_pairFromCartItem(item));
    }
    return pairs;
  }
  QString frameDetails;
  if (state._isCustomFrame) {
    frameDetails = state._customFrameController.trimmed();
  } else if (state._selectedFrame) {
    frameDetails = frameWithLook(*state._selectedFrame);
  }
  // priceKnown is true even when total is 0, because this one pair is priced by the order itself.
  pairs.append(PrescriptionPair{
      .frameId = inventoryId(state._selectedFrame, state._isCustomFrame),
      .frameDetails = frameDetails,
      .rightLensId = inventoryId(state._selectedLensRight, state._isCustomLensRight),
      .leftLensId = inventoryId(state._selectedLensLeft, state._isCustomLensLeft),
      .rightLensDetails = sideText(state._selectedLensRight, state._isCustomLensRight, state._customLensRightController),
      .leftLensDetails = sideText(state._selectedLensLeft, state._isCustomLensLeft, state._customLensLeftController),
      .price = TypedMoney::units(total),
      .qty = state._singlePairQty,
      .priceKnown = true,
  });
  return pairs;
}

Json OrderPairColumns::legacy(const OrderFormState& state, const QList<PrescriptionPair>& pairs, bool itemsOnServer) {
  if (!itemsOnServer && state._cartItems.empty()) {
    return fromInputs(state);
  }
  const Json fromPairs = PrescriptionPairs::toLegacy(pairs);
  // With itemsOnServer the inputs are left out entirely, so a column the pairs leave null stays
  // null instead of picking up half-entered glasses from the form.
  const Json inputs = itemsOnServer ? Json::object() : fromInputs(state);
  Json columns = Json::object();
  for (const char* key : kColumns) {
    // Only null falls through to the inputs; an empty string from the pairs counts as an answer
    // and is kept.
    const Json& value = fromPairs.value(key, Json());
    columns[key] = value.is_null() ? inputs.value(key, Json()) : value;
  }
  return columns;
}

Json OrderPairColumns::fromInputs(const OrderFormState& state) {
  QString frameDetails;
  if (state._isCustomFrame) {
    frameDetails = state._customFrameController.trimmed();
  } else if (state._selectedFrame) {
    frameDetails = frameWithLook(*state._selectedFrame) + QStringLiteral(" - Price: ") +
                   NumberText::real(state._selectedFrame->selling_price);
  }
  const auto right = inventoryId(state._selectedLensRight, state._isCustomLensRight);
  const auto left = inventoryId(state._selectedLensLeft, state._isCustomLensLeft);
  // The separator stays when one side is missing, so position tells the sides apart: right 12
  // alone gives 12|||, left 7 alone gives |||7. With neither id the column is null, unlike
  // frame_id, which becomes an empty string.
  const Json lensId = right || left ? Json((right.value_or(QString()) + QStringLiteral("|||") + left.value_or(QString()))
                                               .toStdString())
                                    : Json();
  const QString lensDetails =
      QStringLiteral("Right: ") +
      OrderPairs::_formatSingleLensDetail(state._selectedLensRight, state._isCustomLensRight,
                                          state._customLensRightController) +
      QStringLiteral("\nLeft: ") +
      OrderPairs::_formatSingleLensDetail(state._selectedLensLeft, state._isCustomLensLeft,
                                          state._customLensLeftController);
  return Json{
      {"frame_id", inventoryId(state._selectedFrame, state._isCustomFrame).value_or(QString()).toStdString()},
      {"frame_details", frameDetails.toStdString()},
      {"lens_id", lensId},
      // The list's own columns are trimmed; the inputs' lens text is trimmed to match.
      {"lens_details", (state._cartItems.empty() ? lensDetails : lensDetails.trimmed()).toStdString()},
  };
}
