#pragma once

#include <optional>

#include "screens/shop/whatsapp/calling_codes.h"
#include "ui/card_dialog.h"

class QLineEdit;
class QListWidget;

// The searchable list of countries the pairing dialog's country button opens, named
// and sorted in the user's language.
class CountryPicker final : public CardDialog {
  Q_OBJECT

 public:
  explicit CountryPicker(QWidget* parent = nullptr);

  QLineEdit* searchField() const { return search_; }
  // One row per country; each row's Qt::UserRole is the country's ISO 3166-1 code.
  QListWidget* list() const { return list_; }
  // The country picked, once the dialog was accepted.
  const std::optional<CallingCode>& picked() const { return picked_; }

 private:
  void filter(const QString& typed);

  QList<CallingCode> codes_;  // in the list's order
  QLineEdit* search_;
  QListWidget* list_;
  std::optional<CallingCode> picked_;
};
