#pragma once

#include <optional>

#include <QPointer>

#include <nlohmann/json_fwd.hpp>
#include <qcoro/qcorotask.h>

#include "screens/sales/sale_form/sale_form_services.h"
#include "screens/sales/sale_form/sale_record.h"

class AddSaleForm;

// Saving a counter sale: the print question, the items, the tax, a manager's approval
// of a discount above the staff member's limit, the record sent or kept through the
// outbox, the message, the host's callback, the receipt, and the form readied for the
// next sale or closed. The till's write hook stamps and mirrors the sale; nothing here
// calls the till. Once the record is built the save runs to its end, showing only what
// it still can when the form is gone.
class SaleSaver {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr const char* kSalesPath = "/api/sales";

  static QCoro::Task<> save(QPointer<AddSaleForm> form);

 private:
  // The record's approval fields, empty when none is needed; nothing when the sale must
  // not be saved (the approval was cancelled, or the form went before it could be asked).
  static QCoro::Task<std::optional<Json>> approve(QPointer<AddSaleForm> form, SaleFormServices services,
                                                  qint64 discount, qint64 gross);
  static QCoro::Task<> printReceipt(QPointer<AddSaleForm> form, SaleFormServices services, Json record);
};
