/*
 * Builds the sign-up page, puts its input through the form's rules and starts a registration
 * attempt. A press on the button copies the widgets' values into form_, validates them and shows
 * the messages; if the rules hold, a new flow runs with copies of the credentials and the profile,
 * and conclude() turns its outcome into messages and navigation. fields_ ties each form field to
 * its widget and is filled by buildCard(), which has to run before anything loops over the map.
 * retranslate() refreshes the texts without touching what was typed.
 */
#include "features/auth/sign_up_screen.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/navigator.h"
#include "core/routes.h"
#include "features/auth/session/owned_flow.h"
#include "features/auth/sign_up_terms_row.h"
#include "features/auth/terms_and_conditions_screen.h"
#include "l10n/localizer.h"
#include "ui/busy_button.h"
#include "ui/card.h"
#include "ui/clear_scroll_area.h"
#include "ui/floating_message.h"
#include "ui/form_keyboard.h"
#include "ui/link_button.h"
#include "ui/logo_badge.h"
#include "ui/red_background.h"
#include "ui/text_field.h"
#include "widgets/language_selector_dropdown.h"

using Field = SignUpForm::Field;

// The card is built before the keyboard helper and the connections, which use its entries, button,
// link and terms row. retranslate() comes last because it dereferences the widgets that
// buildCard() creates.
SignUpScreen::SignUpScreen(FlowFactory makeFlow, QWidget* parent) : QWidget(parent), makeFlow_(std::move(makeFlow)) {
  setObjectName(QStringLiteral("signUpScreen"));

  languageSelector_ = new LanguageSelectorDropdown(false, this);
  auto* topBar = new QHBoxLayout;
  topBar->setContentsMargins(16, 16, 16, 0);
  // At the top right in either reading direction.
  topBar->addWidget(languageSelector_, 0, Qt::AlignRight | Qt::AlignAbsolute);

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("signUpContent"));
  auto* contentLayout = new QVBoxLayout(content);
  contentLayout->setContentsMargins(16, 16, 16, 32);
  // The card takes the width up to its maximum; the sides share what is left.
  auto* centred = new QHBoxLayout;
  // With the content 1000 wide, the margins leave 968, the card stops at its maximum of 500 and
  // each side gets about 234. In a narrow window the card has 100 of the 102 stretch parts, so the
  // sides shrink to almost nothing.
  centred->addStretch(1);
  centred->addWidget(buildCard(), 100);
  centred->addStretch(1);
  contentLayout->addStretch();
  contentLayout->addLayout(centred);
  contentLayout->addStretch();

  auto* scroll = new ClearScrollArea(content, this);
  scroll->setObjectName(QStringLiteral("signUpScroll"));
  // The card narrows with the window; only a short window scrolls.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(topBar);
  layout->addWidget(scroll, 1);

  // std::map iterates in the order of its keys, so the order of the enumerators in
  // SignUpForm::Field decides the order in which the entries reach FormKeyboard.
  QList<QLineEdit*> entries;
  // In the order of the fields on the card.
  for (const auto& [field, widget] : fields_) {
    entries << widget->input();
  }
  new FormKeyboard(this, entries, signUpButton_);

  connect(termsRow_, &SignUpTermsRow::linkActivated, this, &SignUpScreen::openTerms);
  connect(signUpButton_, &QPushButton::clicked, this, &SignUpScreen::onSignUpPressed);
  connect(signInLink_, &QPushButton::clicked, this, &SignUpScreen::openSignIn);
  // The localizer is a shared instance; with this page as the receiver, Qt drops the connection
  // when the page is destroyed.
  connect(&Localizer::instance(), &Localizer::languageChanged, this, &SignUpScreen::retranslate);
  retranslate();
}

void SignUpScreen::paintEvent(QPaintEvent* /*event*/) { RedBackground::paint(*this); }

QWidget* SignUpScreen::buildCard() {
  auto* card = new Card(this, Card::Corners::Dialog);
  card->setObjectName(QStringLiteral("signUpCard"));
  card->setMaximumWidth(kCardMaxWidth);
  card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

  title_ = new QLabel(card);
  title_->setProperty("role", QStringLiteral("title"));
  title_->setProperty("tone", QStringLiteral("ink"));
  subtitle_ = new QLabel(card);
  subtitle_->setProperty("tone", QStringLiteral("muted"));
  for (QLabel* label : {title_, subtitle_}) {
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
  }

  // The six entries must exist before pairOf() and the layout calls below use them: operator[] on
  // a missing key would insert a null pointer and hand that to the layout.
  fields_[Field::ShopName] = TextField::plain(ui::Icon::ShoppingBag, Qt::ImhNone, card);
  fields_[Field::ContactNumber] = TextField::plain(ui::Icon::Phone, Qt::ImhDialableCharactersOnly, card);
  fields_[Field::ShopAddress] = TextField::plain(ui::Icon::MapMarker, Qt::ImhNone, card);
  fields_[Field::Email] =
      TextField::plain(ui::Icon::Envelope, Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase, card);
  fields_[Field::Password] = TextField::password(card);
  fields_[Field::Confirmation] = TextField::password(card);

  termsRow_ = new SignUpTermsRow(card);
  signUpButton_ = new BusyButton(card);
  signUpButton_->setObjectName(QStringLiteral("signUpButton"));
  signInLink_ = new LinkButton(card);
  signInLink_->setObjectName(QStringLiteral("signInLink"));

  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(28, 28, 28, 20);
  layout->setSpacing(14);
  layout->addWidget(new LogoBadge(QString::fromLatin1(kAppIcon), card), 0, Qt::AlignHCenter);
  layout->addWidget(title_);
  layout->addWidget(subtitle_);
  layout->addSpacing(6);
  layout->addLayout(pairOf(Field::ShopName, Field::ContactNumber));
  layout->addWidget(fields_[Field::ShopAddress]);
  layout->addWidget(fields_[Field::Email]);
  layout->addLayout(pairOf(Field::Password, Field::Confirmation));
  layout->addWidget(termsRow_);
  layout->addWidget(signUpButton_);
  layout->addWidget(signInLink_, 0, Qt::AlignHCenter);
  return card;
}

