/*
 * Drives the sign-in page and its forgotten-password dialog against a running shop backend,
 * checking both what the user sees and what the backend received. Before each test the fixture is
 * reset and a Navigator is shown with the sign-in page on top and a bare home page behind "/home".
 * Tests type and click through QTest, then let the event loop run until a dialog, a page change or
 * a backend record appears. The entry point at the end sets up the application and its assets
 * before the fixture and the tests that borrow it.
 */
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include <qcoro/qcorotask.h>

#include "build_paths.h"
#include "private_user_folders.h"
#include "core/navigator.h"
#include "features/auth/forgot_password_dialog.h"
#include "firebase_auth/firebase_auth.h"
#include "ui/busy_button.h"
#include "ui/text_field.h"
#include "features/auth/sign_in_form.h"
#include "features/auth/sign_in_screen.h"
#include "ui/floating_message.h"
#include "features/widgets/error_dialog.h"
#include "l10n/localizer.h"
#include "screenshot.h"
#include "platform/settings_store.h"
#include "shop_fixture.h"
#include "ui/look.h"
#include "utils/global_zoom_wrapper.h"
#include "error_dialog_catcher.h"
#include "test_entries.h"
#include "translated_text.h"

namespace {

const QString kOwnerEmail = QStringLiteral("owner@demo-optics.test");
const QString kOwnerPassword = QStringLiteral("demo-owner-pass");
const QString kHomePage = QStringLiteral("homePage");



// The e-mails of one kind the backend sent.
QStringList oobEmails(const nlohmann::ordered_json& codes, const std::string& requestType) {
  QStringList emails;
  for (const auto& code : codes) {
    // An entry without a "requestType" reads as an empty string, so it is left out instead of
    // throwing.
    if (code.value("requestType", std::string()) == requestType) {
      emails.append(QString::fromStdString(code.value("email", std::string())));
    }
  }
  return emails;
}

}  // namespace

class SignInBackendTest : public QObject {
  Q_OBJECT

 public:
  explicit SignInBackendTest(ShopFixture& fixture) : fixture_(fixture) {}

 private slots:
  // Runs before the first _data function, so translated() already finds the English texts when the
  // rows are built.
  void initTestCase() { QVERIFY(Localizer::instance().load(QStringLiteral("en"))); }

  void init() {
    fixture_.reset();
    // The page gets two factories, one for sign-in flows and one for password resets, and no
    // launcher, since no test in this class follows a link.
    auto* screen = new SignInScreen({[this] { return fixture_.makeSignInFlow(); },
                                     [this] { return std::make_unique<PasswordResetFlow>(*fixture_.auth); }},
                                    nullptr);
    // The navigator takes the page over: destroying it deletes the page too. The home page is a
    // plain widget that tests recognise by its object name.
    navigator_ = std::make_unique<Navigator>(screen, Navigator::RouteTable{{QStringLiteral("/home"), [] {
                                                        auto* page = new QWidget;
                                                        page->setObjectName(kHomePage);
                                                        return page;
                                                      }}});
    screen_ = screen;
    navigator_->resize(1000, 800);
    navigator_->show();
    QVERIFY(QTest::qWaitForWindowExposed(navigator_.get()));
  }

  // Runs after each test and data row, also after a failed one. A test may already have reset the
  // navigator itself; resetting it again does nothing.
  void cleanup() { navigator_.reset(); }

