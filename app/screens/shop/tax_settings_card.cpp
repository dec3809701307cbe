/*
 * Lays out the tax form, fills it from the settings TaxService holds and sends the edits back
 * through it. The constructor builds the widgets and shows the settings in force; refresh() then
 * starts a sync, and its end fills the form again. A save goes through save(), which stops at a
 * rate that does not parse, to tellSaved(), which frees the button and reports the outcome. The
 * busy state of the save button is what keeps a second save from starting meanwhile.
 */
#include "screens/shop/tax_settings_card.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "firebase_auth/firebase_auth.h"
#include "l10n/localizer.h"
#include "screens/shop/choice_box.h"
#include "screens/shop/shop_owner_id.h"
#include "screens/shop/tax_percentage.h"
#include "ui/busy_button.h"
#include "ui/decorated_field.h"
#include "ui/toggle_switch.h"
#include "widgets/app_input.h"

namespace {

// The stored names of the QR types, in the order of the boxes buildFields() makes: a button's id
// is its index here, so 0 is zatca, 1 whatsapp and 2 none. Change both lists together.
const QStringList kQrTypes = {QStringLiteral("zatca"), QStringLiteral("whatsapp"), QStringLiteral("none")};

QLabel* text(const QString& value, const char* role, const char* tone, QWidget* parent) {
  auto* label = new QLabel(value, parent);
  label->setProperty("role", QLatin1String(role));
  label->setProperty("tone", QLatin1String(tone));
  label->setWordWrap(true);
  return label;
}

// A row of choice boxes, one button group over them; ids are the boxes' positions.
QWidget* choiceRow(QButtonGroup* group, const QList<ChoiceBox*>& boxes, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  for (int id = 0; id < boxes.size(); ++id) {
    // The boxes come without a parent, and the row takes them over, so they are deleted with it.
    boxes[id]->setParent(row);
    // The id is given explicitly because QButtonGroup would otherwise hand out negative ones,
    // which could not serve as positions.
    group->addButton(boxes[id]->radio(), id);
    layout->addWidget(boxes[id], 1);
  }
  return row;
}

}  // namespace

TaxSettingsCard::TaxSettingsCard(plugins::FirebaseAuth* auth, QWidget* parent)
    : QFrame(parent),
      auth_(auth),
      enabled_(new ToggleSwitch(this)),
      status_(new QLabel(this)),
      fields_(new QWidget(this)),
      disabledNote_(text(l10n::text("enable_tax_desc"), "body", "muted", this)),
      label_(new QLineEdit(this)),
      percentage_(new QLineEdit(this)),
      number_(new QLineEdit(this)),
      mode_(new QButtonGroup(this)),
      qrType_(new QButtonGroup(this)),
      save_(new BusyButton(this)) {
  setObjectName(QStringLiteral("taxSettingsCard"));
  setProperty("kind", QStringLiteral("card"));
  save_->setText(l10n::text("save_changes"));
  save_->setProperty("kind", QStringLiteral("primary"));
  save_->setCursor(Qt::PointingHandCursor);
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  connect(enabled_, &ToggleSwitch::toggled, this, &TaxSettingsCard::showEnabled);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 22, 24, 22);
  layout->setSpacing(18);
  layout->addWidget(buildHeader());
  layout->addWidget(buildFields());
  layout->addWidget(disabledNote_);
  layout->addWidget(save_, 0, Qt::AlignTrailing);
  layout->addStretch();

  // Only after buildFields(), which makes percentageField_ and the choice buttons that
  // showValues() uses. refresh() comes last, so the form is already filled while the sync runs.
  showValues(TaxService::settings().values());
  refresh();
}

// The status label and the switch are made in the constructor as children of the card; laying them
// out here moves them under the header.
QWidget* TaxSettingsCard::buildHeader() {
  auto* header = new QWidget(this);
  auto* titles = new QVBoxLayout;
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(text(l10n::text("tax_settings"), "heading", "ink", header));
  status_->setProperty("role", QStringLiteral("label"));
  titleRow->addWidget(status_);
  titleRow->addWidget(text(l10n::text("ksa_zatca_global"), "label", "brandDeep", header));
  titleRow->addStretch();
  titles->addLayout(titleRow);
  titles->addWidget(text(l10n::text("tax_settings_desc"), "caption", "muted", header));
  enabled_->setObjectName(QStringLiteral("taxSwitch"));
  // The switch itself carries no text, so a screen reader needs this name.
  enabled_->setAccessibleName(l10n::text("tax_settings"));
  auto* layout = new QHBoxLayout(header);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(titles, 1);
  layout->addWidget(enabled_, 0, Qt::AlignTop);
  return header;
}

