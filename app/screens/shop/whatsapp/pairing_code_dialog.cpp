/*
 * Turns a typed phone number into a pairing code and shows that code in the same dialog.
 * generate() checks the number against the chosen region, sends the request and returns at once;
 * the answer arrives later in a callback, which stores the code and has showCode() add the code
 * box and the steps. The box's click leads to copyCode(), which reads the stored code. `region_`
 * is shared between the country button's label and the number check, so both change through
 * setCountry().
 */
#include "screens/shop/whatsapp/pairing_code_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/shop/whatsapp/calling_codes.h"
#include "screens/shop/whatsapp/country_picker.h"
#include "screens/shop/whatsapp/whatsapp_card_rules.h"
#include "screens/shop/whatsapp/whatsapp_dialog_header.h"
#include "services/whatsapp/whatsapp_service.h"
#include "ui/busy_button.h"
#include "ui/card.h"
#include "ui/floating_message.h"
#include "ui/icon_label.h"

PairingCodeDialog::PairingCodeDialog(const WhatsAppCardServices& services, QWidget* parent)
    : CardDialog(460, parent),
      services_(services),
      country_(new QPushButton(card())),
      phone_(new QLineEdit(card())),
      generate_(new BusyButton(card())),
      close_(new QPushButton(l10n::text("close"), card())),
      layout_(new QVBoxLayout(card())) {
  setWindowTitle(l10n::text("link_code_modal_title"));
  addWhatsAppDialogHeader(layout_, card(), ui::Icon::Link, l10n::text("link_code_modal_title"),
                          l10n::text("link_code_modal_desc"));
  // Needs `country_` to exist already, as it writes the button's label as well as `region_`.
  setCountry(QStringLiteral("PK"));
  country_->setProperty("waOutline", true);
  // The calling code and the number keep their left-to-right order in right-to-left languages too.
  country_->setLayoutDirection(Qt::LeftToRight);
  phone_->setPlaceholderText(QStringLiteral("3001234567"));
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  phone_->setLayoutDirection(Qt::LeftToRight);
  auto* numberRow = new QHBoxLayout;
  numberRow->addWidget(country_);
  numberRow->addWidget(phone_, 1);
  layout_->addLayout(numberRow);
  error_ = addWhatsAppDialogError(layout_, card());
  error_->setObjectName(QStringLiteral("pairingNumberError"));

  generate_->setText(l10n::text("generate_code"));
  generate_->setProperty("kind", QStringLiteral("primary"));
  setConfirmButton(generate_);
  close_->setProperty("waOutline", true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close_);
  buttons->addWidget(generate_);
  layout_->addSpacing(4);
  layout_->addLayout(buttons);

  connect(country_, &QPushButton::clicked, this, [this] {
    // open() does not block, so the choice comes back through `accepted`. The picker can still be
    // read there: WA_DeleteOnClose deletes it only later, from the event loop. Without a pick the
    // country stays as it was.
    auto* picker = new CountryPicker(this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &QDialog::accepted, this, [this, picker] {
      if (picker->picked()) {
        setCountry(picker->picked()->isoCode);
      }
    });
    picker->open();
  });
  connect(generate_, &QPushButton::clicked, this, [this] { generate(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

// The name in the middle of CallingCode is left empty because the label needs just the flag and
// the digits: "PK" gives its flag, +92 and a small down arrow. A number already typed is not
// checked again until generate() runs.
void PairingCodeDialog::setCountry(const QString& isoCode) {
  region_ = isoCode;
  const CallingCode code{isoCode, QString(), callingCodeOf(isoCode)};
  country_->setText(QStringLiteral("%1 +%2 \u25BE").arg(code.flag(), code.digits));
}

void PairingCodeDialog::generate() {
  const QString typed = phone_->text().trimmed();
  // An empty field is passed over without an error. The busy check keeps a second call from
  // sending another request while the first is still open.
  if (typed.isEmpty() || generate_->isBusy()) {
    return;
  }
  const std::optional<QString> number = whatsapp_card::pairingNumber(typed, region_);
  // Also hides the reason left by an earlier refusal once the number is accepted.
  error_->setVisible(!number);
  if (!number) {
    error_->setText(l10n::text("whatsapp_pairing_number_invalid"));
    // The error line takes up height it did not need while hidden, so the dialog is sized again.
    adjustSize();
    return;
  }
  // Set before the request starts and cleared first thing in the callback, so the button comes
  // back whether or not a code arrived. Passing `this` as the context keeps the callback from
  // running on a dialog that has been destroyed.
  generate_->setBusy(true);
  QCoro::connect(services_.whatsapp.getPairingCode(services_.shopId, *number), this,
                 [this](const std::optional<QString>& code) {
                   generate_->setBusy(false);
                   if (code && !code->isEmpty()) {
                     pairingCode_ = *code;
                     showCode();
                   }
                 });
}

// Runs when a non-empty code has come. Hiding the generate button leaves the user no way to ask
// twice, so the box and the steps are added once.
void PairingCodeDialog::showCode() {
  generate_->hide();
  codeBox_ = new QPushButton(card());
  codeBox_->setProperty("waCode", true);
  codeBox_->setCursor(Qt::PointingHandCursor);
  codeBox_->setAccessibleName(l10n::text("pairing_code_title"));
  auto* inside = new QVBoxLayout(codeBox_);
  inside->setContentsMargins(14, 12, 14, 12);
  auto* caption = new QLabel(l10n::text("pairing_code_title"));
  caption->setProperty("waTone", QStringLiteral("linked"));
  caption->setProperty("role", QStringLiteral("label"));
  // Splitting at an empty separator yields the single characters with an empty string at each end;
  // joining with spaces and trimming turns "AB-12" into "A B - 1 2". The spacing is for the eye
  // only, and `pairingCode_` stays as received.
  codeLabel_ = new QLabel(pairingCode_.split(QString()).join(QLatin1Char(' ')).trimmed());
  codeLabel_->setProperty("role", QStringLiteral("display"));
  codeLabel_->setProperty("tone", QStringLiteral("ink"));
  codeLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  codeLabel_->setLayoutDirection(Qt::LeftToRight);
  // The copy icon is a widget beside the code, not a glyph in its text: the code is
  // measured alone, and the box is never narrower than the code and icon side by side.
  copyIcon_ = new IconLabel(ui::Icon::Copy, "medium", "muted");
  copyIcon_->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* codeRow = new QHBoxLayout;
  codeRow->setSpacing(12);
  codeRow->addStretch(1);
  codeRow->addWidget(codeLabel_);
  codeRow->addWidget(copyIcon_);
  codeRow->addStretch(1);
  auto* hint = new QLabel(l10n::text("tap_to_copy_code"));
  hint->setProperty("tone", QStringLiteral("muted"));
  inside->addWidget(caption);
  inside->addLayout(codeRow);
  inside->addWidget(hint);
  // These labels lie on top of the button and would take its clicks; letting the mouse through
  // makes a tap on them copy the code.
  for (QLabel* label : {caption, hint}) {
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // A button sizes itself by its own text, not by a layout inside it: the box takes the
  // size its texts need in the fonts the style sheet gives them.
  codeBox_->ensurePolished();
  // Drops sizes the layout may have cached before the style sheet's fonts applied, so that
  // sizeHint() measures afresh.
  inside->invalidate();
  codeBox_->setMinimumSize(inside->sizeHint());
  auto* steps = new QLabel(
      QStringList{l10n::text("pairing_step_1"), l10n::text("pairing_step_2"), l10n::text("pairing_step_3")}.join(
          QLatin1Char('\n')),
      card());
  steps->setProperty("tone", QStringLiteral("text"));
  steps->setAlignment(Qt::AlignCenter);
  steps->setWordWrap(true);
  // The last two items are the spacing and the button row, so count() - 2 is the place just above
  // them. With 6 items the box goes in at 4; then there are 7 and the steps go in at 5, right
  // below the box.
  layout_->insertWidget(layout_->count() - 2, codeBox_);
  layout_->insertWidget(layout_->count() - 2, steps);
  connect(codeBox_, &QPushButton::clicked, this, &PairingCodeDialog::copyCode);
  // Once the new texts are shown in their fonts.
  QTimer::singleShot(0, this, &PairingCodeDialog::fitContent);
}

void PairingCodeDialog::copyCode() {
  // Works from the stored code, as the label's text has spaces between the characters.
  QApplication::clipboard()->setText(whatsapp_card::codeForClipboard(pairingCode_));
  FloatingMessage::show(this, QStringLiteral("✅ Pairing code copied to clipboard!"), FloatingMessage::Tone::Success,
                        2000);
}