  void shouldDoNothingWhenResetIsPressedWithAnEmptyField() {
    ForgotPasswordDialog* dialog = openForgotPasswordDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Three blanks must count as an empty address, so the press may neither close the dialog nor
    // send anything.
    QTest::keyClicks(dialog->emailField()->input(), QStringLiteral("   "));
    QTest::mouseClick(dialog->resetButton(), Qt::LeftButton);
    // The state checked below already holds before the press, so polling would pass at once. The
    // fixed wait gives an unwanted request or a closing dialog time to show up.
    QTest::qWait(200);
    QVERIFY(dialog->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    QVERIFY(fixture_.oobCodes().empty());
  }

  void shouldSendTheResetEmailAndConfirmIt() {
    // Guarded, because a successful reset may delete the dialog; the check after the confirmation
    // accepts a deleted dialog as well as a hidden one.
    QPointer<ForgotPasswordDialog> dialog = openForgotPasswordDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The address is the field to type first.
    QTRY_COMPARE(QApplication::focusWidget(), dialog->emailField()->input());
    // The blanks around the address must be gone by the time it is sent: the backend's record is
    // compared with the bare address at the end.
    QTest::keyClicks(dialog->emailField()->input(), QStringLiteral("  ") + kOwnerEmail + QStringLiteral(" "));
    QVERIFY(!saveScreenshot(dialog, QStringLiteral("forgot_password_dialog")).isEmpty());
    ErrorDialogCatcher confirmation;
    QTest::keyClick(dialog->emailField()->input(), Qt::Key_Return);
    QTRY_VERIFY(confirmation.caught());
    QCOMPARE(confirmation.title, translated("reset_sent"));
    QVERIFY2(confirmation.message.contains(kOwnerEmail), qPrintable(confirmation.message));
    QVERIFY(!dialog || !dialog->isVisible());
    QCOMPARE(oobEmails(fixture_.oobCodes(), "PASSWORD_RESET"), QStringList{kOwnerEmail});
  }

  void shouldStayOpenWithTheReasonWhenTheResetFails() {
    ForgotPasswordDialog* dialog = openForgotPasswordDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // No account has this address, so the backend refuses the reset and the failure path runs.
    QTest::keyClicks(dialog->emailField()->input(), QStringLiteral("nobody@shop.test"));
    ErrorDialogCatcher failure;
    QTest::mouseClick(dialog->resetButton(), Qt::LeftButton);
    QTRY_VERIFY(failure.caught());
    QCOMPARE(failure.title, translated("error"));
    // The SDK's sentence, never the server's code "EMAIL_NOT_FOUND".
    QVERIFY2(failure.message.contains(QStringLiteral(
                 "There is no user record corresponding to this identifier. The user may have been deleted.")),
             qPrintable(failure.message));
    QVERIFY2(!failure.message.contains(QStringLiteral("EMAIL_NOT_FOUND")), qPrintable(failure.message));
    // After a failure the user can correct the address and try again: the dialog is still open,
    // its button works and the typed text is kept.
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->resetButton()->isEnabled());
    QCOMPARE(dialog->emailField()->text(), QStringLiteral("nobody@shop.test"));
    QVERIFY(fixture_.oobCodes().empty());
  }

  void shouldLetTheDialogCloseWhileTheEmailIsOnItsWay() {
    // The click on "cancel" comes before the event loop could take the answer in.
    QPointer<ForgotPasswordDialog> dialog = openForgotPasswordDialog();
    QVERIFY(dialog != nullptr);
    QTest::keyClicks(dialog->emailField()->input(), kOwnerEmail);
    QTest::mouseClick(dialog->resetButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    // Polled, because the dialog may be deleted only once the event loop runs again.
    QTRY_VERIFY(dialog.isNull());
    // Closing the dialog does not call the request back, so the e-mail still arrives at the
    // backend, perhaps after the dialog is gone.
    QTRY_COMPARE(oobEmails(fixture_.oobCodes(), "PASSWORD_RESET"), QStringList{kOwnerEmail});
    // Leaves time for a late confirmation, which must not pop up for a dialog the user has already
    // closed.
    QTest::qWait(100);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  void shouldExplainAFailedSignInAndKeepTheForm_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // The title is compared whole but the message only has to contain its column. The last row
    // uses that: it names just the address expected somewhere in the translated sentence.
    QTest::newRow("staff, wrong password") << ShopFixture::kStaffEmail << "not-the-one" << translated("sign_in_blocked")
                                           << "Password Mismatch!";
    QTest::newRow("owner, wrong password") << kOwnerEmail << "not-the-one" << "Invalid Credentials"
                                           << "The email or password you entered is incorrect.";
    QTest::newRow("owner, e-mail not verified") << "unverified@shop.test" << ShopFixture::kOwnerPassword
                                                << translated("email_not_verified") << "unverified@shop.test";
  }

  void shouldExplainAFailedSignInAndKeepTheForm() {
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, title);
    QFETCH(QString, message);
    // Made for each row, though only the last one signs in with it. The false leaves its e-mail
    // unverified.
    fixture_.signUpOwner(QStringLiteral("unverified@shop.test"), false);
    SignInForm* form = screen_->form();
    QTest::keyClicks(form->emailField()->input(), email);
    QTest::keyClicks(form->passwordField()->input(), password);
    ErrorDialogCatcher dialog;
    QTest::mouseClick(form->signInButton(), Qt::LeftButton);
    QTRY_VERIFY(dialog.caught());
    QCOMPARE(dialog.title, title);
    QVERIFY2(dialog.message.contains(message), qPrintable(dialog.message));

    // The attempt may end a little after its dialog is caught, so this is polled before the button
    // and the form are checked.
    QTRY_VERIFY(!screen_->isSigningIn());
    QVERIFY(form->signInButton()->isEnabled());
    QCOMPARE(navigator_->top(), screen_.data());
    QCOMPARE(form->email(), email);
    QCOMPARE(form->password(), password);
  }

