#pragma once

#include <optional>

#include <QPointer>

#include <qcoro/qcorotask.h>

#include "screens/inventory/contact_lenses/model/contact_lens_stock_change.h"
#include "screens/inventory/models/contact_lens_item.h"
#include "widgets/app_dialog.h"

class KitButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;

// The dialog in which the user adds stock to a contact lens or removes some, with the
// current, the change and the new stock side by side. It sends nothing: it answers the
// change.
class UpdateContactLensStockDialog final : public QObject {
  Q_OBJECT

 public:
  // Shows the dialog over `parent`; the change, or nothing when it was cancelled.
  static QCoro::Task<std::optional<ContactLensStockUpdateResult>> ask(QWidget* parent, ContactLensItemCL item);

  UpdateContactLensStockDialog(QWidget* parent, const ContactLensItemCL& item);

  AppDialog* dialog() const { return dialog_; }
  QLineEdit* amountField() const { return amount_; }
  void setMode(ContactLensStockChange::Mode mode);
  void _submit();
  const std::optional<ContactLensStockUpdateResult>& result() const { return result_; }

 private:
  QWidget* body();
  QWidget* previewRow();
  void refresh();

  ContactLensItemCL item_;
  ContactLensStockChange change_;
  ContactLensStockChange::Mode mode_ = ContactLensStockChange::Mode::Add;
  std::optional<ContactLensStockUpdateResult> result_;
  QPointer<AppDialog> dialog_;
  QLineEdit* amount_ = nullptr;
  QHBoxLayout* modeRow_ = nullptr;
  QHBoxLayout* confirmRow_ = nullptr;
  QLabel* current_ = nullptr;
  QLabel* changeText_ = nullptr;
  QLabel* newStock_ = nullptr;
  QLabel* tip_ = nullptr;
};
