#pragma once

#include <QFrame>
#include <QString>

#include "services/settings/tax_service.h"
#include "ui/floating_message.h"

class BusyButton;
class ChoiceBox;
class DecoratedField;
class QButtonGroup;
class ToggleSwitch;
class QLabel;
class QLineEdit;

namespace plugins {
class FirebaseAuth;
}  // namespace plugins

// The editor of the shop's tax setting: the switch, label, rate, tax number, whether
// prices include the tax, and which QR code receipts carry. It shows the settings in
// force at once, then the shop's own from its user record, and saves through
// TaxService::saveSettings only when the rate is one; the message says whether the
// backend took the settings or they are kept on this terminal only.
class TaxSettingsCard final : public QFrame {
  Q_OBJECT

 public:
  struct Message {
    QString text;
    FloatingMessage::Tone tone = FloatingMessage::Tone::Plain;
  };

  // `auth` names the shop when the session keys do not; may be null.
  explicit TaxSettingsCard(plugins::FirebaseAuth* auth, QWidget* parent = nullptr);

  // What the user is told after a save.
  static Message messageFor(const TaxService::SaveOutcome& outcome);

  ToggleSwitch* enabledSwitch() const { return enabled_; }
  QLineEdit* labelInput() const { return label_; }
  QLineEdit* percentageInput() const { return percentage_; }
  DecoratedField* percentageField() const { return percentageField_; }
  QLineEdit* numberInput() const { return number_; }
  BusyButton* saveButton() const { return save_; }
  // Saves what the card shows; the card says how it went when the save is over.
  void save();

 signals:
  void saved(const Message& message);

 private:
  QWidget* buildFields();
  QWidget* buildHeader();
  void showValues(const TaxSettings::Values& values);
  void showEnabled(bool enabled);
  void refresh();
  void tellSaved(const TaxService::SaveOutcome& outcome);
  // The chosen type, or the one in force when the card offers no box for it.
  QString qrType() const;

  plugins::FirebaseAuth* auth_;
  ToggleSwitch* enabled_;
  QLabel* status_;
  QWidget* fields_;
  QLabel* disabledNote_;
  QLineEdit* label_;
  QLineEdit* percentage_;
  QLineEdit* number_;
  DecoratedField* percentageField_ = nullptr;
  QButtonGroup* mode_;
  QButtonGroup* qrType_;
  BusyButton* save_;
};

Q_DECLARE_METATYPE(TaxSettingsCard::Message)
