/*
 * Checks the wording users get when signing in fails, and the dialog that shows it. The first two
 * tests are tables that run a code, with or without a server message, through AuthErrorMapper or
 * SignInMessages and compare the exact text. The others build ErrorDialog itself and look at its
 * label, its button and its appearance in both layout directions. The dialog tests need a
 * QApplication, and the look is installed once before the first test.
 */
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include "features/auth/auth_error_mapper.h"
#include "features/auth/sign_in_messages.h"
#include "features/widgets/error_dialog.h"
#include "screenshot.h"
#include "ui/look.h"
#include "test_entries.h"

namespace {

const QString kBadCredentials = QStringLiteral(
    "The email or password you entered is incorrect.\n\nIf you have forgotten your password, please click on "
    "'Forgot Password' below to reset it safely.");

// The code is joined on with + and not filled in with arg(), so a code that contains %1 stays as
// it is in the expected text.
QString unknownCodeMessage(const QString& code) {
  return QStringLiteral("Something went wrong. Please check your details and try again.\n(Error: ") + code +
         QLatin1Char(')');
}

}  // namespace

class AuthErrorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { Look::install(); }

  void shouldMapEveryCodeToItsTitleAndMessage_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // These four codes share one answer, so the user is not told whether the address or the
    // password was wrong.
    for (const char* code : {"user-not-found", "wrong-password", "invalid-credential", "invalid-email"}) {
      QTest::newRow(code) << code << "Invalid Credentials" << kBadCredentials;
    }
    QTest::newRow("user-disabled")
        << "user-disabled"
        << "Account Disabled"
        << "This account has been disabled by the system. Please contact Corvain Support for assistance.";
    QTest::newRow("too-many-requests")
        << "too-many-requests"
        << "Too Many Attempts"
        << "Access to this account is temporarily disabled due to many failed login attempts. Please reset your "
           "password or try again later.";
    QTest::newRow("network-request-failed") << "network-request-failed"
                                            << "Network Error"
                                            << "Please check your internet connection and try signing in again.";
    QTest::newRow("unknown") << "quota-exceeded"
                             << "Login Failed" << unknownCodeMessage("quota-exceeded");
    // Codes are compared with their case: "wrong-password" is known, while this spelling falls
    // through to the general message.
    QTest::newRow("case matters") << "Wrong-Password"
                                  << "Login Failed" << unknownCodeMessage("Wrong-Password");
    // An empty code still gets the general message, which then ends in "(Error: )".
    QTest::newRow("empty") << ""
                           << "Login Failed" << unknownCodeMessage("");
    // If the mapper put the code into a template and then filled in further arguments, the %1 and
    // %2 would be replaced; they must come through untouched.
    QTest::newRow("placeholder-like") << "%1-%2"
                                      << "Login Failed" << unknownCodeMessage("%1-%2");
  }
  void shouldMapEveryCodeToItsTitleAndMessage() {
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, message);
    // Every row passes the same server text, and no expected message contains it, so a mapper that
    // let it through would fail.
    const AuthErrorText text = AuthErrorMapper::map({code, QStringLiteral("Server text that users never see")});
    QCOMPARE(text.title, title);
    QCOMPARE(text.message, message);
  }

  void shouldWordAnUnreadableProfileByItsMessageNeverItsCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // A code without wording of its own shows the server's message as it came.
    QTest::newRow("the message") << "permission-denied" << "Missing or insufficient permissions."
                                 << "Missing or insufficient permissions.";
    // Here the code decides and the server's message is dropped in favour of fixed wording.
    QTest::newRow("known cause by its code")
        << "user-not-found" << "There is no user record corresponding to this identifier."
        << "🔍 Account Not Found!\nThere is no registered account matching this email address.";
    // With neither a known code nor a message, a general sentence is left to show.
    QTest::newRow("no message") << "unavailable" << "" << "Authentication runtime error.";
  }
  void shouldWordAnUnreadableProfileByItsMessageNeverItsCode() {
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    const AuthErrorText text = SignInMessages::of(SignInOutcome::profileUnavailable({code, message}));
    QCOMPARE(text.message, shown);
    // Guards against a code slipping into the text, as the mapper's general message would show it.
    QVERIFY2(!text.message.contains(code), qPrintable(text.message));
  }

  // The message holds markup characters and line breaks on purpose. Unescaped, the <b> tags would
  // vanish as formatting, and plain line breaks would collapse into spaces.
  void shouldShowTheMessageAsTextWithItsLineBreaks() {
    const QString message = QStringLiteral("First <b>line</b> & more\n\nThird line");
    ErrorDialog dialog(QStringLiteral("Title"), message);
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("errorMessage"));
    QVERIFY(label != nullptr);
    QTextDocument shown;
    // The label's text is read as HTML and turned back into plain text, so the comparison is with
    // what a reader sees and not with the markup used to get there.
    shown.setHtml(label->text());
    QCOMPARE(shown.toPlainText(), message);
  }

  void shouldOpenWithoutWaitingAndGoOnGotIt() {
    QWidget page;
    page.show();
    // The call has to return while the dialog is still open; if it waited for an answer, the lines
    // that press the button would not be reached.
    ErrorDialog::present(&page, QStringLiteral("Title"), QStringLiteral("Message"));
    // QPointer becomes null when the dialog is deleted, so the test can watch for that without
    // touching a dead object.
    const QPointer<ErrorDialog> dialog = qobject_cast<ErrorDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->closeButton()->text(), QStringLiteral("Got it"));
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    // Closing has to delete the dialog, not just hide it. The check is repeated for a while,
    // because the deletion may come only once the event loop runs.
    QTRY_VERIFY(dialog.isNull());
  }

  void shouldLookRightInBothDirections_data() {
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("en") << Qt::LeftToRight;
    QTest::newRow("ar") << Qt::RightToLeft;
  }
  void shouldLookRightInBothDirections() {
    QFETCH(Qt::LayoutDirection, direction);
    // The direction belongs to the whole application, so it is set before the dialog is built and
    // put back at the end for whatever runs next.
    QApplication::setLayoutDirection(direction);
    const AuthErrorText text = AuthErrorMapper::map({QStringLiteral("wrong-password"), {}});
    ErrorDialog dialog(text.title, text.message);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The row's tag goes into the name, giving error_dialog_en and error_dialog_ar, so that
    // neither picture overwrites the other.
    QVERIFY(!saveScreenshot(&dialog, QStringLiteral("error_dialog_") + QTest::currentDataTag()).isEmpty());
    QApplication::setLayoutDirection(Qt::LeftToRight);
  }
};

ZZ_TEST_MAIN(auth_error_test, AuthErrorTest)
#include "auth_error_test.moc"
