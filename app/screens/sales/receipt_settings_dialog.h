#pragma once

#include <QList>

#include "printing/document_printer.h"
#include "screens/sales/till/till_dialog.h"
#include "services/receipts/receipt_settings.h"

class ApiService;
class CurrencyProvider;
class KitButton;
class PaperTile;
class QComboBox;
class QLabel;
class ToggleSwitch;

// How this workstation prints sale receipts: the roll's width, the printer that takes
// receipts without asking (or none, so the print dialog asks each time) and whether a
// receipt names the staff member. Nothing is stored until the user saves or prints a
// test receipt, which is printed exactly as the dialog shows the settings.
class ReceiptSettingsDialog final : public TillDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 560;

  struct Services {
    ApiService& api;
    CurrencyProvider& currency;
    // Lists the printers and prints the test receipt; without it none is listed.
    plugins::DocumentPrinter* printer = nullptr;
  };

  explicit ReceiptSettingsDialog(Services services, QWidget* parent = nullptr);

  // Opened over `parent`; deleted once closed.
  static ReceiptSettingsDialog* open(QWidget* parent, Services services);

  bool isLoading() const { return loading_; }
  bool isPrinting() const { return printing_; }
  // The settings as edited so far.
  const ReceiptSettings& settings() const { return settings_; }
  // Null while loading.
  PaperTile* paperTile(int paperMm) const;
  QComboBox* printerBox() const { return printerBox_; }
  QLabel* noPrinterNote() const { return noPrinterNote_; }
  ToggleSwitch* staffSwitch() const { return staffSwitch_; }
  KitButton* testPrintButton() const { return testPrint_; }
  KitButton* saveButton() const { return save_; }

 private:
  void init();
  QWidget* buildForm();
  void showSettings();
  void choosePrinter(int index);
  void save();
  // The sample receipt printed only while the dialog is open.
  void printTestReceipt();
  void endTestPrint(bool printed);
  void setPrinting(bool printing);

  Services services_;
  ReceiptSettings settings_;
  QList<plugins::SystemPrinter> printers_;
  bool loading_ = true;
  bool printing_ = false;
  QWidget* spinner_;
  QList<PaperTile*> paperTiles_;
  QComboBox* printerBox_ = nullptr;
  QLabel* noPrinterNote_ = nullptr;
  ToggleSwitch* staffSwitch_ = nullptr;
  KitButton* testPrint_;
  KitButton* save_;
};
