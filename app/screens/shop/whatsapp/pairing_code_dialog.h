#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/shop/whatsapp/whatsapp_card_services.h"
#include "ui/card_dialog.h"

class BusyButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// Linking by phone number: the user picks the country, types the number, asks for a
// pairing code and types that code on the phone. A number that cannot be a phone number
// is refused with a reason before anything is asked. A failed request shows no message;
// the button simply becomes usable again. A new code needs the dialog opened afresh.
class PairingCodeDialog final : public CardDialog {
  Q_OBJECT

 public:
  explicit PairingCodeDialog(const WhatsAppCardServices& services, QWidget* parent = nullptr);

  // The country a number typed without "+" belongs to (ISO 3166-1, "PK" at first).
  QString region() const { return region_; }
  void setCountry(const QString& isoCode);
  // Opens the country picker.
  QPushButton* countryButton() const { return country_; }
  QLineEdit* phoneField() const { return phone_; }
  // Says why a typed number is refused; hidden until one is.
  QLabel* errorLabel() const { return error_; }
  BusyButton* generateButton() const { return generate_; }
  QPushButton* closeButton() const { return close_; }
  // The code box, once a code came; tapping it copies the code.
  QPushButton* codeBox() const { return codeBox_; }
  // In the code box, once a code came: the code, and the copy icon beside it.
  QLabel* codeLabel() const { return codeLabel_; }
  QLabel* copyIcon() const { return copyIcon_; }

  // The code is shown only while the dialog is open.
  void generate();
  // Puts the code without its dashes on the clipboard and says so.
  void copyCode();

 private:
  void showCode();

  WhatsAppCardServices services_;
  QString region_;
  QString pairingCode_;
  QPushButton* country_;
  QLineEdit* phone_;
  BusyButton* generate_;
  QPushButton* close_;
  QLabel* error_ = nullptr;
  QPushButton* codeBox_ = nullptr;
  QLabel* codeLabel_ = nullptr;
  QLabel* copyIcon_ = nullptr;
  QVBoxLayout* layout_;
};
