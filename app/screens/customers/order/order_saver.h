#pragma once

#include <QDate>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "screens/customers/order/order_form_model.h"
#include "services/sync/write_outcome.h"

// Saving an order: the record is built, a new order claims its serial, the record is
// sent or kept for later through the outbox, then come its side postings (a vendor's
// ledger entry and the advance as a sale for a new order, stock adjustments for an
// edit), the form is emptied after a new order, and the receipt goes by WhatsApp.
// An order the backend refuses is not saved: its reason is shown in red, the form
// keeps everything, and nothing else is sent. Once the record is built the save runs to
// its end even when the form goes meanwhile; it shows only what it can show.
class OrderSaver {
 public:
  using SaveResult = OrderFormModel::SaveResult;
  using Json = OrderFormModel::Json;

  static QCoro::Task<SaveResult> submit(QPointer<OrderFormModel> model);

 private:
  // Settles the serial of a new order; see OrderSerials.
  static QCoro::Task<QString> settleSerial(ApiService& api, QString shopId);
  // Each answers what the user must know of its postings; `orderKept` when the order
  // itself waits in the outbox.
  static QCoro::Task<QList<FloatingNote>> postNewOrderSides(ApiService& api, OrderFormState state, Json record,
                                                           qint64 advance, QDate today, bool orderKept);
  static QCoro::Task<QList<FloatingNote>> postStockAdjustments(ApiService& api, OrderFormState state, bool orderKept);
  static QString errorText(const WriteOutcome& outcome);
};
