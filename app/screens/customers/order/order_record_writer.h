#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include "screens/customers/order/order_amounts.h"
#include "screens/customers/order/order_form_state.h"

// The records an order save sends: the order itself with its keys in their order and
// types, the advance paid as a sale, and the outsourced job in the vendor's ledger.
class OrderRecordWriter {
 public:
  using Json = nlohmann::ordered_json;

  struct Context {
    QString shopId;
    // The backend keeps the pairs as a list ("items_json") and adjusts stock itself.
    bool itemsOnServer = false;
    bool isEdit = false;
    QDateTime now;
  };

  // The record, or why it cannot be built (an age that is no whole number).
  struct Built {
    Json record;
    QString error;
  };

  // The order record with an empty "serial", which the save fills in once it is settled.
  static Built order(const OrderFormState& state, const Json& eyeData, const OrderAmounts& amounts,
                     const Context& context);
  // The sale of the advance (in minor units) taken with a new order.
  static Json advanceSale(const OrderFormState& state, const Json& order, qint64 advance, const QDate& today);
  static Json vendorLedgerEntry(const OrderFormState& state, const Json& order, double labCost);

  // A form date ("dd/MM/yyyy HH:mm", or "dd/MM/yyyy" at the current time of day) as
  // "yyyy-MM-dd HH:mm:ss"; `now` for any other text.
  static QString _formatToMysqlDateTime(const QString& text, const QDateTime& now);

 private:
  static Json nullIfEmpty(const QString& text);
};
