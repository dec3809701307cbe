#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include <nlohmann/json.hpp>

#include "screens/inventory/frames/frame_services.h"

class DecoratedField;
class KitButton;
class QLineEdit;
class QPlainTextEdit;
class StockPageHeader;

// The page that registers a new vendor (without a record) or shows one to edit (with
// its record): name, phone number, address and opening balance. An edit sends nothing,
// as no request changes a vendor; the opening balance stays locked. The page closes
// itself and tells its opener true after a creation; back and "cancel" close it without
// a word.
class AddVendorScreen final : public QWidget {
  Q_OBJECT

 public:
  AddVendorScreen(FrameServices services, std::optional<nlohmann::ordered_json> vendor = std::nullopt,
                  QWidget* parent = nullptr);

  bool isEditing() const { return vendor_.has_value(); }
  StockPageHeader* header() const { return header_; }
  QLineEdit* nameEdit() const { return name_; }
  QLineEdit* phoneEdit() const { return phone_; }
  QPlainTextEdit* addressEdit() const { return address_; }
  QLineEdit* openingBalanceEdit() const { return opening_; }
  DecoratedField* nameField() const { return nameField_; }
  DecoratedField* openingBalanceField() const { return openingField_; }
  KitButton* saveButton() const { return save_; }
  KitButton* cancelButton() const { return cancel_; }

  // Pushes the page over `context`'s navigator; `onSaved` runs when it closes with true.
  static void open(QWidget* context, FrameServices services, std::optional<nlohmann::ordered_json> vendor,
                   std::function<void()> onSaved);

  void _saveVendor();

 signals:
  void closedWith(bool saved);

 private:
  QWidget* buildBasicSection();
  QWidget* buildFinancialSection();
  QWidget* buildBottomBar();
  void setSaving(bool saving);
  void close(std::optional<bool> saved);

  FrameServices services_;
  std::optional<nlohmann::ordered_json> vendor_;
  StockPageHeader* header_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QPlainTextEdit* address_ = nullptr;
  QLineEdit* opening_ = nullptr;
  DecoratedField* nameField_ = nullptr;
  DecoratedField* openingField_ = nullptr;
  KitButton* cancel_ = nullptr;
  KitButton* save_ = nullptr;
  bool saving_ = false;
};
