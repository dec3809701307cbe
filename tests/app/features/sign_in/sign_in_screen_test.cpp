/*
 * Tests the sign-in page without a backend: field messages, keyboard, password eye, language,
 * layout and footer links. The page is given factories that count how often a flow is asked for,
 * and a launcher that records the addresses it should open, so tests look at these instead of at
 * network traffic. init() puts the language, the launcher and the counter back before each test
 * and data row. Two tests use a SignInForm alone; the others place it in a SignInScreen, once
 * inside a Navigator.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "application_look.h"
#include "build_paths.h"
#include "core/app_config.h"
#include "core/navigator.h"
#include "features/auth/session/sign_in_flow.h"
#include "ui/busy_button.h"
#include "ui/text_field.h"
#include "features/auth/sign_in_footer.h"
#include "features/auth/sign_in_form.h"
#include "features/auth/sign_in_screen.h"
#include "features/widgets/error_dialog.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screenshot.h"
#include "test_harness.h"
#include "url_launcher/url_launcher.h"
#include "widgets/language_selector_dropdown.h"
#include "error_dialog_catcher.h"
#include "test_entries.h"
#include "translated_text.h"

namespace {

// The system's link handling, answering as the test says and keeping what it was given.
class RecordingLauncher : public plugins::UrlLauncher {
 public:
  // The answer openUrl() gives; a test sets it to false before the press to play a system that
  // cannot open links.
  bool accepts = true;
  QList<QUrl> opened;

  bool openUrl(const QUrl& url) override {
    // Recorded before answering, so a refused address is kept too.
    opened.append(url);
    return accepts;
  }
  bool openFile(const QString& /*path*/) override { return false; }
};



}  // namespace

class SignInScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
  }

  // One object serves the whole class, so a refusing launcher, an old address or the Arabic texts
  // of one test would otherwise reach the next.
  void init() {
    TestHarness::resetGlobalState();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    launcher_->accepts = true;
    launcher_->opened.clear();
    flowsMade_ = 0;
  }

  void shouldShowOnlyTheMessagesOfEmptyFieldsAndSendNothing_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("emailMessage");
    QTest::addColumn<bool>("passwordMessage");
    // The two flags tell which fields must be marked. No row fills both fields, so a press is
    // stopped by validation in each of them.
    QTest::newRow("both empty") << "" << "" << true << true;
    QTest::newRow("no password") << "owner@shop.test" << "" << false << true;
    QTest::newRow("no e-mail") << "" << "secret" << true << false;
  }

  void shouldShowOnlyTheMessagesOfEmptyFieldsAndSendNothing() {
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, emailMessage);
    QFETCH(bool, passwordMessage);
    SignInScreen screen(countingFactory(), launcher_.get());
    screen.show();
    SignInForm* form = screen.form();
    QTest::keyClicks(form->emailField()->input(), email);
    QTest::keyClicks(form->passwordField()->input(), password);
    // Fields are not judged while the user types; messages come with the press.
    QVERIFY(form->emailField()->error().isEmpty());

    QTest::mouseClick(form->signInButton(), Qt::LeftButton);
    // In the "no password" row the e-mail is filled, so its message must be empty while the
    // password shows "enter_your_password".
    QCOMPARE(form->emailField()->error(), emailMessage ? translated("enter_your_email") : QString());
    QCOMPARE(form->passwordField()->error(), passwordMessage ? translated("enter_your_password") : QString());
    // Validation stops the press before the factory is asked for a flow, so nothing could have
    // been sent.
    QCOMPARE(flowsMade_, 0);
    QVERIFY(!screen.isSigningIn());
    QCOMPARE(form->email(), email);
    QCOMPARE(form->password(), password);
  }

  void shouldClearAMessageOnlyAtTheNextPress() {
    SignInScreen screen(countingFactory(), launcher_.get());
    screen.show();
    SignInForm* form = screen.form();
    QTest::mouseClick(form->signInButton(), Qt::LeftButton);
    QTest::keyClicks(form->emailField()->input(), QStringLiteral("owner@shop.test"));
    // The e-mail is filled now, yet its message stays, because typing does not validate again.
    QCOMPARE(form->emailField()->error(), translated("enter_your_email"));
    QTest::mouseClick(form->signInButton(), Qt::LeftButton);
    // The second press checks both fields afresh: the e-mail passes and loses its message, the
    // still empty password keeps its own.
    QVERIFY(form->emailField()->error().isEmpty());
    QCOMPARE(form->passwordField()->error(), translated("enter_your_password"));
  }

  void shouldSignInOnEnterFromEitherField_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("inPassword");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("requests");
    // Covers both fields and both enter keys. The last column is the number of sign-in requests
    // expected: 0 when the empty e-mail stops the form. Keys travel as int and are cast back when
    // pressed.
    QTest::newRow("return in the e-mail") << "owner@shop.test" << false << int(Qt::Key_Return) << 1;
    QTest::newRow("keypad enter in the password") << "owner@shop.test" << true << int(Qt::Key_Enter) << 1;
    QTest::newRow("an empty e-mail is only marked") << "" << true << int(Qt::Key_Return) << 0;
  }

  void shouldSignInOnEnterFromEitherField() {
    QFETCH(QString, email);
    QFETCH(bool, inPassword);
    QFETCH(int, key);
    QFETCH(int, requests);
    SignInForm form;
    // Listens to the form's own signal, so this test needs neither a page nor a flow.
    QSignalSpy requested(&form, &SignInForm::signInRequested);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Nothing typed yet: the e-mail is the first empty field.
    QTRY_COMPARE(QApplication::focusWidget(), form.emailField()->input());
    QTest::keyClicks(form.emailField()->input(), email);
    QTest::keyClicks(form.passwordField()->input(), QStringLiteral("secret"));

    QTest::keyClick(inPassword ? form.passwordField()->input() : form.emailField()->input(),
                    static_cast<Qt::Key>(key));

    // No waiting is needed: the key press is delivered directly, and the signal has been emitted
    // by the time keyClick() returns.
    QCOMPARE(requested.count(), requests);
    QCOMPARE(form.emailField()->error(), email.isEmpty() ? translated("enter_your_email") : QString());
  }

  void shouldFocusThePasswordWhenTheEmailIsKept() {
    SignInForm form;
    // Set before the form is shown, because the form then gives the focus to its first empty
    // field, which is now the password.
    form.emailField()->input()->setText(QStringLiteral("owner@shop.test"));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(QApplication::focusWidget(), form.passwordField()->input());
  }

  void shouldShowThePasswordOnlyWhileTheEyeIsOpen() {
    SignInScreen screen(countingFactory(), launcher_.get());
    SignInForm* form = screen.form();
    QLineEdit* input = form->passwordField()->input();
    QVERIFY(form->isPasswordHidden());
    QCOMPARE(input->echoMode(), QLineEdit::Password);
    // click() works on a widget that was never shown, so this test opens no window.
    form->passwordField()->visibilityToggle()->click();
    QVERIFY(!form->isPasswordHidden());
    QCOMPARE(input->echoMode(), QLineEdit::Normal);
    form->passwordField()->visibilityToggle()->click();
    QCOMPARE(input->echoMode(), QLineEdit::Password);
  }

  void shouldFollowALanguageChangeAndKeepTheTypedValues() {
    SignInScreen screen(countingFactory(), launcher_.get());
    screen.show();
    SignInForm* form = screen.form();
    QTest::keyClicks(form->emailField()->input(), QStringLiteral("owner@shop.test"));
    // With the password empty, this press leaves a message on the field, which the language change
    // below has to translate.
    QTest::mouseClick(form->signInButton(), Qt::LeftButton);

    QVERIFY(Localizer::instance().load(QStringLiteral("ar")));
    QCOMPARE(screen.layoutDirection(), Qt::RightToLeft);
    QCOMPARE(form->signInButton()->text(), translated("sign_in"));
    QCOMPARE(form->forgotPasswordButton()->text(), translated("forgot_password_q"));
    // translated() answers in the language now loaded, so the same expectation asks for Arabic
    // here and for English after the switch back. The message must follow the language without
    // another press.
    QCOMPARE(form->passwordField()->error(), translated("enter_your_password"));
    // A language change must replace the page's own texts but not what the user typed.
    QCOMPARE(form->email(), QStringLiteral("owner@shop.test"));
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QCOMPARE(screen.layoutDirection(), Qt::LeftToRight);
    QCOMPARE(form->passwordField()->error(), translated("enter_your_password"));
  }

  void shouldKeepTheLanguageChoiceInTheTopRightCorner_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  void shouldKeepTheLanguageChoiceInTheTopRightCorner() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    SignInScreen screen(countingFactory(), launcher_.get());
    screen.resize(1000, 800);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    const QRect selector = screen.languageSelector()->geometry();
    // The selector stays on the right in Arabic too, where the rest of the page is mirrored. At a
    // width of 1000 its right edge must lie beyond 960.
    QVERIFY2(selector.right() > screen.width() - 40, qPrintable(QString::number(selector.right())));
    QVERIFY(selector.top() < 40);
    // As narrow as its content, not stretched across the top.
    QVERIFY(selector.width() < screen.width() / 2);
    QVERIFY(screen.form()->width() <= SignInForm::kMaxWidth);
  }

  void shouldOpenTheSignUpRouteInPlaceOfThisPage() {
    // On the heap, because the navigator takes the page over. The pointer is not used after the
    // click, as the page may be deleted when the sign-up page replaces it.
    auto* screen = new SignInScreen(countingFactory(), launcher_.get());
    Navigator navigator(screen, {{QStringLiteral("/sign-up"), [] {
                                    auto* page = new QWidget;
                                    page->setObjectName(QStringLiteral("signUpPage"));
                                    return page;
                                  }}});
    QTest::mouseClick(screen->form()->signUpButton(), Qt::LeftButton);
    // Still 1, so sign-up replaced this page instead of being stacked on it.
    QCOMPARE(navigator.depth(), 1);
    QCOMPARE(navigator.top()->objectName(), QStringLiteral("signUpPage"));
  }

  void shouldOpenTheMakersWebSite() {
    SignInScreen screen(countingFactory(), launcher_.get());
    QTest::mouseClick(screen.footer()->websiteButton(), Qt::LeftButton);
    // Comparing the whole list also proves that one click opened one address.
    QCOMPARE(launcher_->opened, QList<QUrl>{AppConfig::makerWebsite()});
  }

  void shouldOnlyLogASiteTheSystemCannotOpen() {
    launcher_->accepts = false;
    SignInScreen screen(countingFactory(), launcher_.get());
    // Has to be announced before the click. QTest then keeps the warning out of the output and
    // fails the test if it does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("web site could not be opened")));
    QTest::mouseClick(screen.footer()->websiteButton(), Qt::LeftButton);
    // Unlike the support chat, a web site that cannot be opened brings up no dialog.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void shouldOpenTheSupportChatOfTheFirstNumber() {
    SignInScreen screen(countingFactory(), launcher_.get());
    // The number is wrapped to read left to right, so that its digits keep their order on a
    // right-to-left page.
    QCOMPARE(screen.footer()->whatsAppButton()->text(), l10n::leftToRight(AppConfig::supportWhatsAppLocal()));
    QTest::mouseClick(screen.footer()->whatsAppButton(), Qt::LeftButton);
    QCOMPARE(launcher_->opened.size(), 1);
    // The chat address takes bare digits: "+92 300 1234567" would become "923001234567" and the
    // path "/923001234567".
    const QString digits = AppConfig::supportWhatsApp1().remove(QRegularExpression(QStringLiteral("\\D")));
    QCOMPARE(launcher_->opened.first().host(), QStringLiteral("wa.me"));
    QCOMPARE(launcher_->opened.first().path(), QLatin1Char('/') + digits);
  }

  void shouldExplainASupportChatThatCannotBeOpened() {
    launcher_->accepts = false;
    SignInScreen screen(countingFactory(), launcher_.get());
    screen.show();
    QTest::mouseClick(screen.footer()->whatsAppButton(), Qt::LeftButton);
    ErrorDialogCatcher dialog;
    // Polled, because the dialog need not be up as soon as the click returns.
    QTRY_VERIFY(dialog.caught());
    QCOMPARE(dialog.title, QStringLiteral("Error"));
    QVERIFY2(dialog.message.contains(QStringLiteral("Could not safely redirect user to WhatsApp portals.")),
             qPrintable(dialog.message));
  }

  void shouldLookRightInEachReadingDirection_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }

  // A laptop's usual window: the whole page, support box included, without scrolling.
  void shouldFitAWindowOf1280By720_data() {
    QTest::addColumn<QString>("language");
    // English is written left to right and Urdu right to left, so the page has to fit with either
    // script.
    QTest::newRow("en") << "en";
    QTest::newRow("ur") << "ur";
  }

  void shouldFitAWindowOf1280By720() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    SignInScreen screen(countingFactory(), launcher_.get());
    screen.resize(1280, 720);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Saved before the checks, so there is a picture to look at when one of them fails.
    QVERIFY(!saveScreenshot(&screen, QStringLiteral("sign_in_1280x720_") + language).isEmpty());

    const auto* scroll = screen.findChild<QScrollArea*>(QStringLiteral("signInScroll"));
    QVERIFY(scroll);
    // The maximum is how far the content can be scrolled: content 750 high in a view of 720 would
    // give 30, and 0 means that it fits.
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    const QWidget* support = screen.findChild<QWidget*>(QStringLiteral("supportBox"));
    QVERIFY(support->isVisible());
    // A widget's own position is relative to its parent, so the corner is first mapped to the
    // page. The whole box must then lie within 1280 by 720.
    QVERIFY(screen.rect().contains(QRect(support->mapTo(&screen, QPoint(0, 0)), support->size())));
  }

  void shouldLookRightInEachReadingDirection() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    SignInScreen screen(countingFactory(), launcher_.get());
    screen.resize(1100, 860);
    screen.show();
    // Filling just the password makes the press mark the empty e-mail, so the picture shows a
    // message as well, and no flow is asked for.
    QTest::keyClicks(screen.form()->passwordField()->input(), QStringLiteral("secret"));
    QTest::mouseClick(screen.form()->signInButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // Whether it looks right is for a person to judge from the picture; the test itself checks
    // that one was saved.
    QVERIFY(!saveScreenshot(&screen, QStringLiteral("sign_in_") + language).isEmpty());
  }

 private:
  // Both factories raise the same counter and return null. That works because no test here presses
  // sign-in with both fields filled; one that did would hand the page a null flow.
  SignInScreen::Flows countingFactory() {
    return {[this]() -> std::unique_ptr<SignInFlow> {
              ++flowsMade_;
              return nullptr;
            },
            [this]() -> std::unique_ptr<PasswordResetFlow> {
              ++flowsMade_;
              return nullptr;
            }};
  }

  // Pages get the bare pointer; as a member, the launcher outlives the pages that tests create on
  // the stack.
  std::shared_ptr<RecordingLauncher> launcher_ = std::make_shared<RecordingLauncher>();
  int flowsMade_ = 0;
};

ZZ_TEST_MAIN(sign_in_screen_test, SignInScreenTest)
#include "sign_in_screen_test.moc"
