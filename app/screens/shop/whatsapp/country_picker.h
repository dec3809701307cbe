#pragma once

#include <optional>

#include "screens/shop/whatsapp/calling_codes.h"
#include "ui/card_dialog.h"

class QLineEdit;
class QListWidget;

// The searchable list of countries the pairing dialog's country button opens.
class CountryPicker final : public CardDialog {
  Q_OBJECT

 public:
  explicit CountryPicker(QWidget* parent = nullptr);

  QLineEdit* searchField() const { return search_; }
  QListWidget* list() const { return list_; }
  // The country picked, once the dialog was accepted.
  const std::optional<CallingCode>& picked() const { return picked_; }

 private:
  void filter(const QString& typed);

  QLineEdit* search_;
  QListWidget* list_;
  std::optional<CallingCode> picked_;
};