QWidget* TaxSettingsCard::buildFields() {
  label_->setObjectName(QStringLiteral("taxLabel"));
  percentage_->setObjectName(QStringLiteral("taxPercentage"));
  number_->setObjectName(QStringLiteral("taxNumber"));
  percentage_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  auto* suffix = new QLabel(QStringLiteral("%"), this);
  suffix->setProperty("tone", QStringLiteral("muted"));
  auto* labelField = new DecoratedField(label_, AppInput::deco(l10n::text("tax_label"), std::nullopt,
                                                               {.hint = l10n::text("tax_label_hint")}));
  percentageField_ = new DecoratedField(
      percentage_, AppInput::deco(l10n::text("tax_percentage"), std::nullopt,
                                  {.hint = l10n::text("tax_percentage_hint"), .suffix = suffix}));
  auto* numberField = new DecoratedField(number_, AppInput::deco(l10n::text("tax_number"), std::nullopt,
                                                                 {.hint = l10n::text("tax_number_hint")}));
  // textEdited comes from the user's typing only, not from setText(), which is why showValues()
  // clears the error itself.
  connect(percentage_, &QLineEdit::textEdited, percentageField_, [this] { percentageField_->setError(QString()); });

  auto* inputs = new QHBoxLayout;
  inputs->setSpacing(12);
  inputs->addWidget(labelField, 1, Qt::AlignTop);
  inputs->addWidget(percentageField_, 1, Qt::AlignTop);
  inputs->addWidget(numberField, 2, Qt::AlignTop);

  auto* layout = new QVBoxLayout(fields_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addLayout(inputs);
  layout->addWidget(text(l10n::text("tax_mode"), "subheading", "ink", fields_));
  // The order sets the ids: 0 is exclusive and 1 inclusive, which showValues() and save() rely on.
  // The examples are fixed texts for 15 percent and do not follow the typed rate: exclusive adds
  // 15 to 100, inclusive takes 100 / 1.15 = 86.96 as the subtotal and leaves 13.04 as tax.
  layout->addWidget(choiceRow(mode_,
                              {new ChoiceBox(l10n::text("tax_exclusive"), QStringLiteral("Subtotal: $100 + 15% VAT = $115")),
                               new ChoiceBox(l10n::text("tax_inclusive"),
                                             QStringLiteral("Total: $100 (Subtotal: $86.96, VAT: $13.04)"))},
                              fields_));
  layout->addWidget(text(l10n::text("qr_code_type"), "subheading", "ink", fields_));
  layout->addWidget(
      choiceRow(qrType_,
                {new ChoiceBox(l10n::text("qr_zatca"), QStringLiteral("Saudi Arabia KSA (ZATCA Phase-1)")),
                 new ChoiceBox(l10n::text("qr_whatsapp"), QStringLiteral("Direct WhatsApp order connect")),
                 new ChoiceBox(l10n::text("qr_none"), QStringLiteral("No QR code on printed receipt"))},
                fields_));
  return fields_;
}

// Replaces the content of every input, both at the start and when the sync ends.
void TaxSettingsCard::showValues(const TaxSettings::Values& values) {
  enabled_->setChecked(values.isTaxEnabled);
  // Called outright rather than left to the toggled signal, so the status and the visible part are
  // right even when the switch already stood that way.
  showEnabled(values.isTaxEnabled);
  // An empty label appears as VAT, and the next save stores that text unless the owner changes it.
  label_->setText(values.taxLabel.isEmpty() ? QStringLiteral("VAT") : values.taxLabel);
  // Written in the default locale, the same one save() parses with: 15 appears as "15", and 17.5
  // with two decimals.
  percentage_->setText(TaxPercentage::format(values.taxPercentage));
  percentageField_->setError(QString());
  number_->setText(values.taxNumber);
  mode_->button(values.isTaxInclusive ? 1 : 0)->setChecked(true);
  // A type this card does not offer leaves no box chosen until the owner picks one.
  const int qr = kQrTypes.indexOf(values.taxQrCodeType);
  // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
  // the boxes are set. For an unknown type qr is -1, which matches no id, and all the boxes end up
  // clear.
  qrType_->setExclusive(false);
  for (QAbstractButton* button : qrType_->buttons()) {
    button->setChecked(qrType_->id(button) == qr);
  }
  qrType_->setExclusive(true);
}

void TaxSettingsCard::showEnabled(bool enabled) {
  status_->setText(l10n::text(enabled ? "active_status" : "disabled_status"));
  status_->setProperty("tone", enabled ? QStringLiteral("success") : QStringLiteral("muted"));
  // A style sheet rule that depends on a property is not evaluated again when the property
  // changes; polishing anew applies the new tone.
  status_->style()->unpolish(status_);
  status_->style()->polish(status_);
  // Hidden inputs keep their text, so switching the tax off and on again loses nothing typed.
  fields_->setVisible(enabled);
  disabledNote_->setVisible(!enabled);
}

// The settings are read and saved outside the card: each answer reaches the card only
// while it lives.
void TaxSettingsCard::refresh() {
  const QString id = shopOwnerId(auth_);
  // Without an owner id there is no record to ask for, and the card keeps the values it already
  // shows.
  if (id.isEmpty()) {
    return;
  }
  // The values are read from the settings again rather than taken from the task, so the card shows
  // whatever they hold once the sync is over.
  QCoro::connect(TaxService::syncFromBackend(id), this, [this] { showValues(TaxService::settings().values()); });
}

TaxSettingsCard::Message TaxSettingsCard::messageFor(const TaxService::SaveOutcome& outcome) {
  switch (outcome.kind) {
    case TaxService::SaveOutcome::Kind::SavedAndSent:
      return {l10n::text("tax_settings_saved_success"), FloatingMessage::Tone::Success};
    case TaxService::SaveOutcome::Kind::SavedLocallyOnly:
      return {l10n::text("tax_settings_saved_locally"), FloatingMessage::Tone::Warning};
    // Leaves the switch for the error message below, which carries the reason. With no default
    // case, a compiler can warn when a new kind is not handled.
    case TaxService::SaveOutcome::Kind::Failed:
      break;
  }
  return {l10n::text("error_saving_tax_settings", QStringList{outcome.reason}), FloatingMessage::Tone::Error};
}

QString TaxSettingsCard::qrType() const {
  // checkedId() is -1 while no box is chosen. The type in force is then returned, so saving
  // another setting does not change it.
  const int chosen = qrType_->checkedId();
  return chosen < 0 ? TaxService::settings().taxQrCodeType() : kQrTypes.at(chosen);
}

void TaxSettingsCard::save() {
  // save() is public and can be called without the button, so the busy state is checked here as
  // well.
  if (save_->isBusy()) {
    return;
  }
  // Parsed before the button turns busy, so a refused rate returns with the button still usable.
  const std::optional<double> percentage = TaxPercentage::parse(percentage_->text());
  if (!percentage) {
    // A rate that is not one is never replaced by a guess: the owner corrects it.
    percentageField_->setError(l10n::text("invalid_tax_percentage"));
    percentage_->setFocus();
    return;
  }
  // Set before the task starts, since tellSaved() clears it: in the other order, a save that ended
  // at once would leave the button busy.
  save_->setBusy(true);
  const QString id = shopOwnerId(auth_);
  QCoro::connect(TaxService::saveSettings(enabled_->isChecked(), label_->text().trimmed(), *percentage,
                                          number_->text().trimmed(), mode_->checkedId() == 1, qrType(), id),
                 this, [this](const TaxService::SaveOutcome& outcome) { tellSaved(outcome); });
}

void TaxSettingsCard::tellSaved(const TaxService::SaveOutcome& outcome) {
  // Done for every outcome, so the owner can try again after a failure. The inputs are left as
  // typed.
  save_->setBusy(false);
  const Message message = messageFor(outcome);
  FloatingMessage::show(this, message.text, message.tone);
  emit saved(message);
}
