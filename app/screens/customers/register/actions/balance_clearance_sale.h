#pragma once

#include <optional>

#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

#include "screens/customers/register/customer_item.h"

// The sale that records what a customer still owed when an order or repair job is
// completed, so that the money reaches the books.
class BalanceClearanceSale {
 public:
  // What the remarks of a clearance carry before the advance, and the sales register reads.
  static constexpr const char* kAdvanceMarker = "| ADV_AMT:";

  // The sale for the row as the register shows it before completion. Nothing when its
  // balance is not above 0: the balance was cleared already (completing twice) or the
  // customer overpaid, and an amount of 0 or below would enter the books as money paid out.
  static std::optional<nlohmann::ordered_json> body(const CustomerItem& row, const QString& userId,
                                                    const QDate& today);
  // "prescription" for an order, "repairing" for a repair job.
  static QString kindOf(const CustomerItem& row);
  // The details, then the advance and its date behind the markers the sales register reads.
  static QString remarks(const nlohmann::ordered_json& record);
};