  void shouldAskAnUnverifiedOwnerToVerifyWithANewEmail() {
    fixture_.signUpOwner(QStringLiteral("unverified@shop.test"), false);
    signInWith(QStringLiteral("unverified@shop.test"), QString::fromLatin1(ShopFixture::kOwnerPassword));
    // The catcher can follow the click, because the answer is taken in only when QTRY_VERIFY runs
    // the event loop.
    ErrorDialogCatcher dialog;
    QTRY_VERIFY(dialog.caught());
    QCOMPARE(oobEmails(fixture_.oobCodes(), "VERIFY_EMAIL"), QStringList{QStringLiteral("unverified@shop.test")});
  }

  void shouldOpenHomeWithAMessageOnceSignedIn_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("staff") << ShopFixture::kStaffEmail << ShopFixture::kStaffPassword
                           << translated("staff_authenticated_success");
    QTest::newRow("owner") << kOwnerEmail << kOwnerPassword << translated("owner_logged_in_success");
  }

  void shouldOpenHomeWithAMessageOnceSignedIn() {
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, message);
    // Blanks around either value are not part of it.
    signInWith(QStringLiteral(" ") + email + QStringLiteral("  "), QStringLiteral(" ") + password);
    QTRY_COMPARE(navigator_->top()->objectName(), kHomePage);
    // A depth of 1 means home took the place of the sign-in page instead of being stacked on top
    // of it.
    QCOMPARE(navigator_->depth(), 1);
    // Searched for under the navigator, as the sign-in page is no longer on top by now.
    const auto* toast = navigator_->findChild<FloatingMessage*>();
    QVERIFY(toast != nullptr);
    QCOMPARE(toast->text(), message);
    QVERIFY(toast->isVisible());
    // The row's tag is part of the name, so the staff and owner pictures do not overwrite each
    // other.
    QVERIFY(!saveScreenshot(navigator_.get(), QStringLiteral("sign_in_home_message_") + QTest::currentDataTag())
                 .isEmpty());
  }

  void shouldFinishTheAttemptQuietlyWhenThePageIsGone() {
    // Holds the login answer back for 300 ms, long enough to destroy the page in the middle of the
    // attempt.
    fixture_.backend.inject({{"path", "/api/users/login"}, {"delay_ms", 300}});
    signInWith(QString::fromLatin1(ShopFixture::kStaffEmail), QString::fromLatin1(ShopFixture::kStaffPassword));
    // Without this check the test would also pass if no attempt had started.
    QVERIFY(SignInFlow::isRunning());
    navigator_.reset();
    QVERIFY(screen_.isNull());
    // The attempt outlives the page that began it and must reach its end without that page and
    // without opening a dialog.
    QTRY_VERIFY(!SignInFlow::isRunning());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  void shouldShowTheButtonBusyUntilTheAttemptEnds() {
    fixture_.backend.inject({{"path", "/api/users/login"}, {"delay_ms", 800}});
    // A wrong password ends the attempt in a dialog instead of a page change, so the button still
    // exists for the checks after it.
    signInWith(QString::fromLatin1(ShopFixture::kStaffEmail), QStringLiteral("not-the-one"));
    BusyButton* button = screen_->form()->signInButton();
    QVERIFY(screen_->isSigningIn());
    QVERIFY(button->isBusy());
    QVERIFY(!button->isEnabled());
    // A second press while busy starts nothing.
    button->click();
    ErrorDialogCatcher dialog;
    QTRY_VERIFY(dialog.caught());
    QTRY_VERIFY(!button->isBusy());
    QVERIFY(button->isEnabled());
    // The wrong password accounts for one request; a second one would mean that the click on the
    // busy button got through.
    QCOMPARE(fixture_.requestsTo("POST", QStringLiteral("/api/users/login")).size(), std::size_t{1});
  }

  // Zoomed in and out, the page must still be the whole page and take the keyboard: the
  // level is saved, so a page that stopped working at a level would open broken again.
  void shouldSignInByKeyboardAfterZoomingInAndOut() {
    // Closes the window from init() first, so that it cannot compete for the keyboard focus this
    // test depends on.
    navigator_.reset();
    auto* screen = new SignInScreen({[this] { return fixture_.makeSignInFlow(); },
                                     [this] { return std::make_unique<PasswordResetFlow>(*fixture_.auth); }},
                                    nullptr);
    auto* navigator = new Navigator(screen, {{QStringLiteral("/home"), [] {
                                               auto* page = new QWidget;
                                               page->setObjectName(kHomePage);
                                               return page;
                                             }}});
    GlobalZoomWrapper frame(navigator, SettingsStore::instance());
    frame.resize(1000, 800);
    frame.show();
    // Being exposed is not enough here: shortcuts and focusWidget() need the active window.
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    SignInForm* form = screen->form();
    // Taken before zooming, as the width that both directions are measured against.
    const int naturalWidth = form->width();

    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(&frame, Qt::Key_Equal, Qt::ControlModifier);
    }
    QCOMPARE(frame.zoomLevel().value(), 0.95);
    QTRY_VERIFY(form->width() > naturalWidth);
    for (int i = 0; i < 7; ++i) {
      QTest::keyClick(&frame, Qt::Key_Minus, Qt::ControlModifier);
    }
    // Seven presses lead from 0.95 to 0.6, which is 0.05 a press; with the same step, the four
    // presses up started at 0.75. QCOMPARE allows for the rounding that repeated steps leave in a
    // double.
    QCOMPARE(frame.zoomLevel().value(), 0.6);
    QTRY_VERIFY(form->width() < naturalWidth);
    QTest::qWait(50);
    QVERIFY(!saveScreenshot(&frame, QStringLiteral("sign_in_keyboard_zoomed")).isEmpty());

    // Focus is set by hand just this once. From here keys go to whatever has the focus, so a
    // broken tab order or a lost focus makes the test fail.
    form->emailField()->input()->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(ShopFixture::kStaffEmail));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->passwordField()->input());
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(ShopFixture::kStaffPassword));
    // Up to five tab stops may lie between the password and the button, so another control there
    // does not break the test. If the button is not reached, the loop ends and the next check
    // fails.
    for (int i = 0; i < 5 && QApplication::focusWidget() != form->signInButton(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), form->signInButton());
    QTest::keyClick(form->signInButton(), Qt::Key_Space);
    QTRY_COMPARE(navigator->top()->objectName(), kHomePage);
  }

 private:
  // Gives null when the click opened no dialog, so callers check the result first. The click does
  // not wait for the dialog to close.
  ForgotPasswordDialog* openForgotPasswordDialog() {
    QTest::mouseClick(screen_->form()->forgotPasswordButton(), Qt::LeftButton);
    return screen_->findChild<ForgotPasswordDialog*>();
  }

  // Returns right after the press, before any answer is in, so callers poll for the outcome. The
  // fields are typed into, not cleared first.
  void signInWith(const QString& email, const QString& password) {
    SignInForm* form = screen_->form();
    QTest::keyClicks(form->emailField()->input(), email);
    QTest::keyClicks(form->passwordField()->input(), password);
    QTest::mouseClick(form->signInButton(), Qt::LeftButton);
  }

  ShopFixture& fixture_;
  std::unique_ptr<Navigator> navigator_;
  // Turns null by itself when the navigator deletes the page, which lets a test check that the
  // page is gone.
  QPointer<SignInScreen> screen_;
};

// The private folders come first, before anything can open the user's own. Asset paths are set
// before initTestCase() loads a language, and the fixture is declared before the test object that
// refers to it, so it is destroyed after it.
ZZ_TEST_ENTRY(sign_in_backend_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
  QDir::setSearchPaths(QStringLiteral("assets"), {build_paths::sourceAssetsDir()});
  Look::install();
  ShopFixture fixture;
  SignInBackendTest test(fixture);
  return QTest::qExec(&test, argc, argv);
}

#include "sign_in_backend_test.moc"
