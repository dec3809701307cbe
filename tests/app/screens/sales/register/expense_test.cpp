/*
 * Checks the shop expense from the typed amount to the request the backend receives. The first two
 * tests call ExpenseForm's functions directly; the others open an ExpenseDialog on the signed-in
 * owner's service, and two of them first tell the backend to delay or refuse the next post. They
 * then count or read the requests that arrived. init() resets the owner before each test, so
 * neither requests nor injected answers should carry over.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "private_user_folders.h"
#include "screens/sales/register/expense_dialog.h"
#include "screens/sales/register/expense_form.h"
#include "signed_in_owner.h"
#include "test_entries.h"
#include "ui/decorated_field.h"
#include "ui/kit_button.h"

using Json = nlohmann::ordered_json;
using Minor = std::optional<qint64>;

// The shop expense: its amount rule, the record it posts, and the dialog against the
// local backend, which must post an expense once however often save is pressed.
class ExpenseTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }

  void init() {
    // The request counts below start from zero only because of this reset.
    owner_.reset();
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldTakeOnlyAnAmountAboveZero_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Minor>("amount");
    QTest::newRow("empty") << QString() << Minor();
    // Zero is a readable number but no expense, so it gives no amount, just as letters do.
    QTest::newRow("zero") << QStringLiteral("0") << Minor();
    QTest::newRow("negative") << QStringLiteral("-5") << Minor();
    QTest::newRow("letters") << QStringLiteral("tea") << Minor();
    QTest::newRow("one minor unit") << QStringLiteral("0.01") << Minor(1);
    // Blanks and the group separator are dropped: 1,500.50 is 150050 minor units.
    QTest::newRow("grouped, in blanks") << QStringLiteral(" 1,500.50 ") << Minor(150050);
  }
  void shouldTakeOnlyAnAmountAboveZero() {
    QFETCH(QString, typed);
    QFETCH(Minor, amount);
    QCOMPARE(ExpenseForm::amountOf(typed), amount);
    // The two functions must agree: there is an error exactly when there is no amount, or the
    // dialog could refuse a good amount or send a missing one.
    QCOMPARE(ExpenseForm::amountError(typed).has_value(), !amount.has_value());
  }

  void shouldPassADescriptionOfBlanksAndSendItTrimmed() {
    // Only a truly empty description is refused. Blanks pass, and the record below trims its text
    // after that check.
    QVERIFY(ExpenseForm::descriptionError(QString()).has_value());
    QVERIFY(!ExpenseForm::descriptionError(QStringLiteral("   ")).has_value());
    // A fixed moment makes the record predictable: its last five digits, 12345, return in the
    // serial EXP-12345.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'767'225'612'345);
    const Json record = ExpenseForm::record(std::nullopt, QStringLiteral("  Tea  "), 150000, now);
    // ordered_json keeps the order of its keys and compares it too, so the fields must stay in
    // this order. The amount goes out in whole units: 150000 / 100 is 1500. The date is formatted
    // from the same moment, so the machine's time zone does not matter.
    QCOMPARE(record, (Json{{"user_id", nullptr},
                           {"name", "Shop Expense"},
                           {"contact_number", "N/A"},
                           {"serial", "EXP-12345"},
                           {"remarks", "Tea"},
                           {"type", "expense"},
                           {"amount", 1500},
                           {"date", now.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")).toStdString()},
                           {"products_json", "[]"}}));
    // Minor units survive the division: 1250 becomes 12.5.
    QCOMPARE(ExpenseForm::record(QStringLiteral("shop-1"), QStringLiteral("Bill"), 1250, now).at("amount"),
             Json(12.5));
  }

  // Save pressed twice while the first post waits for the backend sends one expense.
  void shouldPostTheExpenseOnceHoweverOftenSaveIsPressed() {
    // The delay of 600 ms holds the first post open while the lines below try to send another; it
    // applies to one request only.
    owner_.backend.inject({{"path", "/api/sales"}, {"delay_ms", 600}, {"times", 1}});
    ExpenseDialog dialog(*owner_.api);
    dialog.show();
    dialog.descriptionField()->setText(QStringLiteral("Courier"));
    dialog.amountField()->setText(QStringLiteral("350"));
    dialog.saveButton()->click();
    // Checked without waiting: the dialog has to be busy as soon as the click returns, or a quick
    // second press could get through.
    QVERIFY(dialog.isBusy());
    QVERIFY(!dialog.saveButton()->isEnabled());
    QVERIFY(!dialog.cancelButton()->isEnabled());
    dialog.saveButton()->click();
    // A disabled button ignores click(), so Return in the amount field tries a second way to save.
    QTest::keyClick(dialog.amountField(), Qt::Key_Return);
    // Closing is refused while the post is under way; otherwise the dialog would vanish before its
    // result is known.
    dialog.reject();
    QVERIFY(dialog.isVisible());
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(owner_.requestsTo("POST", QStringLiteral("/api/sales")), 1);
    // The recorded request holds its body as text, so it is parsed before its fields are compared.
    const Json posted = Json::parse(owner_.lastRequest("POST").at("body").get<std::string>());
    QCOMPARE(posted.at("remarks"), Json("Courier"));
    QCOMPARE(posted.at("amount"), Json(350));
  }

  void shouldStayOpenWhenTheBackendRefusesTheExpense() {
    // A single refusal with status 422, as for a record the backend finds invalid.
    owner_.backend.inject({{"path", "/api/sales"}, {"status", 422}, {"times", 1}});
    ExpenseDialog dialog(*owner_.api);
    dialog.show();
    dialog.descriptionField()->setText(QStringLiteral("Tea"));
    dialog.amountField()->setText(QStringLiteral("40"));
    dialog.saveButton()->click();
    QTRY_VERIFY(!dialog.isBusy());
    QVERIFY(dialog.isVisible());
    // Rejected is also a QDialog's result before it finishes, so together with the visible window
    // this shows that it was never accepted.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.saveButton()->isEnabled());
  }

  void shouldSendNothingWhileTheFormIsInvalid() {
    ExpenseDialog dialog(*owner_.api);
    dialog.show();
    // The description stays empty, so both fields are wrong and both messages must appear at once.
    dialog.amountField()->setText(QStringLiteral("0"));
    dialog.saveButton()->click();
    QVERIFY(!dialog.isBusy());
    QCOMPARE(dialog.descriptionBox()->error(), l10n::text("please_state_expense"));
    QCOMPARE(dialog.amountBox()->error(), l10n::text("enter_valid_amount"));
    // Gives a post sent by mistake time to arrive before the requests are counted.
    QTest::qWait(50);
    QCOMPARE(owner_.requestsTo("POST", QStringLiteral("/api/sales")), 0);
  }

 private:
  SignedInOwner owner_;
};

ZZ_TEST_ENTRY(expense_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  // Built after the application and destroyed before it, along with the owner it holds.
  ExpenseTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "expense_test.moc"
