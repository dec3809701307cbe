#pragma once

#include <nlohmann/json_fwd.hpp>

class QLabel;
class QString;
class QPushButton;

// The rows of the sale form's two choice lists: a recently saved customer, and a stock
// item found by the item search.
class SaleOptionTiles {
 public:
  using Json = nlohmann::ordered_json;

  // The name (or "Unknown Customer") over the telephone (or "No Phone").
  static QPushButton* customer(const Json& record);
  // The kind's icon, the name with the kind's chip, the brand, the price in the shop's
  // currency and the stock, which is green above 5, orange above 0 (marked low below 5)
  // and red otherwise.
  static QPushButton* inventory(const Json& option, const QString& currency);
  // The stock line of an option, for its colour and text.
  static QLabel* stockLabel(const Json& option);
};
