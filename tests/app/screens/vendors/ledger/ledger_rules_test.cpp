// The ledger's rules without widgets: the balance it keeps in minor units as entries come
// and go, how it reads an entry, its money and date texts, and the proposed bill numbers.

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <ctime>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "l10n/left_to_right.h"
#include "screens/vendors/ledger/ledger_balance.h"
#include "screens/vendors/ledger/ledger_line.h"
#include "screens/vendors/ledger/ledger_texts.h"
#include "screens/vendors/ledger/ledger_tracking_id.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// The steps in order: ["+", entry] or ["-", entry].
Json ledgerSteps(std::initializer_list<std::pair<const char*, Json>> moves) {
  // Built as explicit arrays, because nlohmann reads a brace list of pairs that begin with a text
  // as an object, which would be keyed by "+" and "-" and no longer be a list of steps.
  Json list = Json::array();
  for (const auto& [sign, body] : moves) {
    list.push_back(Json::array({sign, body}));
  }
  return list;
}

// The amount is a Json, so that a row can give it as a number or as a text such as "20.5".
Json ledgerEntry(const char* type, Json amount) { return {{"id", "e"}, {"transaction_type", type}, {"amount", amount}}; }

}  // namespace

// Each rule has a table of rows and a slot that runs one row, apart from the bill numbers, which
// are drawn in a loop. The slots share nothing but the time zone set at the start.
class LedgerRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Qt reads the zone from TZ at each conversion.
    qputenv("TZ", "Asia/Karachi");
    // Has the C library take over the new TZ as well. Karachi is five hours ahead of UTC, which
    // the expected times below rely on.
    tzset();
  }

  // Each step: ["+", entry] adds the entry, ["-", entry] deletes it again.
  void shouldMoveTheBalanceInMinorUnits_data() {
    QTest::addColumn<Json>("vendor");
    QTest::addColumn<Json>("steps");
    QTest::addColumn<qint64>("balance");
    // Held as an int, which QCOMPARE can print without the enum being registered with Qt.
    QTest::addColumn<int>("status");
    const Json five = {{"current_balance", 500}};
    const Json pay200 = ledgerEntry("Payment", 200);
    QTest::newRow("as the vendor came") << five << Json::array() << qint64(50000) << int(LedgerBalance::Status::Payable);
    // 500.00 is 50000 minor units, and 50000 - 20000 leaves 30000.
    QTest::newRow("a payment of 200") << five << ledgerSteps({{"+", pay200}}) << qint64(30000)
                                      << int(LedgerBalance::Status::Payable);
    QTest::newRow("that payment deleted") << five << ledgerSteps({{"+", pay200}, {"-", pay200}})
                                          << qint64(50000) << int(LedgerBalance::Status::Payable);
    // Paying more than is owed takes the balance below zero, 50000 - 60000 = -10000, and that is
    // what the status Advance stands for.
    QTest::newRow("a payment of 600: an advance")
        << five << ledgerSteps({{"+", ledgerEntry("Payment", 600)}}) << qint64(-10000) << int(LedgerBalance::Status::Advance);
    // In minor units 10 + 20 - 30 is exactly 0. Sums of doubles would leave a tiny remainder, and
    // the status would not be Clear.
    QTest::newRow("0.10 and 0.20 billed, 0.30 paid: clear")
        << Json{{"current_balance", 0}}
        << ledgerSteps({{"+", ledgerEntry("Purchase", 0.1)}, {"+", ledgerEntry("Purchase", 0.2)},
                                    {"+", ledgerEntry("Payment", 0.3)}})
        << qint64(0) << int(LedgerBalance::Status::Clear);
    // Balance and amount may come as texts. Deleting a bill takes it off again: 12050 - 2050 =
    // 10000.
    QTest::newRow("a bill deleted") << Json{{"current_balance", "120.50"}}
                                    << ledgerSteps({{"-", ledgerEntry("Purchase", "20.5")}}) << qint64(10000)
                                    << int(LedgerBalance::Status::Payable);
    // The type is matched by exact case, so "purchase" counts as a payment: 1000 - 1000 = 0, where
    // a bill would give 2000.
    QTest::newRow("any other type pays") << Json{{"current_balance", 10}}
                                         << ledgerSteps({{"+", ledgerEntry("purchase", 10)}}) << qint64(0)
                                         << int(LedgerBalance::Status::Clear);
    QTest::newRow("no balance") << Json::object() << Json::array() << qint64(0) << int(LedgerBalance::Status::Clear);
    // A balance that is missing or cannot be read as a number counts as 0, and the ledger still
    // opens.
    QTest::newRow("an unreadable balance") << Json{{"current_balance", "lots"}} << Json::array()
                                           << qint64(0) << int(LedgerBalance::Status::Clear);
  }

  void shouldMoveTheBalanceInMinorUnits() {
    QFETCH(Json, vendor);
    QFETCH(Json, steps);
    QFETCH(qint64, balance);
    QFETCH(int, status);
    LedgerBalance kept = LedgerBalance::ofVendor(vendor);
    for (const Json& step : steps) {
      // Every sign other than "+" is taken as a deletion.
      if (step.at(0) == "+") {
        kept.added(LedgerLine::of(step.at(1)));
      } else {
        kept.deleted(LedgerLine::of(step.at(1)));
      }
    }
    QCOMPARE(kept.minorUnits(), balance);
    QCOMPARE(int(kept.status()), status);
  }

  void shouldReadAnEntryAsTheLedgerShowsIt_data() {
    QTest::addColumn<Json>("body");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("amountText");
    QTest::addColumn<bool>("hasId");
    QTest::addColumn<bool>("linked");
    QTest::newRow("a bill") << Json{{"id", "e1"}, {"transaction_type", "Purchase"}, {"amount", 150.0}} << qint64(15000)
                            << "150.0" << true << false;
    // 12.345 is 1234.5 minor units and is rounded up to 1235, while the text keeps all the digits
    // that came.
    QTest::newRow("halves away from zero") << Json{{"id", "e1"}, {"amount", "12.345"}} << qint64(1235) << "12.345"
                                           << true << false;
    QTest::newRow("no amount") << Json{{"id", "e1"}} << qint64(0) << "0" << true << false;
    // Only a text is accepted as an id; the number 7 leaves the line without one.
    QTest::newRow("a numeric id is no id") << Json{{"id", 7}, {"amount", 1}} << qint64(100) << "1" << false << false;
    QTest::newRow("an order's bill") << Json{{"id", "e1"}, {"amount", 1}, {"serial", "ORD-12"}} << qint64(100) << "1"
                                     << true << true;
    // An empty serial is treated like a missing one, so the entry is not linked to an order.
    QTest::newRow("an empty serial") << Json{{"id", "e1"}, {"amount", 1}, {"serial", ""}} << qint64(100) << "1" << true
                                     << false;
  }

  void shouldReadAnEntryAsTheLedgerShowsIt() {
    QFETCH(Json, body);
    QFETCH(qint64, amount);
    QFETCH(QString, amountText);
    QFETCH(bool, hasId);
    QFETCH(bool, linked);
    const LedgerLine line = LedgerLine::of(body);
    QCOMPARE(line.amount, amount);
    QCOMPARE(line.amountText, amountText);
    QCOMPARE(line.id.has_value(), hasId);
    QCOMPARE(line.linked(), linked);
  }

  void shouldWriteMoneyWithTwoDecimalsAndItsSign_data() {
    QTest::addColumn<qint64>("minorUnits");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped") << qint64(123456789) << "Rs 1,234,567.89";
    QTest::newRow("nothing") << qint64(0) << "Rs 0.00";
    QTest::newRow("an advance") << qint64(-10000) << "Rs -100.00";
  }

  void shouldWriteMoneyWithTwoDecimalsAndItsSign() {
    QFETCH(qint64, minorUnits);
    QFETCH(QString, text);
    // The money text carries invisible direction marks, which are taken out so that the rows can
    // hold plain text.
    QCOMPARE(l10n::withoutLeftToRightMarks(LedgerTexts::money(QStringLiteral("Rs"), minorUnits)), text);
  }

  void shouldShowEntryTimesInLocalTime_data() {
    QTest::addColumn<QString>("iso");
    QTest::addColumn<QString>("shown");
    // 10:20 UTC is 15:20 in Karachi.
    QTest::newRow("UTC") << "2024-03-05T10:20:00.000Z" << "05 Mar 2024, 03:20 PM";
    // 22:05 at +02:00 is 20:05 UTC, and five hours more is 01:05 on the next day, so the date
    // moves as well.
    QTest::newRow("an offset") << "2024-03-05T22:05:00+02:00" << "06 Mar 2024, 01:05 AM";
    // A time without a zone is taken as local already and is not shifted.
    QTest::newRow("no zone: as written") << "2024-03-05T10:20:00" << "05 Mar 2024, 10:20 AM";
    QTest::newRow("not a time: as it came") << "yesterday" << "yesterday";
  }

  void shouldShowEntryTimesInLocalTime() {
    QFETCH(QString, iso);
    QFETCH(QString, shown);
    QCOMPARE(l10n::withoutLeftToRightMarks(LedgerTexts::moment(iso)), shown);
  }

  void shouldProposeFiveDigitBillNumbers() {
    // The fixed seed gives the same draws in every run, so the limits checked at the end cannot
    // fail by chance.
    QRandomGenerator generator(45);
    const QRegularExpression form(QStringLiteral("^TRK-(\\d{5})$"));
    // Both start beyond the other end of the range, so the first draw replaces them.
    int lowest = 100000;
    int highest = 0;
    for (int draw = 0; draw < 20000; ++draw) {
      const QRegularExpressionMatch match = form.match(LedgerTrackingId::next(generator));
      QVERIFY(match.hasMatch());
      lowest = std::min(lowest, match.captured(1).toInt());
      highest = std::max(highest, match.captured(1).toInt());
    }
    // From 10000 to 99999 there are 90,000 numbers, so 20,000 even draws put about 22 into the
    // lowest hundred. The check proves that the range is used down to its end, not only that it is
    // kept.
    QVERIFY(lowest >= 10000 && lowest < 10100);
    QVERIFY(highest <= 99999 && highest > 99900);
  }
};

ZZ_TEST_GUILESS_MAIN(ledger_rules_test, LedgerRulesTest)

#include "ledger_rules_test.moc"
