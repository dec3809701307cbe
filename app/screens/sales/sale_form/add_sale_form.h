#pragma once

#include <functional>
#include <map>

#include <QFrame>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/sales/sale_form/sale_form_model.h"
#include "screens/sales/sale_form/sale_form_services.h"
#include "screens/sales/sale_form/sale_record.h"

class KitButton;
class QLabel;
class QComboBox;
class QDialog;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class SaleCustomerField;
class SaleFooter;
class SaleItemRow;
struct WriteOutcome;

// The point-of-sale entry form: the customer (picked from recent customers or found on
// the server), the item rows, remarks, the payment method and the footer with the bill,
// the discount and the net payable. Its save button saves the sale (SaleSaver). With
// `keepOpen` the form readies itself for the next sale after each save; otherwise a form
// shown in a dialog closes that dialog, and a form standing in a page is left to its host.
class AddSaleForm final : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 1100;
  static inline const QStringList kPaymentMethods{QStringLiteral("Cash"), QStringLiteral("Card"),
                                                  QStringLiteral("Bank"), QStringLiteral("Others")};

  // `onSaved` runs after every save that was sent or kept for later.
  AddSaleForm(SaleFormServices services, bool keepOpen, std::function<void()> onSaved, QWidget* parent = nullptr);

  SaleFormModel& model() { return model_; }
  const SaleFormServices& services() const { return services_; }
  const QString& serial() const { return serial_; }
  SaleCustomerField* customerField() const { return customer_; }
  QLineEdit* nameField() const;
  QLineEdit* phoneField() const { return phone_; }
  QPlainTextEdit* remarksField() const { return remarks_; }
  QComboBox* paymentBox() const { return payment_; }
  QLabel* serialLabel() const { return serialLabel_; }
  SaleFooter* footer() const { return footer_; }
  KitButton* addRowButton() const { return addRow_; }
  // The row widgets in the order of the rows.
  QList<SaleItemRow*> rowWidgets() const;
  SaleItemRow* rowWidget(int rowId) const;

  // Starts a save, unless one runs.
  void save();

  // What the save works with.
  bool isSaving() const { return saving_; }
  void setSaving(bool saving);
  // "Name is required" under an empty name.
  bool validate();
  // The customer, serial, remarks, payment method and shop as entered.
  SaleRecord::Inputs inputs() const;
  // A floating message: dark for a failure, green for a success.
  void note(const QString& text, bool error);
  static void noteOn(QWidget* page, const QString& text, bool error);
  static QString outcomeText(const WriteOutcome& outcome);
  void notifySaved();
  // After a save: ready for the next sale, or done.
  void finishSale();
  // Every field empty again, one empty row, a new serial, cash; the name takes the keys.
  void resetForNextSale();
  // Whether the cashier typed a customer, a remark or an item that a close would lose.
  bool hasTypedInput() const;

 protected:
  // Escape in a form shown in a dialog closes the dialog, after asking when something
  // was typed.
  void keyPressEvent(QKeyEvent* event) override;
  // The customer's name takes the keys when the form comes into view.
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildHeader();
  QWidget* buildBody();
  QWidget* buildItemTable();
  QWidget* buildRemarksAndPayment();
  void syncRows();
  // Tab in reading order: customer, phone, each row, the row button, remarks, payment,
  // then the footer.
  void chainTabOrder();
  void fillCustomer(const nlohmann::ordered_json& record);
  // Closes the hosting dialog unless a save is under way.
  void closeDialog(const QPointer<QDialog>& dialog);

  SaleFormServices services_;
  bool keepOpen_;
  std::function<void()> onSaved_;
  SaleFormModel model_;
  QString serial_;
  bool saving_ = false;
  SaleCustomerField* customer_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QPlainTextEdit* remarks_ = nullptr;
  QComboBox* payment_ = nullptr;
  QLabel* serialLabel_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  KitButton* addRow_ = nullptr;
  SaleFooter* footer_ = nullptr;
  std::map<int, SaleItemRow*> rows_;
};