QLayout* SignUpScreen::pairOf(Field first, Field second) {
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  // Equal stretch halves the row, and top alignment keeps the two boxes level when one entry grows
  // taller because it shows a message and the other doesn't.
  row->addWidget(fields_[first], 1, Qt::AlignTop);
  row->addWidget(fields_[second], 1, Qt::AlignTop);
  return row;
}

void SignUpScreen::retranslate() {
  title_->setText(l10n::text("create_shop_account"));
  subtitle_->setText(l10n::text("register_shop_subtitle"));
  fields_[Field::ShopName]->setLabel(l10n::text("shop_name"));
  fields_[Field::ContactNumber]->setLabel(l10n::text("contact_number"));
  fields_[Field::ShopAddress]->setLabel(l10n::text("shop_address"));
  fields_[Field::Email]->setLabel(l10n::text("email"));
  fields_[Field::Password]->setLabel(l10n::text("password"));
  fields_[Field::Confirmation]->setLabel(l10n::text("confirm_password"));
  termsRow_->setTexts(l10n::text("i_agree_to_the"), l10n::text("terms_and_conditions"));
  signUpButton_->setText(l10n::text("sign_up"));
  signInLink_->setText(l10n::text("already_have_account") + QLatin1Char(' ') + l10n::text("sign_in"));
  // The problem codes are kept in form_, so this shows the same problems in the new language
  // without running the rules again. On the first call, from the constructor, there are none yet
  // and the messages are empty.
  showValidation();
}

// The messages of the last validation, in the current language.
void SignUpScreen::showValidation() {
  for (const auto& [field, widget] : fields_) {
    widget->setError(form_.message(field));
  }
  termsRow_->setError(form_.termsMessage());
}

bool SignUpScreen::validate() {
  for (const auto& [field, widget] : fields_) {
    // form_ takes over the values here and not while the owner types, so the credentials and the
    // profile read from it later are the ones that were validated.
    form_.setText(field, widget->text());
  }
  form_.setTermsAccepted(termsRow_->checkBox()->isChecked());
  const bool valid = form_.validate();
  showValidation();
  return valid;
}

void SignUpScreen::onSignUpPressed() {
  if (!validate()) {
    return;
  }
  signUpButton_->setBusy(true);
  // The attempt can outlive this page, so the lambda below captures copies of these values instead
  // of reaching into form_ through the page.
  const QString email = form_.email();
  const QString password = form_.password();
  const nlohmann::ordered_json profile = form_.profileDocument();
  QCoro::Task<SignUpOutcome> attempt = runOwned(
      makeFlow_(), [email, password, profile](SignUpFlow& flow) { return flow.signUp(email, password, profile); });
  // The page is the context of this connection: if it is destroyed before the outcome arrives, the
  // callback isn't run and conclude() never touches a dead page.
  QCoro::connect(std::move(attempt), this, [this](const SignUpOutcome& outcome) { conclude(outcome); });
}

void SignUpScreen::conclude(const SignUpOutcome& outcome) {
  using Reason = SignUpOutcome::Reason;
  // The profile was written: the owner has an account to verify.
  if (outcome.reason == Reason::Created || outcome.reason == Reason::VerificationNotSent) {
    showSnackBar(l10n::text("sign_up_success_verify"));
  }
  switch (outcome.reason) {
    case Reason::Created:
      // If no navigator is found, the page stays where it is, with the success message shown and
      // the button given back below.
      if (Navigator* navigator = Navigator::of(this)) {
        // A fresh session gate decides where the new owner goes.
        navigator->replaceAllNamed(routes::sessionGate);
      }
      break;
    // VerificationNotSent has already shown the success message above, so this error message is
    // its second one; AccountRefused shows this one alone. An empty failure text is replaced by a
    // fixed one, so the message is never blank.
    case Reason::AccountRefused:
    case Reason::VerificationNotSent:
      // The identity provider's own words, as it sent them.
      showSnackBar(outcome.failure.isEmpty() ? QStringLiteral("Sign Up failed") : outcome.failure, true);
      break;
    case Reason::ProfileNotWritten:
      showSnackBar(QStringLiteral("Something went wrong: ") + outcome.failure, true);
      break;
  }
  signUpButton_->setBusy(false);
}

void SignUpScreen::openTerms() {
  Navigator* navigator = Navigator::of(this);
  if (!navigator) {
    return;
  }
  // The page is created after the null check, so none is made that nothing would own or show. It
  // is pushed rather than put in place of this page, and its back signal pops it again.
  auto* terms = new TermsAndConditionsScreen;
  connect(terms, &TermsAndConditionsScreen::backRequested, navigator, &Navigator::pop);
  navigator->push(terms);
}

void SignUpScreen::openSignIn() {
  if (Navigator* navigator = Navigator::of(this)) {
    navigator->replaceAllNamed(routes::signIn);
  }
}

void SignUpScreen::showSnackBar(const QString& message, bool isError) {
  FloatingMessage::show(this, message, isError ? FloatingMessage::Tone::Error : FloatingMessage::Tone::Success);
}
