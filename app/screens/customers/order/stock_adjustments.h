#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include "screens/customers/order/order_form_state.h"

// What an edited order gives back to and takes from stock: an inventory frame or lens
// exchanged for another, or for a typed one, returns to stock (+1) and its replacement
// leaves it (-1). Frame first, then the right lens, then the left.
class StockAdjustments {
 public:
  struct Adjustment {
    QString path;
    nlohmann::ordered_json body;

    bool operator==(const Adjustment&) const = default;
  };

  static constexpr const char* kFramePath = "/api/inventory/frames/adjust-stock";
  static constexpr const char* kLensPath = "/api/inventory/lens/adjust-stock";

  static QList<Adjustment> of(const OrderFormState& state);

 private:
  static void compare(QList<Adjustment>& out, const char* path, const char* idKey,
                      const std::optional<QString>& loaded, bool loadedCustom,
                      const std::optional<QString>& current, bool currentCustom);
};
