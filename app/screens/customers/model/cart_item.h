#pragma once

#include <nlohmann/json.hpp>

#include "screens/customers/model/prescription_pair.h"

// The order form holds each pair of its list as a cart item: a map of "frame_id",
// "frame_details", "right_lens_id", "left_lens_id", "lens_details", "price",
// "price_known" and "qty", with "custom" for a typed frame or lens.
namespace cart_item {

// The pair of a cart item; a missing "price_known" counts as known, a missing "qty" as 1.
PrescriptionPair _pairFromCartItem(const nlohmann::ordered_json& item);
// The cart item of a pair; a pair without a known price is priced 0.
nlohmann::ordered_json _cartItemFromPair(const PrescriptionPair& pair);

}  // namespace cart_item
