/*
 * Converts between a prescription pair and the flat JSON map of the form's list. The pair keeps
 * the right and left lens texts apart while the item holds one "lens_details", so reading splits
 * it with splitLens and writing takes the text from lensText.
 */
#include "screens/customers/model/cart_item.h"

#include "screens/customers/model/prescription_pairs.h"
#include "core/json_values.h"

namespace cart_item {

using Json = nlohmann::ordered_json;

namespace {

const QString kTypedItem = QStringLiteral("custom");

}  // namespace

PrescriptionPair _pairFromCartItem(const Json& item) {
  const auto field = [&item](const char* key) -> const Json& { return json_values::member(item, key); };
  const PrescriptionPairs::LensParts lens =
      PrescriptionPairs::splitLens(json_values::textOrEmpty(field("lens_details")));
  // The ids, price and quantity are passed on as stored, leaving PrescriptionPair::fromJson to
  // interpret them.
  PrescriptionPair pair = PrescriptionPair::fromJson(Json{
      {"frame_id", field("frame_id")},
      {"frame_details", field("frame_details")},
      {"right_lens_id", field("right_lens_id")},
      {"left_lens_id", field("left_lens_id")},
      {"price", field("price")},
      {"right_lens_details", lens.right.toStdString()},
      {"left_lens_details", lens.left.toStdString()},
      {"qty", field("qty")},
  });
  const Json& known = field("price_known");
  // Only a boolean false makes the price unknown; a missing value, null or the text "false" leaves
  // it known.
  pair.priceKnown = !(known.is_boolean() && !known.get<bool>());
  return pair;
}

Json _cartItemFromPair(const PrescriptionPair& pair) {
  const auto id = [](const std::optional<QString>& value) { return value.value_or(kTypedItem).toStdString(); };
  // "price_known" has to travel with "price": an unknown price is written as 0.0, and only the
  // flag tells it from a real price of zero.
  return Json{
      {"frame_id", id(pair.frameId)},
      {"frame_details", pair.frameDetails.toStdString()},
      {"right_lens_id", id(pair.rightLensId)},
      {"left_lens_id", id(pair.leftLensId)},
      {"lens_details", pair.lensText().toStdString()},
      {"price", pair.priceKnown ? pair.price : 0.0},
      {"price_known", pair.priceKnown},
      {"qty", pair.qty},
  };
}

}  // namespace cart_item
