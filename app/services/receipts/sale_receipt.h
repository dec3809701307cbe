#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include "services/receipts/sale_advance_markers.h"
#include "services/receipts/sale_receipt_totals.h"
#include "services/settings/shop_service.h"

// What a sale receipt shows, read once from the sale record before anything is laid
// out: the items, the kind of record (a counter sale, an expense, or an advance deposit
// or a balance clearance of the order and repair desks), the title, the staff line, the
// totals and the QR code. Missing keys never fail; each has its fallback.
struct SaleReceipt {
  struct Item {
    QString name;
    double quantity = 1;    // as stored; printed as a whole number
    qint64 lineAmount = 0;  // unit price times quantity, minor units
    QString kindName;       // lower-cased "name", else "product": what tells a deposit or a clearance
  };

  QList<Item> items;
  qint64 itemsTotal = 0;
  // "created_at", else the moment of printing.
  QDateTime date;
  bool expense = false;
  bool balancePayment = false;
  bool advancePayment = false;
  SaleAdvanceMarkers markers;
  // Empty when no staff line is printed.
  QString staffName;
  QString titleKey;
  // The totals block and what was paid.
  SaleReceiptTotals totals;
  // Nothing when the shop's tax settings choose no code, or its content cannot be made.
  std::optional<QString> qrContent;

  static SaleReceipt read(const nlohmann::ordered_json& sale, const ShopService::Details& shop, bool showStaff,
                          const QDateTime& now);

  // "dd/MM/yyyy" of the receipt date in local time.
  QString dateText() const;

 private:
  static QList<Item> itemsOf(const nlohmann::ordered_json& sale);
  static QString staffOf(const nlohmann::ordered_json& sale, bool showStaff);
  // The title by what the record is: a counter sale by how it was paid, an order's
  // deposit or delivery, a repair job, an expense.
  static QString titleOf(const SaleReceipt& receipt, const QString& type, const QString& paymentMethod);
  // The ZATCA payload or the WhatsApp link the tax settings choose; none for an expense.
  static std::optional<QString> qrOf(const SaleReceipt& receipt, const nlohmann::ordered_json& sale,
                                     const ShopService::Details& shop);
};
