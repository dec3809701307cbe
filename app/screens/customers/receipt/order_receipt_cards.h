#pragma once

#include <QString>

#include <nlohmann/json.hpp>

class QWidget;

// The cards only a prescription order's receipt has about its customer, its fulfilment
// and its money (subtotal, discount, tax, net total, advance and what is still owed).
class OrderReceiptCards {
 public:
  using Json = nlohmann::ordered_json;

  static QWidget* customerDetails(const Json& record);
  // How the order reaches the customer: collected or delivered (with the address), and
  // the outside lab when it is outsourced.
  static QWidget* fulfillment(const Json& record);
  static QWidget* financialSummary(const Json& record, const QString& currency);
};
