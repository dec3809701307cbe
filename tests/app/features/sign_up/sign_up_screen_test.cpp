/*
 * Drives the sign-up screen through real widget events and checks both what the user sees and what
 * the backend holds afterwards. Most tests build a SignUpPage, which puts the screen into a
 * navigator, fills the fields and presses the button; they then wait for the attempt to end and
 * read the message, the current user, the stored profile and the mails. Expected refusals are
 * fetched from the same provider or store instead of being guessed. Tests of layout and input
 * alone build a bare screen with an empty flow factory, so they must not submit. init() resets the
 * shared fixture and the language before each row.
 */
#include "sign_up_screen_test.h"

#include <qcoro/qcorotask.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QToolButton>
#include <QtTest>

#include "core/navigator.h"
#include "ui/floating_message.h"
#include "ui/busy_button.h"
#include "ui/text_field.h"
#include "features/auth/sign_up_screen.h"
#include "features/auth/sign_up_terms_row.h"
#include "features/auth/terms_and_conditions_screen.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "rest_firestore.h"
#include "screenshot.h"
#include "shop_fixture.h"
#include "sign_up_texts.h"
#include "translated_text.h"
#include "widgets/language_selector_dropdown.h"

using Field = SignUpForm::Field;
using Json = nlohmann::ordered_json;


namespace {

const QString kGate = QStringLiteral("sessionGate");
const QString kSignIn = QStringLiteral("signIn");

using Texts = SignUpTexts;

// Values follow the order of kSignUpFields, so at(3) is the e-mail and at(4) the password, as the
// refusal tests use them.
const Texts kOwner{QStringLiteral("Vision Point"),    QStringLiteral("0300 1234567"), QStringLiteral("Mall Road 5"),
                   QStringLiteral("owner@shop.test"), QStringLiteral("secret1"),      QStringLiteral("secret1")};


// Searches labels at any depth, hidden ones included, and needs the whole text to match, not a
// part of it.
bool showsText(const QWidget& widget, const QString& shown) {
  const QList<QLabel*> labels = widget.findChildren<QLabel*>();
  return std::any_of(labels.begin(), labels.end(), [&shown](const QLabel* label) { return label->text() == shown; });
}

// Stands for a route's real page, so that the tests need neither the gate nor the sign-in screen;
// the object name identifies it.
QWidget* standIn(const QString& name) {
  auto* page = new QLabel(name);
  page->setObjectName(name);
  return page;
}

// A Firestore whose server does not answer: a loopback port nobody listens on.
std::shared_ptr<plugins::RestFirestore> unreachableFirestore(const ShopFixture& fixture) {
  // Listening without a port number lets the system pick a free one. The number must be read
  // before close(), since a server that is not listening reports port 0.
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  const QByteArray deadHost = QByteArrayLiteral("127.0.0.1:") + QByteArray::number(probe.serverPort());
  probe.close();
  // The variable names the dead port only while this store is constructed and is then put back, so
  // clients made later get the live host again.
  const QByteArray liveHost = qgetenv("FIRESTORE_EMULATOR_HOST");
  qputenv("FIRESTORE_EMULATOR_HOST", deadHost);
  auto firestore = std::make_shared<plugins::RestFirestore>(fixture.app, fixture.auth);
  qputenv("FIRESTORE_EMULATOR_HOST", liveHost);
  return firestore;
}

// The sign-up screen as the only page of a navigator that knows the session gate ("/")
// and "/sign-in", with the identity provider and Firestore of the fixture's backend.
class SignUpPage {
 public:
  // The flow factory captures `this` and looks up `firestore` when it is called, not when the
  // screen is built; that is what lets useFirestore() swap the store afterwards. The lambda also
  // ties the screen to this object's address.
  explicit SignUpPage(ShopFixture& shared)
      : fixture(shared),
        firestore(shared.firestore),
        screen(new SignUpScreen([this] { return std::make_unique<SignUpFlow>(*fixture.auth, *firestore); })),
        navigator(screen, {{QStringLiteral("/"), [] { return standIn(kGate); }},
                           {QStringLiteral("/sign-in"), [] { return standIn(kSignIn); }}}) {
    navigator.resize(1000, 900);
    navigator.show();
  }

  // Call it before press(), so that the flow of that attempt is made with the new store.
  void useFirestore(std::shared_ptr<plugins::Firestore> store) { firestore = std::move(store); }

