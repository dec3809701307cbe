#pragma once

#include <QList>

#include <nlohmann/json.hpp>

#include "screens/customers/model/prescription_pair.h"
#include "screens/customers/order/order_form_state.h"

// How an order record carries its glasses: the pairs of "items_json", and the four
// older columns "frame_id", "frame_details", "lens_id" and "lens_details", which older
// readers still take for the order's one pair.
class OrderPairColumns {
 public:
  using Json = nlohmann::ordered_json;

  // The order's pairs: the list, or the pair inputs as one pair priced at `total` (minor units).
  static QList<PrescriptionPair> orderPairs(const OrderFormState& state, qint64 total);
  // The four columns as an object in record order. With `itemsOnServer` they come from
  // the pairs alone; otherwise the pair inputs fill what the list leaves empty.
  static Json legacy(const OrderFormState& state, const QList<PrescriptionPair>& pairs, bool itemsOnServer);

 private:
  static Json fromInputs(const OrderFormState& state);
};
