#pragma once

#include <nlohmann/json.hpp>

#include "screens/customers/order/order_form_state.h"

class EyeDataControllers;

// Fills an order form from a stored order record: the whole order for editing, or only
// the customer's data from an earlier order. Values that do not read fall back quietly;
// loading never fails.
class OrderLoader {
 public:
  using Json = nlohmann::ordered_json;

  // The ids of the frames and lens lines a stored order names, each once.
  struct StockIds {
    QStringList frames;
    QStringList lenses;
  };

  static void _loadExistingData(OrderFormState& state, EyeDataControllers& eyes, const Json& record, bool isEdit);
  // What the form fetches before it loads `record`, as the loading reads it.
  static StockIds stockIds(const Json& record);
  // Customer, fulfilment, outsourcing and prescription; the vendor id is not touched.
  static void _fillCustomerSpecificData(OrderFormState& state, EyeDataControllers& eyes, const Json& record);

  // A lens line's label as older orders wrote it: brand " (SPH: " sph ", CYL: " cyl ")".
  static QString lensLabel(const LensModel& lens);
  // The stored "eye_data" (or "eyeData") as an object, decoding JSON text as often as it
  // was encoded; nothing for anything else.
  static std::optional<Json> storedEyeData(const Json& record);

 private:
  static void loadAmounts(OrderFormState& state, const Json& record);
  // The tax a stored order was saved under; none when the record keeps no rate.
  static std::optional<OrderFormState::SavedTax> savedTax(const Json& record);
  static void loadDates(OrderFormState& state, const Json& record);
  // The record whose legacy columns describe the pair inputs (steps 8 to 12).
  static Json pairInputsRecord(OrderFormState& state, const Json& record);
  static void loadFrame(OrderFormState& state, const Json& view);
  static void loadLenses(OrderFormState& state, const Json& view);
  static std::optional<QString> frameIdOf(const Json& view);
  // The right and the left lens line's ids of the pair inputs.
  static std::pair<std::optional<QString>, std::optional<QString>> lensIdsOf(const Json& view);
};
