#pragma once

#include <QString>
#include <QWidget>

#include <nlohmann/json_fwd.hpp>

#include "screens/sales/sale_form/sale_form_services.h"

class DecoratedField;
class FloatingDropdown;
class KitButton;
class QLabel;
class QLineEdit;
class SaleFormModel;
class SaleOptionList;

// One item row of the sale form: the item search (stock items as options, a scanned
// barcode taken at once), the quantity stepper, the unit price, the line total and the
// bin. A search or a barcode lookup is applied only while the field still holds the text
// it was asked for, so a slow answer for an older text never changes the row.
class SaleItemRow final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  // Codes shorter than this are not looked up as barcodes.
  static constexpr qsizetype kShortestBarcode = 6;
  // The line total's column, fixed so the table's header stands over it in either direction.
  static constexpr int kTotalWidth = 130;

  SaleItemRow(SaleFormModel& model, int rowId, SaleFormServices services, QWidget* parent = nullptr);

  int rowId() const { return rowId_; }
  QLineEdit* searchField() const { return search_; }
  QLineEdit* quantityField() const { return quantity_; }
  QLineEdit* priceField() const { return price_; }
  QLabel* lineTotal() const { return total_; }
  KitButton* minusButton() const { return minus_; }
  KitButton* plusButton() const { return plus_; }
  KitButton* binButton() const { return bin_; }
  SaleOptionList* options() const { return options_; }
  FloatingDropdown* dropdown() const { return dropdown_; }
  // What Tab reaches in the row, in reading order: the item, the quantity, the price and
  // the bin. The stepper's buttons are for the mouse; the keyboard types the quantity.
  QList<QWidget*> tabStops() const;
  // Takes an option of the item search into this row (or merges it into another).
  void pick(const Json& option);

 private:
  void searchEdited(const QString& text);
  void searchStock(const QString& query);
  void lookUpBarcode(const QString& code);
  void showOptions(const QList<Json>& options);
  // The row as the model holds it.
  void refresh();
  // The shop's currency symbol, for the line total and the item tiles.
  QString symbol() const;
  void refreshTotal();
  bool stillAsks(const QString& query) const;

  SaleFormModel& model_;
  int rowId_;
  SaleFormServices services_;
  QLineEdit* search_;
  DecoratedField* searchBox_;
  QLineEdit* quantity_;
  QLineEdit* price_;
  QLabel* total_;
  KitButton* minus_;
  KitButton* plus_;
  KitButton* bin_;
  SaleOptionList* options_;
  FloatingDropdown* dropdown_;
};