  // Pairs texts with fields by position, so `texts` may hold at most six entries; a seventh would
  // index past kSignUpFields. The terms box is set either way, which also clears an earlier tick.
  void fill(const Texts& texts, bool accepted) {
    for (qsizetype i = 0; i < texts.size(); ++i) {
      screen->field(kSignUpFields[i])->input()->setText(texts.at(i));
    }
    screen->termsRow()->checkBox()->setChecked(accepted);
  }

  // Reads the raw field texts back in the order fill() takes them, so the result compares directly
  // with kOwner or a changed copy.
  Texts typed() const {
    Texts texts;
    for (Field field : kSignUpFields) {
      texts << screen->field(field)->text();
    }
    return texts;
  }

  // Gives one entry per field, empty where no message is shown. QStringList(6), six empty strings,
  // therefore means that no field has an error.
  QStringList fieldErrors() const {
    QStringList errors;
    for (Field field : kSignUpFields) {
      errors << screen->field(field)->error();
    }
    return errors;
  }

  // The click is delivered before this returns, so validation errors and the busy state can be
  // checked on the next line; the backend's answer needs a wait.
  void press() { QTest::mouseClick(screen->signUpButton(), Qt::LeftButton); }

  // The attempt is over once the button is back or the screen has been replaced.
  bool attemptOver() const { return !screen || !screen->signUpButton()->isBusy(); }

  // Null when no message is on show. The search starts at the navigator, not at the screen, so a
  // message is still found after the screen has been replaced.
  FloatingMessage* message() const { return navigator.findChild<FloatingMessage*>(); }

  // Reads through the fixture's store rather than `firestore`, so it still reaches the backend
  // after useFirestore() has installed an unreachable one. waitFor() runs an event loop until the
  // answer is in; a failed read gives nullopt.
  std::optional<Json> profile(const QString& uid) {
    const auto read = QCoro::waitFor(fixture.firestore->getDocument(QStringLiteral("users"), uid));
    return read.ok() ? read.value() : std::nullopt;
  }

  // Members are initialised in this order: `screen` has to exist before `navigator` receives it as
  // its first page.
  ShopFixture& fixture;
  std::shared_ptr<plugins::Firestore> firestore;
  // Turns null when the screen is deleted, which is how the tests notice that it was replaced;
  // check it before use once an attempt may have succeeded.
  QPointer<SignUpScreen> screen;
  Navigator navigator;
};

}  // namespace

