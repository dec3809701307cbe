/*
 * Checks the dashboard's rules as plain calls on values, with no window, backend or outbox:
 * greetings, quick actions and their columns, reading the totals record, cash flow shares, the
 * chart's axis and the messages after a replay. Most tests are tables whose rows sit on both sides
 * of a limit, so a shifted limit fails a named row. English texts are loaded once before the
 * tests. The test that switches language loads English again before it compares, because later
 * tests rely on it.
 */
#include <QTest>

#include "build_paths.h"
#include "l10n/localizer.h"

#include "screens/dashboard/cash_flow_shares.h"
#include "screens/dashboard/dashboard_greeting.h"
#include "screens/dashboard/dashboard_totals.h"
#include "screens/dashboard/quick_actions.h"
#include "screens/dashboard/revenue_line_chart.h"
#include "screens/dashboard/sync_report.h"
#include "services/session/staff_permissions.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Tone = FloatingMessage::Tone;

// Reduces the actions to their title keys in order, so one comparison covers both which cards are
// offered and how they are sorted.
QStringList titles(const std::vector<QuickAction>& actions) {
  QStringList list;
  for (const QuickAction& action : actions) {
    list << QString::fromLatin1(action.title);
  }
  return list;
}

// Keeps the order of the messages, so a comparison with the expected list also fails when the
// right messages come in the wrong order.
QStringList texts(const std::vector<SyncReport::Message>& messages) {
  QStringList list;
  for (const SyncReport::Message& message : messages) {
    list << message.text;
  }
  return list;
}

}  // namespace

class DashboardRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // The assets path has to be set before load, which reads the language's texts from there.
  void initTestCase() {
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // Morning runs up to but not including 12:00, afternoon up to but not including 17:00, and
  // evening to midnight. The rows use the last second before each limit, so rounding to the
  // nearest minute or hour would fail them.
  void shouldGreetByTheHour_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("key");
    QTest::newRow("midnight") << QTime(0, 0) << "dash_good_morning";
    QTest::newRow("11:59") << QTime(11, 59, 59) << "dash_good_morning";
    QTest::newRow("12:00") << QTime(12, 0) << "dash_good_afternoon";
    QTest::newRow("16:59") << QTime(16, 59, 59) << "dash_good_afternoon";
    QTest::newRow("17:00") << QTime(17, 0) << "dash_good_evening";
    QTest::newRow("23:59") << QTime(23, 59) << "dash_good_evening";
  }
  void shouldGreetByTheHour() {
    QFETCH(QTime, time);
    QFETCH(QString, key);
    QCOMPARE(QString::fromLatin1(DashboardGreeting::key(time)), key);
  }

  void shouldWriteTheDateInTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("date");
    QTest::newRow("english") << "en" << "Monday, 14 December 2026";
    QTest::newRow("french") << "fr" << "lundi, 14 décembre 2026";
    QTest::newRow("spanish") << "es" << "lunes, 14 diciembre 2026";
  }
  void shouldWriteTheDateInTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, date);
    // The language is passed in, so the date follows this argument even though the localizer holds
    // English throughout. Weekday and month keep each language's own case: French and Spanish
    // write them in lower case.
    QCOMPARE(DashboardGreeting::date(QDate(2026, 12, 14), language), date);
  }

  void shouldOfferTheQuickActionsTheAccountMayUse_data() {
    QTest::addColumn<QString>("accountType");
    QTest::addColumn<QString>("permissions");
    QTest::addColumn<QStringList>("cards");
    // The full set in display order; the shorter lists below keep this order whatever the order of
    // the permissions.
    const QStringList everything{"new_customer", "search_records", "repair_job", "sales_data",
                                 "inventory",    "vision_tools",   "shop_settings", "how_to_use"};
    // Owner and admin see everything with an empty permissions object, so their access comes from
    // the account type alone.
    QTest::newRow("owner") << "owner" << "{}" << everything;
    QTest::newRow("admin") << "admin" << "{}" << everything;
    // Two cards need no permission at all, so staff without any still get them.
    QTest::newRow("staff without permissions") << "staff" << "{}" << QStringList{"vision_tools", "how_to_use"};
    // The text "True" grants access just as the flag true does, and the number 1 does so in the
    // next row. Dashboard is a permission without a quick action, so it adds no card.
    QTest::newRow("staff with the till")
        << "staff" << R"({"POS":"True","Dashboard":true})" << QStringList{"sales_data", "vision_tools", "how_to_use"};
    // All five permissions together still do not bring shop_settings, which stays with owner and
    // admin.
    QTest::newRow("staff with all five")
        << "staff" << R"({"Add Customer":1,"Search Customer":true,"Repairing":true,"POS":true,"Stock Control":true})"
        << QStringList{"new_customer", "search_records", "repair_job", "sales_data", "inventory", "vision_tools",
                       "how_to_use"};
  }
  void shouldOfferTheQuickActionsTheAccountMayUse() {
    QFETCH(QString, accountType);
    QFETCH(QString, permissions);
    QFETCH(QStringList, cards);
    const StaffPermissions access(accountType, StaffPermissions::parse(permissions).value());
    QCOMPARE(titles(QuickActions::visible(access)), cards);
  }

  // Each limit belongs to the wider layout: 1100 gives four columns and 1099 three, 850 three and
  // 849 two, 550 two and 549 one. The aspect is chosen per layout and does not grow steadily with
  // the width: 2.8, 2.6, 2.8, 3.2.
  void shouldLayTheCardsOutByWidth_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("aspect");
    QTest::newRow("1100") << 1100.0 << 4 << 2.8;
    QTest::newRow("1099") << 1099.0 << 3 << 2.6;
    QTest::newRow("850") << 850.0 << 3 << 2.6;
    QTest::newRow("849") << 849.0 << 2 << 2.8;
    QTest::newRow("550") << 550.0 << 2 << 2.8;
    QTest::newRow("549") << 549.0 << 1 << 3.2;
  }
  void shouldLayTheCardsOutByWidth() {
    QFETCH(double, width);
    QFETCH(int, columns);
    QFETCH(double, aspect);
    QCOMPARE(QuickActions::columns(width).count, columns);
    QCOMPARE(QuickActions::columns(width).aspect, aspect);
  }

  void shouldReadTheTotalsRecord_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<KpiRecord>("record");
    const KpiRecord zero{};
    // KpiRecord is filled by position here: monthly revenue, customer growth, pending accounts,
    // debtor count, store expenses, cash in, weeks. Adding or moving a field in the struct shifts
    // the values in these rows.
    QTest::newRow("everything") << R"({"monthlyRevenue":148500.5,"customerGrowth":28,"pendingAccounts":45000,
        "debtorCount":8,"storeExpenses":18200,"totalCashIn":250000,"weeklyRevenue":[35000,42000,31000,40500]})"
                                << true
                                << KpiRecord{148500.5, 28, 45000, 8, 18200, 250000, {35000, 42000, 31000, 40500}};
    // An absent or null figure is zero and leaves the record readable. This differs from a figure
    // of the wrong type, which makes the whole record unreadable.
    QTest::newRow("nothing is zero") << "{}" << true << zero;
    QTest::newRow("nulls are zero") << R"({"monthlyRevenue":null,"weeklyRevenue":null})" << true << zero;
    // Counts are cut towards zero and not rounded: 2.9 becomes 2 and -1.5 becomes -1, where
    // rounding down would give -2.
    QTest::newRow("a count keeps its whole part") << R"({"customerGrowth":2.9,"debtorCount":-1.5})" << true
                                                  << KpiRecord{0, 2, 0, -1, 0, 0, {}};
    QTest::newRow("a null week is zero") << R"({"weeklyRevenue":[1,null,2,3]})" << true
                                         << KpiRecord{0, 0, 0, 0, 0, 0, {1, 0, 2, 3}};
    // The weeks are taken only when there are exactly four. With three or five, all four become
    // zero, so none is shown under the wrong week, and the other figures still count.
    QTest::newRow("three weeks are four zeros") << R"({"weeklyRevenue":[1,2,3]})" << true << zero;
    QTest::newRow("five weeks are four zeros") << R"({"weeklyRevenue":[1,2,3,4,5]})" << true << zero;
    // One figure of the wrong type refuses the whole record, so no half-read totals reach the
    // screen. Text is refused even when it spells a number, and a flag is not taken as 1.
    QTest::newRow("a figure as text") << R"({"monthlyRevenue":"148500"})" << false << zero;
    QTest::newRow("a count as text") << R"({"debtorCount":"8"})" << false << zero;
    QTest::newRow("a week as text") << R"({"weeklyRevenue":[1,"2",3,4]})" << false << zero;
    QTest::newRow("weeks as an object") << R"({"weeklyRevenue":{"1":2}})" << false << zero;
    QTest::newRow("a flag") << R"({"totalCashIn":true})" << false << zero;
    QTest::newRow("a list") << "[1,2]" << false << zero;
    QTest::newRow("a text") << R"("totals")" << false << zero;
  }
  void shouldReadTheTotalsRecord() {
    QFETCH(QString, body);
    QFETCH(bool, readable);
    QFETCH(KpiRecord, record);
    // Json::parse throws on malformed text, so every row must be valid JSON; what is tested is its
    // shape. An unreadable record comes back as an empty optional, which must not be dereferenced,
    // hence the condition below.
    const std::optional<KpiRecord> read = DashboardTotals::parse(Json::parse(body.toStdString()));
    QCOMPARE(read.has_value(), readable);
    if (readable) {
      QVERIFY(*read == record);
    }
  }

  void shouldShareTheCashFlowOut_data() {
    QTest::addColumn<double>("cashIn");
    QTest::addColumn<double>("expenses");
    QTest::addColumn<QList<int>>("percents");
    // Expenses are split 40 to 60 over the last two shares. Of 268200 in all, cash in is 93.2
    // percent and expenses 6.8, which splits into 2.7 and 4.1, so the ring shows 93, 3 and 4.
    QTest::newRow("a busy month") << 250000.0 << 18200.0 << QList<int>{93, 3, 4};
    QTest::newRow("only expenses") << 0.0 << 1000.0 << QList<int>{0, 40, 60};
    QTest::newRow("only cash") << 500.0 << 0.0 << QList<int>{100, 0, 0};
    QTest::newRow("halves round away from zero") << 1.0 << 1.0 << QList<int>{50, 20, 30};
    // An empty list stands for "no shares at all": a total of zero or less cannot be divided into
    // percentages.
    QTest::newRow("nothing") << 0.0 << 0.0 << QList<int>{};
    QTest::newRow("less than nothing") << -10.0 << 0.0 << QList<int>{};
  }
  void shouldShareTheCashFlowOut() {
    QFETCH(double, cashIn);
    QFETCH(double, expenses);
    QFETCH(QList<int>, percents);
    const auto shares = CashFlowShares::of(cashIn, expenses);
    QCOMPARE(shares.has_value(), !percents.isEmpty());
    if (shares) {
      QCOMPARE((QList<int>{(*shares)[0].percent, (*shares)[1].percent, (*shares)[2].percent}), percents);
    }
  }

  void shouldRoundTheChartsValueAxis_data() {
    QTest::addColumn<double>("largest");
    QTest::addColumn<double>("top");
    QTest::addColumn<QString>("topText");
    // The top is a round number at or above the largest value, so the line never leaves the chart:
    // 42000 gives 60000 and 3100000 gives 4000000. The axis text shortens thousands to k and
    // millions to M.
    QTest::newRow("the demo month") << 42000.0 << 60000.0 << "60k";
    QTest::newRow("small") << 7.0 << 8.0 << "8";
    QTest::newRow("nothing") << 0.0 << 1.0 << "1";
    QTest::newRow("millions") << 3100000.0 << 4000000.0 << "4M";
  }
  void shouldRoundTheChartsValueAxis() {
    QFETCH(double, largest);
    QFETCH(double, top);
    QFETCH(QString, topText);
    // Largest is placed second, so the maximum has to be searched for and not read from the first
    // or last week. The last week is fixed at 1, so in the row with 0 the largest value passed on
    // is 1, which gives the top of 1.
    const double found = RevenueLineChart::axisTop({largest / 2, largest, 0, 1});
    QCOMPARE(found, top);
    QCOMPARE(RevenueLineChart::axisText(found), topText);
  }

  void shouldReportWhatTheReplayDid_data() {
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("synced");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("otherShops");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("deadLetters");
    QTest::addColumn<QStringList>("expected");
    // The stop reason travels through the table as an int and is cast back in the test, so the
    // column needs only a plain type.
    const auto stop = [](ReplayReport::Stop value) { return static_cast<int>(value); };
    QTest::newRow("all sent") << stop(ReplayReport::Stop::Finished) << 3 << 0 << 0 << 0 << 0
                              << QStringList{"✅ Successfully uploaded 3 pending records to cloud!"};
    QTest::newRow("paused by the server")
        << stop(ReplayReport::Stop::Paused) << 1 << 503 << 0 << 2 << 0
        << QStringList{"✅ Successfully uploaded 1 pending records to cloud!",
                       "⏸️ Sync paused: the server answered 503. 2 records still waiting; try again later."};
    // Status 0 means that no answer came. The test then leaves pauseStatus unset, and the message
    // says the server could not be reached instead of naming a code.
    QTest::newRow("paused without an answer")
        << stop(ReplayReport::Stop::Paused) << 0 << 0 << 0 << 1 << 0
        << QStringList{"⏸️ Sync paused: the server could not be reached. 1 record still waiting; try again later."};
    // Here remaining counts the other shop's entry too, yet only the message about the other shop
    // is expected. One entry and two differ in their wording, hence the two rows.
    QTest::newRow("one entry of another shop")
        << stop(ReplayReport::Stop::Finished) << 0 << 0 << 1 << 1 << 0
        << QStringList{"ℹ️ 1 record of another shop left waiting: it is sent when that shop signs in on this PC."};
    QTest::newRow("another shop's entries")
        << stop(ReplayReport::Stop::Finished) << 0 << 0 << 2 << 2 << 0
        << QStringList{"ℹ️ 2 records of another shop left waiting: they are sent when that shop signs in on this PC."};
    // Four entries remain, but the message does not count them, as the replay already running may
    // still be sending them.
    QTest::newRow("already running") << stop(ReplayReport::Stop::AlreadyRunning) << 0 << 0 << 0 << 4 << 0
                                     << QStringList{"⏳ A sync is already running. Wait for it to finish."};
    QTest::newRow("no network")
        << stop(ReplayReport::Stop::NoNetwork) << 0 << 0 << 0 << 4 << 0
        << QStringList{"📡 No network: 4 records kept on this PC. Sync again once you are online."};
    // With nothing sent there is no upload message, so a replay that only met refusals does not
    // report success.
    QTest::newRow("all refused")
        << stop(ReplayReport::Stop::Finished) << 0 << 0 << 0 << 0 << 2
        << QStringList{"⚠️ 2 record(s) were rejected by the server and are kept on this PC. Please contact support "
                       "before reinstalling or clearing app data."};
    // The number refused is everything still kept, not what this replay added, and the warning
    // comes before the upload message.
    QTest::newRow("refused by an earlier replay, still kept")
        << stop(ReplayReport::Stop::Finished) << 1 << 0 << 0 << 0 << 3
        << QStringList{"⚠️ 3 record(s) were rejected by the server and are kept on this PC. Please contact support "
                       "before reinstalling or clearing app data.",
                       "✅ Successfully uploaded 1 pending records to cloud!"};
  }
  void shouldReportWhatTheReplayDid() {
    QFETCH(int, stop);
    QFETCH(int, synced);
    QFETCH(int, status);
    QFETCH(int, otherShops);
    QFETCH(int, remaining);
    QFETCH(int, deadLetters);
    QFETCH(QStringList, expected);
    ReplayReport report{.synced = synced, .stop = static_cast<ReplayReport::Stop>(stop), .otherShopEntries = otherShops};
    if (status != 0) {
      // Set only for a real status, since an unset value is what tells "no answer" from "answered
      // with a code".
      report.pauseStatus = status;
    }
    QCOMPARE(texts(SyncReport::messages({report, remaining, deadLetters})), expected);
  }

  // The reports in the user's language, in the plural form of each count; the upload and
  // refusal messages keep their English wording.
  void shouldReportTheReplayInTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("synced");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("otherShops");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<QStringList>("expected");
    const auto stop = [](ReplayReport::Stop value) { return static_cast<int>(value); };
    // The counts are picked for Arabic plural forms: 1, 2, 4 and 11 each take a different form of
    // the word for record, and two is written without a digit. The upload message stays English in
    // between.
    QTest::newRow("Arabic, paused with two waiting")
        << "ar" << stop(ReplayReport::Stop::Paused) << 3 << 503 << 0 << 2
        << QStringList{"✅ Successfully uploaded 3 pending records to cloud!",
                       "⏸️ توقفت المزامنة: أجاب الخادم بالرمز 503. لا يزال سجلان في الانتظار؛ حاول مرة أخرى لاحقًا."};
    QTest::newRow("Arabic, paused unreachable with eleven waiting")
        << "ar" << stop(ReplayReport::Stop::Paused) << 0 << 0 << 0 << 11
        << QStringList{"⏸️ توقفت المزامنة: تعذّر الوصول إلى الخادم. لا يزال 11 سجلًا في الانتظار؛ حاول مرة أخرى لاحقًا."};
    QTest::newRow("Arabic, no network with four kept")
        << "ar" << stop(ReplayReport::Stop::NoNetwork) << 0 << 0 << 0 << 4
        << QStringList{"📡 لا توجد شبكة: حُفظت 4 سجلات على هذا الجهاز. زامن مجددًا عند الاتصال بالإنترنت."};
    QTest::newRow("Arabic, one of another shop")
        << "ar" << stop(ReplayReport::Stop::Finished) << 0 << 0 << 1 << 1
        << QStringList{"ℹ️ بقي سجل واحد لمتجر آخر في الانتظار: يُرسل عندما يسجّل ذلك المتجر الدخول على هذا الجهاز."};
    QTest::newRow("Arabic, already running")
        << "ar" << stop(ReplayReport::Stop::AlreadyRunning) << 0 << 0 << 0 << 1
        << QStringList{"⏳ تجري مزامنة بالفعل. انتظر حتى تنتهي."};
    // French uses the singular for zero, unlike English, so "0 enregistrement" is expected without
    // an s.
    QTest::newRow("French, none left by the network")
        << "fr" << stop(ReplayReport::Stop::NoNetwork) << 0 << 0 << 0 << 0
        << QStringList{"📡 Pas de réseau : 0 enregistrement conservé sur ce PC. Synchronisez à nouveau une fois en ligne."};
  }
  void shouldReportTheReplayInTheLanguage() {
    QFETCH(QString, language);
    QFETCH(int, stop);
    QFETCH(int, synced);
    QFETCH(int, status);
    QFETCH(int, otherShops);
    QFETCH(int, remaining);
    QFETCH(QStringList, expected);
    ReplayReport report{.synced = synced, .stop = static_cast<ReplayReport::Stop>(stop), .otherShopEntries = otherShops};
    if (status != 0) {
      report.pauseStatus = status;
    }
    QVERIFY(Localizer::instance().load(language));
    const QStringList shown = texts(SyncReport::messages({report, remaining, 0}));
    // English comes back before the comparison, because a failing QCOMPARE leaves the function at
    // once and would leave the other language loaded for the tests that follow.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    QCOMPARE(shown, expected);
  }

  void shouldShowRefusalsLongerAndFirst() {
    // One record sent and one refused give exactly two messages. The refusal must come first as a
    // warning that stays for 8 seconds, so the news of success does not push it aside.
    const auto messages = SyncReport::messages({ReplayReport{.synced = 1}, 0, 1});
    QCOMPARE(messages.size(), std::size_t{2});
    QCOMPARE(messages[0].milliseconds, 8000);
    QCOMPARE(messages[0].tone, Tone::Warning);
    QCOMPARE(messages[1].tone, Tone::Success);
  }
};

// The .moc include below has to stay in this file: the class with Q_OBJECT is defined here and not
// in a header, so its generated code needs the definition above it.
ZZ_TEST_GUILESS_MAIN(dashboard_rules_test, DashboardRulesTest)
#include "dashboard_rules_test.moc"
