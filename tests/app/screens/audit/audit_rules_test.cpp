// The audit's filters as query parameters, and what the till policies dialog accepts as a
// PIN or a limit, without a backend.

#include <QTimeZone>
#include <QtTest>

#include "json_qtest.h"
#include "screens/audit/audit_filters.h"
#include "screens/audit/widgets/staff_policy_input.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// 09:30 in New York in winter: five hours west of UTC.
const QDateTime kWestNow(QDate(2026, 1, 15), QTime(9, 30), QTimeZone("America/New_York"));
// 00:30 in Kolkata: still the day before in UTC.
const QDateTime kEastNow(QDate(2026, 1, 16), QTime(0, 30), QTimeZone("Asia/Kolkata"));

}  // namespace

// Each check comes as a pair: a _data slot that lays out named columns and rows, and a slot of the
// same name that Qt Test runs once for each row. QFETCH finds a column by its name and type, so
// both slots must change together. The moment "now" and the shop id are passed in as arguments,
// and the two fixed moments carry their own time zones, so the expected offsets and dates do not
// depend on the clock or zone of the PC that runs the tests.
class AuditRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // Offsets are minutes east of UTC, written as text: five hours west gives "-300", five and a
  // half hours east gives "330". tz_offset_min is the offset at "now", while from_offset_min and
  // to_offset_min belong to the two ends of the range and can differ from it.
  void shouldTurnFiltersIntoParameters_data() {
    QTest::addColumn<AuditFilters>("filters");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<Json>("params");
    // Filters built with no arguments already mean the range "today", with no staff member and no
    // terminal chosen.
    const AuditFilters today;
    // copyWith keeps what it is not given, which is why this value can serve again below as the
    // start of the "yesterday" row.
    const AuditFilters custom =
        today.copyWith({.range = QStringLiteral("custom"), .from = QDate(2026, 1, 1), .to = QDate(2026, 1, 9)});
    QTest::newRow("today, west of UTC")
        << today << kWestNow
        << Json{{"user_id", "shop-1"}, {"range", "today"}, {"tz_offset_min", "-300"}, {"as_of", "2026-01-15"},
                {"from_offset_min", "-300"}, {"to_offset_min", "-300"}};
    // 00:30 on the 16th in Kolkata is 19:00 on the 15th in UTC. as_of must be the local 16th; a
    // date taken in UTC would ask for the wrong day.
    QTest::newRow("today, the local date east of UTC")
        << today << kEastNow
        << Json{{"user_id", "shop-1"}, {"range", "today"}, {"tz_offset_min", "330"}, {"as_of", "2026-01-16"},
                {"from_offset_min", "330"}, {"to_offset_min", "330"}};
    QTest::newRow("month") << today.copyWith({.range = QStringLiteral("month")}) << kWestNow
                           << Json{{"user_id", "shop-1"}, {"range", "month"}, {"tz_offset_min", "-300"},
                                   {"as_of", "2026-01-15"}, {"from_offset_min", "-300"}, {"to_offset_min", "-300"}};
    // A custom range sends its own dates in place of as_of.
    QTest::newRow("custom with both dates")
        << custom << kWestNow
        << Json{{"user_id", "shop-1"}, {"range", "custom"}, {"tz_offset_min", "-300"}, {"from", "2026-01-01"},
                {"to", "2026-01-09"}, {"from_offset_min", "-300"}, {"to_offset_min", "-300"}};
    // The missing end leaves out "to" alone: both offsets are still sent, because there is a first
    // day to start from.
    QTest::newRow("custom without its end")
        << today.copyWith({.range = QStringLiteral("custom"), .from = QDate(2026, 1, 1)}) << kWestNow
        << Json{{"user_id", "shop-1"}, {"range", "custom"}, {"tz_offset_min", "-300"}, {"from", "2026-01-01"},
                {"from_offset_min", "-300"}, {"to_offset_min", "-300"}};
    QTest::newRow("back to yesterday: the dates stay held, unsent")
        << custom.copyWith({.range = QStringLiteral("yesterday")}) << kWestNow
        << Json{{"user_id", "shop-1"}, {"range", "yesterday"}, {"tz_offset_min", "-300"}, {"as_of", "2026-01-15"},
                {"from_offset_min", "-300"}, {"to_offset_min", "-300"}};
    // The values go in as they are, the blank in "till 1" included: no URL encoding happens at
    // this stage.
    QTest::newRow("staff and terminal")
        << today.copyWith({.range = QStringLiteral("last7"), .staffId = QStringLiteral("_unattributed"),
                           .terminalId = QStringLiteral("till 1")})
        << kWestNow
        << Json{{"user_id", "shop-1"},        {"range", "last7"},           {"tz_offset_min", "-300"},
                {"as_of", "2026-01-15"},      {"from_offset_min", "-300"},  {"to_offset_min", "-300"},
                {"staff_id", "_unattributed"}, {"terminal_id", "till 1"}};
    // A clear flag beats a value given in the same call: neither "kim" from the first copy nor
    // "sam" from the second reaches the parameters.
    QTest::newRow("cleared over a new value")
        << today.copyWith({.staffId = QStringLiteral("kim"), .terminalId = QStringLiteral("t1")})
               .copyWith({.staffId = QStringLiteral("sam"), .clearStaff = true, .clearTerminal = true})
        << kWestNow
        << Json{{"user_id", "shop-1"}, {"range", "today"}, {"tz_offset_min", "-300"}, {"as_of", "2026-01-15"},
                {"from_offset_min", "-300"}, {"to_offset_min", "-300"}};
    // The clocks went forward on 8 March: the week starts an hour further from UTC than it ends.
    QTest::newRow("last7 across the change to summer time")
        << today.copyWith({.range = QStringLiteral("last7")})
        << QDateTime(QDate(2026, 3, 10), QTime(9, 30), QTimeZone("America/New_York"))
        << Json{{"user_id", "shop-1"},         {"range", "last7"},          {"tz_offset_min", "-240"},
                {"as_of", "2026-03-10"},       {"from_offset_min", "-300"}, {"to_offset_min", "-240"}};
    // Without "from" both end offsets are dropped, although "to" itself is still sent.
    QTest::newRow("custom without a first day: no ends to place")
        << today.copyWith({.range = QStringLiteral("custom"), .to = QDate(2026, 1, 9)}) << kWestNow
        << Json{{"user_id", "shop-1"}, {"range", "custom"}, {"tz_offset_min", "-300"}, {"to", "2026-01-09"}};
  }
  void shouldTurnFiltersIntoParameters() {
    QFETCH(AuditFilters, filters);
    QFETCH(QDateTime, now);
    QFETCH(Json, params);
    // The dumped texts are compared, so the order of the parameters counts as well as their
    // values.
    QCOMPARE(QString::fromStdString(filters.toParams(QStringLiteral("shop-1"), now).dump()),
             QString::fromStdString(params.dump()));
  }

  void shouldTakeOnlyAPinOfFourToEightDigits_data() {
    QTest::addColumn<QString>("typed");
    // An empty text in this column stands for a refusal.
    QTest::addColumn<QString>("pin");
    QTest::newRow("four") << "1234" << "1234";
    QTest::newRow("eight with blanks around") << " 12345678 " << "12345678";
    QTest::newRow("three") << "123" << "";
    QTest::newRow("nine") << "123456789" << "";
    QTest::newRow("letters") << "12ab" << "";
    QTest::newRow("inner blank") << "12 34" << "";
    // QChar::isDigit() accepts these characters too, so a check built on it would let this row
    // through; a PIN takes ASCII digits.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٢٣٤") << "";
  }
  void shouldTakeOnlyAPinOfFourToEightDigits() {
    QFETCH(QString, typed);
    QFETCH(QString, pin);
    QCOMPARE(StaffPolicyInput::pin(typed).value_or(QString()), pin);
  }

  // Only an empty text means no limit: what does not read, or reads out of range, is refused.
  void shouldReadALimitOrRefuseIt_data() {
    // There are three outcomes to tell apart: a JSON null for no limit, a number for a limit, and
    // an empty optional for a refusal, which the test turns into the word "refused".
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("percentage");
    QTest::addColumn<Json>("value");
    const Json refused = "refused";
    QTest::newRow("empty") << " " << true << Json();
    QTest::newRow("whole") << "15" << true << Json(15);
    QTest::newRow("decimal") << "12.5" << true << Json(12.5);
    QTest::newRow("100") << "100" << true << Json(100);
    // The cap of 100 includes 100 itself and holds for percentages alone: 100.5 is refused here,
    // while 2500 passes below as an amount of cash.
    QTest::newRow("above 100") << "100.5" << true << refused;
    QTest::newRow("cash-out above 100") << "2500" << false << Json(2500);
    QTest::newRow("negative") << "-5" << false << refused;
    QTest::newRow("letters") << "ten" << false << refused;
    QTest::newRow("comma") << "12,5" << false << refused;
    QTest::newRow("exponent") << "1e3" << false << refused;
  }
  void shouldReadALimitOrRefuseIt() {
    QFETCH(QString, typed);
    QFETCH(bool, percentage);
    QFETCH(Json, value);
    const std::optional<Json> read = StaffPolicyInput::limit(typed, percentage);
    QCOMPARE(read.value_or(Json("refused")), value);
    // JSON numbers compare by value, 15 being equal to 15.0, so the comparison above cannot see a
    // whole limit turned into a decimal one. Testing "read" first keeps a refusal from being
    // dereferenced.
    if (read && value.is_number()) {
      QCOMPARE(read->is_number_integer(), value.is_number_integer());
    }
  }

  void shouldReadAFlagAsTheTillWritesIt_data() {
    QTest::addColumn<Json>("flag");
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << Json(1) << true;
    QTest::newRow("true") << Json(true) << true;
    // The text "1" counts as off: a flag is on as the number 1 or as a real true, with no
    // conversion from text.
    QTest::newRow("text 1") << Json("1") << false;
    QTest::newRow("0") << Json(0) << false;
    QTest::newRow("missing") << Json() << false;
  }
  void shouldReadAFlagAsTheTillWritesIt() {
    QFETCH(Json, flag);
    QFETCH(bool, on);
    QCOMPARE(StaffPolicyInput::isOn(flag), on);
  }
};

ZZ_TEST_APPLESS_MAIN(audit_rules_test, AuditRulesTest)
#include "audit_rules_test.moc"
