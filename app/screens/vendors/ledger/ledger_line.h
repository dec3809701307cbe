#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

// One entry of a vendor's ledger as the ledger page reads it. A "Purchase" is a bill and
// raises what the shop owes; every other type is a payment and lowers it. Amounts are
// held in minor units; the backend's texts stay plain text.
struct LedgerLine {
  std::optional<QString> id;  // none when the backend's "id" is not text
  QString type;               // "transaction_type" as written, "" when absent
  bool purchase = false;
  qint64 amount = 0;     // never signed; absent or unreadable is 0
  QString amountText;    // the text form of "amount", "0" when absent
  QString trackingId;    // "" when absent
  QString description;   // "" when absent
  QString serial;        // the linked order's serial, "" when not linked
  std::optional<QString> date;  // the "date" text, none when absent

  static LedgerLine of(const nlohmann::ordered_json& entry);

  bool linked() const { return !serial.isEmpty(); }
  // What the entry adds to the shop's balance with the vendor.
  qint64 effect() const { return purchase ? amount : -amount; }
};
