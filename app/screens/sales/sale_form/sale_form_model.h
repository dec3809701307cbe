#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "screens/sales/sale_form/sale_row.h"
#include "services/settings/tax_calculation_result.h"

// One item of a sale as the record lists it.
struct SaleItem {
  std::optional<QString> itemId;
  std::optional<QString> kind;
  QString name;
  qint64 priceMinor = 0;
  qint64 quantity = 0;
};

// The sale form without its widgets: the item rows, the bill (gross), and the discount and
// net payable fields, which drive each other. Money is held in minor units; the footer's
// two fields are held as the texts they show. Every change the form makes to these texts
// happens under a guard, so a field that reports its own change back is not taken for
// the cashier's edit.
class SaleFormModel final : public QObject {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  // What a stock item puts into a row when it is picked or scanned.
  struct Pick {
    QString itemId;
    QString kind;
    QString name;
    QString price;
  };
  enum class Placed { IntoRow, MergedIntoOther };

  // The rows that become the sale's items, and the rows that count in the bill without
  // being items or are too large to count (now marked).
  struct Items {
    QList<SaleItem> items;
    QList<int> faultyRows;
  };

  explicit SaleFormModel(QObject* parent = nullptr);

  const QList<SaleRow>& rows() const { return rows_; }
  const SaleRow* row(int id) const;
  // Appends an empty row without recomputing; answers its id.
  int addRow();
  void removeRow(int id);
  void setName(int id, const QString& text);
  void setPrice(int id, const QString& text);
  void setQuantity(int id, const QString& text);
  void stepDown(int id);
  void stepUp(int id);
  Placed pick(int id, const Pick& item);

  qint64 gross() const { return gross_; }
  qint64 discount() const { return discount_; }
  qint64 net() const { return net_; }
  const QString& discountText() const { return discountText_; }
  const QString& netText() const { return netText_; }

  // The cashier's edits of the footer; ignored while the form writes the fields itself.
  void editDiscount(const QString& text);
  void editNet(const QString& text);
  // The bill from the rows, a discount above it cut down, and the net payable from both.
  void recompute();
  // The tax of the sale: on the gross, or on the typed net payable when there is no gross.
  // Its taxable amount and tax always add up to the net payable, a typed one included.
  TaxCalculationResult tax() const;
  // A typed net payable above the whole bill with its tax, which no discount reaches.
  bool netAboveBill() const;
  // Collects the items and marks the rows that would be charged without being listed.
  Items items();
  // One empty row and "0.00" in both footer fields, for the next sale.
  void reset();

  // Quantity times price; nothing for a line beyond the largest amount, which counts in
  // no bill.
  static std::optional<qint64> lineTotal(const SaleRow& row);
  static qint64 priceOf(const QString& text);
  // Text of an amount as the footer fields take it: plain digits, a point, two decimals.
  static QString fieldText(qint64 minorUnits);
  // Recently saved customers matching one or two typed characters by name or phone.
  static QList<Json> matchingCustomers(const QList<Json>& recent, const QString& text);

 signals:
  // Rows were added or removed.
  void rowsChanged();
  // The form changed the texts or the mark of one row.
  void rowChanged(int id);
  void totalsChanged();

 private:
  SaleRow* find(int id);
  void setQuantityOf(SaleRow& row, qint64 quantity);
  void publishTotals(bool writeDiscount, bool writeNet);
  qint64 netFor(qint64 discount) const;
  // Whether tax is added on top of the bill, and what a payable amount holds before it.
  static bool taxOnTop();
  static qint64 beforeTax(qint64 payable);

  QList<SaleRow> rows_;
  int nextId_ = 1;
  qint64 gross_ = 0;
  qint64 discount_ = 0;
  qint64 net_ = 0;
  QString discountText_ = QStringLiteral("0.00");
  QString netText_;
  bool writing_ = false;
  bool netTyped_ = false;  // the net payable is as the cashier typed it
};