// An earlier row may have left another language loaded, so the language and the application-wide
// direction are put back along with the fixture.
void SignUpScreenTest::init() {
  fixture_.reset();
  QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

void SignUpScreenTest::shouldCreateTheOwnerAndHandOverToTheSessionGate_data() {
  QTest::addColumn<Texts>("typed");
  QTest::addColumn<bool>("byEnter");
  QTest::addColumn<Json>("stored");
  QTest::newRow("ordinary values") << changedTexts(kOwner, {{Field::Email, QStringLiteral("  owner@shop.test ")}}) << false
                                   << Json{{"email", "owner@shop.test"},
                                           {"role", "user"},
                                           {"shopName", "Vision Point"},
                                           {"shopContactNumber", "0300 1234567"},
                                           {"shopAddress", "Mall Road 5"}};
  // Three blanks are trimmed to "", and the sign-up still goes through: an empty shop name does
  // not stop it. This row submits by Enter instead of the button.
  QTest::newRow("shop name of blanks, Enter in the last field")
      << changedTexts(kOwner, {{Field::ShopName, QStringLiteral("   ")}}) << true
                                       << Json{{"email", "owner@shop.test"},
                                               {"role", "user"},
                                               {"shopName", ""},
                                               {"shopContactNumber", "0300 1234567"},
                                               {"shopAddress", "Mall Road 5"}};
}

void SignUpScreenTest::shouldCreateTheOwnerAndHandOverToTheSessionGate() {
  QFETCH(Texts, typed);
  QFETCH(bool, byEnter);
  QFETCH(Json, stored);
  SignUpPage page(fixture_);
  // Keyboard focus is given only in an active window, so the check of the first focused field has
  // to wait for this.
  QVERIFY(QTest::qWaitForWindowActive(&page.navigator));
  QTRY_COMPARE(QApplication::focusWidget(), page.screen->field(Field::ShopName)->input());
  page.fill(typed, true);
  if (byEnter) {
    QTest::keyClick(page.screen->field(Field::Confirmation)->input(), Qt::Key_Return);
  } else {
    page.press();
  }
  // Checked before the event loop runs again, while the attempt cannot yet have received an
  // answer.
  QVERIFY(page.screen->signUpButton()->isBusy());
  QVERIFY(!page.screen->signUpButton()->isEnabled());

  // Success deletes the screen, so its pointer turning null marks the end. Depth 1 then shows that
  // the gate replaced the screen and was not pushed over it.
  QTRY_VERIFY(page.screen.isNull());
  QCOMPARE(page.navigator.depth(), 1);
  QCOMPARE(page.navigator.top()->objectName(), kGate);
  FloatingMessage* message = page.message();
  QVERIFY(message);
  QCOMPARE(message->text(), translated("sign_up_success_verify"));
  QVERIFY(!message->isError());

  const std::optional<plugins::FirebaseUser> owner = page.fixture.auth->currentUser();
  QVERIFY(owner);
  std::optional<Json> profile = page.profile(owner->uid);
  QVERIFY(profile);
  // The creation time differs from run to run, so only its timestamp marker is checked. Erasing it
  // lets the rest be compared as a whole, which also catches a field too many.
  const Json createdAt = profile->at("createdAt");
  QVERIFY2(createdAt.contains(plugins::Firestore::kTimestampKey), createdAt.dump().c_str());
  profile->erase("createdAt");
  QCOMPARE(*profile, stored);

  // Exactly one mail may go out, to the trimmed address. The Json() default makes a missing key
  // fail the comparison instead of throwing.
  const Json mails = page.fixture.oobCodes();
  QCOMPARE(mails.size(), std::size_t{1});
  QCOMPARE(mails.at(0).value("email", Json()), Json("owner@shop.test"));
  QCOMPARE(mails.at(0).value("requestType", Json()), Json("VERIFY_EMAIL"));
}

// Leaves the page right after the press, with no event loop run in between, so the attempt is
// still under way when its screen goes. Account, profile and mail must come about all the same.
void SignUpScreenTest::shouldFinishTheSignUpAfterTheScreenIsGone() {
  SignUpPage page(fixture_);
  page.fill(kOwner, true);
  page.press();
  page.navigator.replaceAllNamed(QStringLiteral("/sign-in"));
  QTRY_VERIFY(page.screen.isNull());

  // The mail is what the test waits for; user and profile are then checked without another wait,
  // so this relies on the mail being the last step.
  QTRY_COMPARE(page.fixture.oobCodes().size(), std::size_t{1});
  const std::optional<plugins::FirebaseUser> owner = page.fixture.auth->currentUser();
  QVERIFY(owner);
  QVERIFY(page.profile(owner->uid));
  // The finished attempt must not navigate or show a message any more: the user has already moved
  // on to the sign-in page.
  QCOMPARE(page.navigator.depth(), 1);
  QCOMPARE(page.navigator.top()->objectName(), kSignIn);
  QVERIFY(!page.message());
}

void SignUpScreenTest::shouldCreateNothingUntilTheTermsAreAccepted() {
  SignUpPage page(fixture_);
  page.fill(kOwner, false);
  page.press();
  // With valid fields, the missing tick is the one error; it must stop the attempt before any
  // request reaches the backend.
  QCOMPARE(page.screen->termsRow()->error(), translated("must_accept_terms"));
  QCOMPARE(page.fieldErrors(), QStringList(6));
  QVERIFY(!page.screen->signUpButton()->isBusy());
  QVERIFY(page.fixture.receivedRequests().empty());

  // Ticking the box does not clear the message by itself; the next press validates again and
  // removes it.
  page.screen->termsRow()->checkBox()->setChecked(true);
  QCOMPARE(page.screen->termsRow()->error(), translated("must_accept_terms"));
  page.press();
  QCOMPARE(page.screen->termsRow()->error(), QString());
  QTRY_VERIFY(page.screen.isNull());
}

void SignUpScreenTest::shouldShowTheProvidersMessageForATakenAddress() {
  SignUpPage page(fixture_);
  // Takes the address beforehand, so that both the direct request below and the screen's own
  // attempt are refused; the direct one supplies the expected text.
  page.fixture.signUpOwner(kOwner.at(3), false);
  const auto refused = QCoro::waitFor(page.fixture.auth->createUserWithEmailAndPassword(kOwner.at(3), kOwner.at(4)));
  QVERIFY(!refused.ok());
  QVERIFY(!refused.error().message.isEmpty());

  page.fill(kOwner, true);
  page.press();
  QTRY_VERIFY(page.attemptOver());
  QVERIFY(page.message());
  QCOMPARE(page.message()->text(), refused.error().message);
  // The SDK's sentence, never the server's code "EMAIL_EXISTS".
  QCOMPARE(page.message()->text(), QStringLiteral("The email address is already in use by another account."));
  QVERIFY(page.message()->isError());
  // A refused attempt leaves the user where they were: same page, same texts, box still ticked and
  // the button ready for another try.
  QCOMPARE(page.navigator.top(), page.screen.data());
  QCOMPARE(page.typed(), kOwner);
  QVERIFY(page.screen->termsRow()->checkBox()->isChecked());
  QVERIFY(page.screen->signUpButton()->isEnabled());
  QVERIFY(page.fixture.oobCodes().empty());
}

void SignUpScreenTest::shouldShowTheProvidersRefusalOfABlankPassword() {
  SignUpPage page(fixture_);
  // Six blanks are long enough for the form, where five characters are too few, but trimming
  // leaves an empty password. So no field shows an error and the refusal comes from the provider.
  const QString blanks(6, QLatin1Char(' '));
  const Texts typed = changedTexts(kOwner, {{Field::Password, blanks}, {Field::Confirmation, blanks}});
  // What the provider answers the trimmed password, asked first: the screen's message
  // lasts only seconds.
  const auto refused = QCoro::waitFor(page.fixture.auth->createUserWithEmailAndPassword(kOwner.at(3), QString()));
  QVERIFY(!refused.ok());

  page.fill(typed, true);
  page.press();
  QCOMPARE(page.fieldErrors(), QStringList(6));
  QTRY_VERIFY(page.attemptOver());
  QVERIFY(!page.fixture.auth->currentUser());
  QVERIFY(page.message());
  QCOMPARE(page.message()->text(), refused.error().message);
  QCOMPARE(page.message()->text(), QStringLiteral("A non-empty password must be provided."));
  QVERIFY(page.message()->isError());
  QCOMPARE(page.typed(), typed);
}

void SignUpScreenTest::shouldShowWhatWentWrongWhenTheProfileIsNotWritten() {
  SignUpPage page(fixture_);
  const std::shared_ptr<plugins::RestFirestore> unreachable = unreachableFirestore(page.fixture);
  // Only the profile write goes to the dead port; the account itself is still created through the
  // fixture's live provider.
  page.useFirestore(unreachable);
  page.fill(kOwner, true);
  page.press();
  QTRY_VERIFY(page.attemptOver());
  // Read before the next request: the message lasts only seconds.
  QVERIFY(page.message());
  const QString shown = page.message()->text();
  QVERIFY(page.message()->isError());

  // The account exists although its profile does not: a failed write does not undo the first step.
  const std::optional<plugins::FirebaseUser> owner = page.fixture.auth->currentUser();
  QVERIFY(owner);
  // Repeats the write against the same dead store to learn its error text, which the screen shows
  // behind a fixed prefix.
  const auto failed = QCoro::waitFor(unreachable->setDocument(QStringLiteral("users"), owner->uid, {}, false));
  QVERIFY(!failed.ok());
  QCOMPARE(shown, QStringLiteral("Something went wrong: ") + failed.error().message);
  QCOMPARE(page.navigator.top(), page.screen.data());
  QCOMPARE(page.typed(), kOwner);
  QVERIFY(page.screen->signUpButton()->isEnabled());
  // Neither profile nor mail may exist, which holds the flow to sending the verification mail only
  // after the profile is stored.
  QVERIFY(!page.profile(owner->uid));
  QVERIFY(page.fixture.oobCodes().empty());
}

void SignUpScreenTest::shouldScrollANarrowCardInAShortWindow() {
  SignUpScreen screen{SignUpScreen::FlowFactory()};
  // Wide enough to show that the card stops at its maximum width, and too short for the form, so
  // the vertical scroll bar must have a range.
  screen.resize(1400, 420);
  screen.show();
  QVERIFY(QTest::qWaitForWindowExposed(&screen));
  QCOMPARE(screen.findChild<QFrame*>(QStringLiteral("signUpCard"))->width(), SignUpScreen::kCardMaxWidth);
  const auto* scroll = screen.findChild<QScrollArea*>(QStringLiteral("signUpScroll"));
  QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
  QVERIFY(!scroll->horizontalScrollBar()->isVisible());
}

void SignUpScreenTest::shouldKeepTheLanguageSelectorTopRight_data() {
  QTest::addColumn<QString>("language");
  // The two languages read in opposite directions, yet the selector has to stay in the same
  // corner.
  QTest::newRow("en") << "en";
  QTest::newRow("ar") << "ar";
}

void SignUpScreenTest::shouldKeepTheLanguageSelectorTopRight() {
  QFETCH(QString, language);
  QVERIFY(Localizer::instance().load(language));
  SignUpScreen screen{SignUpScreen::FlowFactory()};
  screen.resize(1000, 800);
  screen.show();
  QVERIFY(QTest::qWaitForWindowExposed(&screen));
  const QRect selector = screen.languageSelector()->geometry();
  // At a width of 1000 the right edge must lie beyond 960 and the top above 40. The width check
  // below keeps a selector stretched across the page from passing.
  QVERIFY2(selector.right() > screen.width() - 40 && selector.top() < 40, qPrintable(language));
  QVERIFY(selector.width() < screen.width() / 2);
}

void SignUpScreenTest::shouldToggleEachPasswordOnItsOwn() {
  SignUpScreen screen{SignUpScreen::FlowFactory()};
  TextField* password = screen.field(Field::Password);
  TextField* confirmation = screen.field(Field::Confirmation);
  QCOMPARE(password->input()->echoMode(), QLineEdit::Password);
  QCOMPARE(confirmation->input()->echoMode(), QLineEdit::Password);
  // Icons have no equality operator; a different cache key shows that the toggle has swapped its
  // icon.
  const qint64 hiddenIcon = password->visibilityToggle()->icon().cacheKey();

  password->visibilityToggle()->click();
  QCOMPARE(password->input()->echoMode(), QLineEdit::Normal);
  QCOMPARE(confirmation->input()->echoMode(), QLineEdit::Password);
  QVERIFY(password->visibilityToggle()->icon().cacheKey() != hiddenIcon);

  // Ends with the two fields in the opposite states, so a toggle that also acted on the other
  // field would show up here.
  confirmation->visibilityToggle()->click();
  password->visibilityToggle()->click();
  QCOMPARE(password->input()->echoMode(), QLineEdit::Password);
  QCOMPARE(confirmation->input()->echoMode(), QLineEdit::Normal);
}

void SignUpScreenTest::shouldComeBackFromTheTermsWithEverythingAsItWas() {
  SignUpPage page(fixture_);
  page.fill(kOwner, true);
  // Shows one password only, so that the return from the terms has to preserve two different
  // visibility states.
  page.screen->field(Field::Password)->visibilityToggle()->click();
  QPushButton* link = page.screen->termsRow()->link();
  QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
  QVERIFY(link->font().underline());

  QTest::mouseClick(link, Qt::LeftButton);
  QCOMPARE(page.navigator.depth(), 2);
  auto* terms = qobject_cast<TermsAndConditionsScreen*>(page.navigator.top());
  QVERIFY(terms);
  QTest::mouseClick(terms->backButton(), Qt::LeftButton);

  QCOMPARE(page.navigator.depth(), 1);
  QCOMPARE(page.navigator.top(), page.screen.data());
  QCOMPARE(page.typed(), kOwner);
  QVERIFY(page.screen->termsRow()->checkBox()->isChecked());
  QVERIFY(page.screen->field(Field::Password)->isTextShown());
  QVERIFY(!page.screen->field(Field::Confirmation)->isTextShown());
}

void SignUpScreenTest::shouldReplaceEverythingBySignIn() {
  SignUpPage page(fixture_);
  // A second screen is pushed over the first, so the link has to clear two pages, not just the top
  // one. The pointers are then polled, since deletion may come later than the navigation.
  const QPointer<SignUpScreen> above = new SignUpScreen(SignUpScreen::FlowFactory());
  page.navigator.push(above);
  QCOMPARE(above->signInLink()->text(), translated("already_have_account") + QLatin1Char(' ') + translated("sign_in"));
  QTest::mouseClick(above->signInLink(), Qt::LeftButton);
  QCOMPARE(page.navigator.depth(), 1);
  QCOMPARE(page.navigator.top()->objectName(), kSignIn);
  QTRY_VERIFY(above.isNull() && page.screen.isNull());
}

void SignUpScreenTest::shouldKeepTheValuesWhenTheLanguageChanges() {
  SignUpPage page(fixture_);
  // "secret2" against "secret1" leaves an error on show, which must be translated along with the
  // labels when the language changes.
  const Texts typed = changedTexts(kOwner, {{Field::Confirmation, QStringLiteral("secret2")}});
  page.fill(typed, true);
  page.press();
  QCOMPARE(page.screen->field(Field::Confirmation)->error(), translated("passwords_do_not_match"));

  QComboBox* languages = page.screen->languageSelector()->list();
  const int arabic = languages->findData(QStringLiteral("ar"));
  languages->setCurrentIndex(arabic);
  // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user, so
  // the test emits it itself.
  emit languages->activated(arabic);

  QCOMPARE(page.screen->layoutDirection(), Qt::RightToLeft);
  QVERIFY(showsText(*page.screen, translated("create_shop_account")));
  QVERIFY(showsText(*page.screen, translated("shop_name")));
  QCOMPARE(page.screen->signUpButton()->text(), translated("sign_up"));
  QCOMPARE(page.screen->field(Field::Confirmation)->error(), translated("passwords_do_not_match"));
  QCOMPARE(page.typed(), typed);
  QVERIFY(page.screen->termsRow()->checkBox()->isChecked());
}

void SignUpScreenTest::shouldShowEachMessageUnderItsField_data() {
  QTest::addColumn<QString>("language");
  QTest::newRow("en") << "en";
  QTest::newRow("ar") << "ar";
}

void SignUpScreenTest::shouldShowEachMessageUnderItsField() {
  QFETCH(QString, language);
  QVERIFY(Localizer::instance().load(language));
  SignUpPage page(fixture_);
  // Four faults for one press: no address, a password of five characters, a confirmation that
  // differs from it and unaccepted terms. Each must get its own message, and none may show before
  // the press.
  page.fill(changedTexts(kOwner, {{Field::ShopAddress, QString()},
                  {Field::Password, QStringLiteral("12345")},
                  {Field::Confirmation, QStringLiteral("1234")}}),
            false);
  QCOMPARE(page.fieldErrors(), QStringList(6));
  page.press();
  QCOMPARE(page.fieldErrors(), (QStringList{QString(), QString(), translated("please_enter_shop_address"), QString(),
                                            translated("password_min_length"), translated("passwords_do_not_match")}));
  QCOMPARE(page.screen->termsRow()->error(), translated("must_accept_terms"));
  QVERIFY(QTest::qWaitForWindowExposed(&page.navigator));
  QVERIFY(!saveScreenshot(&page.navigator, QStringLiteral("sign_up_") + language).isEmpty());
}

void SignUpScreenTest::shouldReadTheContactNumberLeftToRight_data() {
  // Both languages are written right to left, where a number with a blank in it could have its
  // groups swapped.
  QTest::addColumn<QString>("language");
  QTest::newRow("ar") << "ar";
  QTest::newRow("ur") << "ur";
}

void SignUpScreenTest::shouldReadTheContactNumberLeftToRight() {
  QFETCH(QString, language);
  QVERIFY(Localizer::instance().load(language));
  SignUpScreen screen{SignUpScreen::FlowFactory()};
  screen.resize(1000, 800);
  screen.show();
  QVERIFY(QTest::qWaitForWindowExposed(&screen));
  QVERIFY(screen.isRightToLeft());
  QLineEdit* contact = screen.field(Field::ContactNumber)->input();
  contact->setText(QStringLiteral("0300 0000000"));
  // Fills the e-mail for the screenshot alone; the checks below look at the contact number.
  screen.field(Field::Email)->input()->setText(QStringLiteral("owner@shop.test"));
  QVERIFY(!saveScreenshot(&screen, QStringLiteral("sign_up_number_") + language).isEmpty());

  // Read left to right, the start of the number is at its left end; reversed groups
  // ("0000000 0300") would put its end there.
  QCOMPARE(contact->cursorPositionAt(QPoint(1, contact->height() / 2)), 0);
  // Still at the page's reading start: the right edge.
  QVERIFY(contact->alignment() & Qt::AlignRight);
}
