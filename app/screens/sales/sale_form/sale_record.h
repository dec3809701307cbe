#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "screens/sales/sale_form/sale_form_model.h"
#include "services/settings/tax_calculation_result.h"

struct PosSession;

// The sale record the form posts to the sales collection, and the copy of it a receipt
// is printed from. Amounts go out in currency units, exact to the minor unit.
class SaleRecord {
 public:
  using Json = nlohmann::ordered_json;

  // What the cashier entered, read when the save starts.
  struct Inputs {
    std::optional<QString> shopId;
    QString name;
    QString phone;
    QString serial;
    QString remarks;
    QString paymentMethod;
    qint64 gross = 0;
    qint64 discount = 0;
    qint64 net = 0;
    TaxCalculationResult tax;
    QDateTime time;
    QList<SaleItem> items;
  };

  // The record, its keys in the order the sales register reads them, after the approval
  // fields (none when no approval was needed).
  static Json build(const Json& approval, const Inputs& inputs);
  static Json itemsOf(const QList<SaleItem>& items);
  // The receipt's copy: who sold it when there is a till session, the record without the
  // bill total, the approval and the items' text, and the items as a list.
  static Json receiptCopy(const Json& record, const std::optional<PosSession>& session);
  // Local time without zone: yyyy-MM-ddTHH:mm:ss.zzz.
  static QString dateText(const QDateTime& time);
  // "S-" and the last four digits of the millisecond clock: display only, it repeats.
  static QString serial(qint64 msecsSinceEpoch);
};
