// The stock reports' readers: each of the two rules of reading numbers, the records read
// from odd replies, and the basic records built for an older backend.

#include <QtTest>

#include <optional>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "services/stock/audit_readers.h"
#include "services/stock/financial_audit.h"
#include "services/stock/stock_insights.h"
#include "services/stock/stock_insights_service.h"
#include "services/stock/stock_readers.h"
#include "test_entries.h"

namespace stock_readers_test {

using Json = nlohmann::ordered_json;

QStringList namesOf(const std::vector<StockItemBrief>& items) {
  QStringList names;
  for (const StockItemBrief& item : items) {
    names << item.name;
  }
  return names;
}

// Takes any container whose entries() gives pairs, and keeps their order, so the tests can check
// the order of categories and not just which ones are there.
QStringList keysOf(const auto& members) {
  QStringList keys;
  for (const auto& entry : members.entries()) {
    keys << entry.first;
  }
  return keys;
}

}  // namespace stock_readers_test

class StockReadersTest : public QObject {
  Q_OBJECT

  using Json = nlohmann::ordered_json;

 private slots:
  // The reports' rule: texts in the floating-point syntax, truncated toward zero for whole
  // numbers; the audit's rule: whole numbers only from whole digits.
  void shouldReadNumbersByEachRule_data() {
    // Each value goes through four readers: the reports' whole and real number, then the audit's
    // whole and real number.
    QTest::addColumn<Json>("value");
    QTest::addColumn<qint64>("reportWhole");
    QTest::addColumn<double>("reportReal");
    QTest::addColumn<qint64>("auditWhole");
    QTest::addColumn<double>("auditReal");

    // The two rules part here: the report cuts 12.5 down to 12, while the audit finds a point
    // among the digits and gives 0 for the whole number.
    QTest::newRow("decimal text") << Json("12.50") << qint64(12) << 12.5 << qint64(0) << 12.5;
    QTest::newRow("comma decimal text") << Json("12,50") << qint64(0) << 0.0 << qint64(0) << 0.0;
    // Truncation goes toward zero, so -3.7 gives -3 and not -4. The audit takes no whole number
    // from a real at all.
    QTest::newRow("negative real") << Json(-3.7) << qint64(-3) << -3.7 << qint64(0) << -3.7;
    // Only the audit's whole numbers know the hexadecimal form: 1 times 16 plus 15 is 31. Its real
    // numbers and both of the report's readings give 0.
    QTest::newRow("hexadecimal text") << Json("0x1F") << qint64(0) << 0.0 << qint64(31) << 0.0;
    // The audit goes by how the number is held and not by its value, so 3.0 gives 0 although
    // nothing stands after the point.
    QTest::newRow("whole real") << Json(3.0) << qint64(3) << 3.0 << qint64(0) << 3.0;
    QTest::newRow("whole text with blanks") << Json(" 3 ") << qint64(3) << 3.0 << qint64(3) << 3.0;
    QTest::newRow("the text true") << Json("true") << qint64(0) << 0.0 << qint64(0) << 0.0;
    QTest::newRow("the boolean true") << Json(true) << qint64(0) << 0.0 << qint64(0) << 0.0;
    QTest::newRow("NaN text") << Json("NaN") << qint64(0) << 0.0 << qint64(0) << 0.0;
    QTest::newRow("infinity text") << Json("Infinity") << qint64(0) << 0.0 << qint64(0) << 0.0;
    // A real too large for 64 bits gives the whole number 0, not the nearest limit, while the real
    // reading keeps it.
    QTest::newRow("beyond 64 bits") << Json(1e300) << qint64(0) << 1e300 << qint64(0) << 1e300;
    // JSON text cannot hold NaN, so the value is built in code. The report's real reading passes
    // it through, unlike the text NaN above, and the audit turns it into 0. QCOMPARE takes two NaN
    // doubles as equal, which the == operator would not.
    QTest::newRow("a NaN number") << Json(qQNaN()) << qint64(0) << qQNaN() << qint64(0) << 0.0;
    QTest::newRow("an infinite number") << Json(-qInf()) << qint64(0) << -qInf() << qint64(0) << 0.0;
    // The largest signed 64-bit number is 9223372036854775807, so 9.3e18 is just too big and the
    // whole number falls back to 0.
    QTest::newRow("a text just past 64 bits") << Json("9.3e18") << qint64(0) << 9.3e18 << qint64(0) << 9.3e18;
    QTest::newRow("exponent text") << Json("4.5e1") << qint64(45) << 45.0 << qint64(0) << 45.0;
    QTest::newRow("null") << Json(nullptr) << qint64(0) << 0.0 << qint64(0) << 0.0;
    QTest::newRow("an array") << Json::array({1}) << qint64(0) << 0.0 << qint64(0) << 0.0;
  }

  void shouldReadNumbersByEachRule() {
    QFETCH(Json, value);
    QFETCH(qint64, reportWhole);
    QFETCH(double, reportReal);
    QFETCH(qint64, auditWhole);
    QFETCH(double, auditReal);

    QCOMPARE(StockReaders::_i(value), reportWhole);
    QCOMPARE(StockReaders::_d(value), reportReal);
    QCOMPARE(AuditReaders::integer(value), auditWhole);
    QCOMPARE(AuditReaders::real(value), auditReal);
  }

  void shouldKeepNullApartOnlyWhereAFigureMayBeAbsent() {
    QCOMPARE(StockReaders::_dn(nullptr), std::optional<double>());
    // Only null means that a figure is absent. A text that is no number is still a figure, with
    // the value 0.
    QCOMPARE(StockReaders::_dn("no number"), std::optional<double>(0));
    QCOMPARE(StockReaders::moneyOrNone(nullptr), std::optional<qint64>());
    // Money is held in hundredths: 0.125 is 12.5 hundredths, and the half is rounded away from
    // zero to 13. The negative amount below goes to -13 in the same way.
    QCOMPARE(StockReaders::moneyOrNone("0.125"), std::optional<qint64>(13));
    QCOMPARE(StockReaders::money(-0.125), qint64(-13));
    QCOMPARE(AuditReaders::money("1234.5"), qint64(123450));
  }

  void shouldKeepOnlyTheObjectsOfAList() {
    const StockItemList list =
        StockItemList::fromJson({{"count", "4"}, {"items", Json::array({5, "text", {{"name", "Ray-Ban"}}, nullptr})}});

    // The count is the reply's own figure and not the number of items kept: it stays 4 although
    // three of the four entries are no objects and are dropped.
    QCOMPARE(list.count, qint64(4));
    QCOMPARE(stock_readers_test::namesOf(list.items), QStringList{"Ray-Ban"});
    QCOMPARE(list.items[0].category, QStringLiteral("products"));
    // A value of the wrong kind is read as an empty one: an object where a list is expected gives
    // no entries, and a list where an object is expected gives an object without members.
    QVERIFY(StockReaders::_l(Json{{"a", 1}}).empty());
    QCOMPARE(StockReaders::_m(Json::array()), Json::object());
  }

  void shouldReadAnEmptyReplyAsAnEmptySnapshot() {
    const StockInsights insights = StockInsights::fromJson(Json::object());

    QVERIFY(!insights.basic);
    QCOMPARE(insights.totals.cost, qint64(0));
    QVERIFY(insights.categories.empty());
    QVERIFY(insights.dataHealth.empty());
    QCOMPARE(insights.lowStock.count, qint64(0));
    QVERIFY(insights.slowMovers.items.empty());
    // Without a slow_movers member the days fall back to 90 and not to 0.
    QCOMPARE(insights.slowMoverDays, qint64(90));
    QVERIFY(!insights.slowMoversAvailable);
    QVERIFY(!insights.generatedAt);
    QVERIFY(!insights.last30Days);
  }

  void shouldReadTheSlowMoversDaysAndFlag_data() {
    QTest::addColumn<Json>("slowMovers");
    QTest::addColumn<qint64>("days");
    QTest::addColumn<bool>("available");

    // Zero days count as not given, so the default of 90 applies, while the flag beside them is
    // still read.
    QTest::newRow("zero days") << Json{{"days", 0}, {"available", true}} << qint64(90) << true;
    QTest::newRow("days no number") << Json{{"days", "soon"}} << qint64(90) << false;
    QTest::newRow("days as text") << Json{{"days", "30"}, {"available", "true"}} << qint64(30) << false;
    // The days follow the reports' rule for whole numbers and are cut to 45. The flag accepts only
    // the boolean true, so neither 1 nor the text true sets it.
    QTest::newRow("days as a real") << Json{{"days", 45.9}, {"available", 1}} << qint64(45) << false;
    QTest::newRow("not an object") << Json("slow") << qint64(90) << false;
  }

  void shouldReadTheSlowMoversDaysAndFlag() {
    QFETCH(Json, slowMovers);
    QFETCH(qint64, days);
    QFETCH(bool, available);

    const StockInsights insights = StockInsights::fromJson({{"slow_movers", slowMovers}});

    QCOMPARE(insights.slowMoverDays, days);
    QCOMPARE(insights.slowMoversAvailable, available);
  }

  void shouldReadAFullSnapshotInTheRepliesOrder() {
    const Json reply{
        {"generated_at", "2025-03-07T10:15:00Z"},
        {"valuation",
         {{"totals", {{"skus", 3}, {"units", "7.5"}, {"cost", 1200.5}, {"margin_pct", 33.3}}},
          {"categories", {{"lenses", {{"cost", 200}}}, {"frames", {{"cost", "1000.50"}}}}}}},
        {"alerts", {{"low_stock", {{"count", 9}, {"items", {{{"name", "A"}, {"qty", 1}, {"min_level", 3}}}}}}}},
        {"data_health", {{"negative_stock", {{"count", 1}, {"items", {{{"name", "B"}, {"qty", -2}}}}}}}},
        {"last_30_days", {{"rows", Json::array()}}}};

    const StockInsights insights = StockInsights::fromJson(reply);

    // The reply gives UTC and the record holds local time. QDateTime compares the instant alone,
    // so this check would pass without the conversion, and the next one is what proves it.
    QCOMPARE(insights.generatedAt, std::optional<QDateTime>(QDateTime(QDate(2025, 3, 7), QTime(10, 15), Qt::UTC).toLocalTime()));
    QCOMPARE(insights.generatedAt->timeSpec(), Qt::LocalTime);
    QCOMPARE(insights.totals.cost, qint64(120050));
    QCOMPARE(insights.totals.units, 7.5);
    QCOMPARE(stock_readers_test::keysOf(insights.categories), (QStringList{"lenses", "frames"}));
    QCOMPARE(insights.categories.value("frames").cost, qint64(100050));
    // Asking for a category that the reply did not name gives an empty record instead of failing.
    QCOMPARE(insights.categories.value("products").cost, qint64(0));
    // The reply says 9 but lists one item, and both are kept as they came, so the count must not
    // be worked out from the list.
    QCOMPARE(insights.lowStock.count, qint64(9));
    QCOMPARE(insights.lowStock.items[0].minLevel, 3.0);
    QCOMPARE(insights.dataHealth.value("negative_stock").items[0].qty, -2.0);
    QVERIFY(insights.last30Days);
    // An object with no rows still counts as a performance record, whereas a missing member leaves
    // last30Days unset.
    QVERIFY(insights.last30Days->rows.empty());
  }

  void shouldReadAPerformanceRowsAbsentFiguresAsNone() {
    const StockPerformance performance = StockPerformance::fromJson(
        {{"rows", {{{"name", "Lens"}, {"units", "2"}, {"value", 150}, {"cost", nullptr}, {"linked", "true"}}}},
         {"totals", {{"value", 150}, {"profit", nullptr}, {"pos_bills", "4"}}},
         {"by_category", {{"lenses", {{"units", 2}}}, {"frames", "none"}}},
         {"trend", {{{"bucket", "2025-03-07"}, {"value", 150}}, {{"value", 1}}}},
         {"best_by_value", {{"name", "Lens"}}},
         {"best_by_units", "Lens"}});

    const PerfRow& row = performance.rows.at(0);
    QCOMPARE(row.value, std::optional<qint64>(15000));
    QCOMPARE(row.cost, std::optional<qint64>());
    // The row has no profit member at all, and this reads the same as the null cost: no figure,
    // rather than 0.
    QCOMPARE(row.profit, std::optional<qint64>());
    QVERIFY(!row.linked);
    QCOMPARE(row.category, QStringLiteral("products"));
    QCOMPARE(performance.totals.profit, std::optional<qint64>());
    QCOMPARE(performance.totals.posBills, qint64(4));
    // A category whose value is no object keeps its name and its place, with totals of zero.
    QCOMPARE(stock_readers_test::keysOf(performance.byCategory), (QStringList{"lenses", "frames"}));
    QCOMPARE(performance.byCategory.value("frames").units, 0.0);
    // A trend point without a bucket is kept, and its missing bucket becomes the text null, not an
    // empty text.
    QCOMPARE(performance.trend.at(1).bucket, QStringLiteral("null"));
    QVERIFY(performance.bestByValue);
    // A best row must be an object; the bare name is not turned into a row.
    QVERIFY(!performance.bestByUnits);
  }

  // Whether the audit's realised profit is known.
  void shouldTellWhetherTheCostOfGoodsWasRecorded_data() {
    QTest::addColumn<Json>("reply");
    QTest::addColumn<bool>("recorded");

    // The flag and the profit decide together: the cost counts as recorded when the flag is not
    // the boolean false and the profit is there and not null. Here the flag alone rules it out.
    QTest::newRow("false with a profit") << Json{{"cogsRecorded", false}, {"realizedNetProfit", 10}} << false;
    // A profit of 0 is a known figure, and a missing flag does not stand in its way.
    QTest::newRow("missing with a profit of 0") << Json{{"realizedNetProfit", 0}} << true;
    QTest::newRow("true with a profit") << Json{{"cogsRecorded", true}, {"realizedNetProfit", 5}} << true;
    QTest::newRow("true with a null profit") << Json{{"cogsRecorded", true}, {"realizedNetProfit", nullptr}} << false;
    // Only the boolean false denies the cost, so the text false has no effect and the profit
    // decides.
    QTest::newRow("the text false with a profit") << Json{{"cogsRecorded", "false"}, {"realizedNetProfit", 5}}
                                                  << true;
    QTest::newRow("both missing") << Json::object() << false;
  }

  void shouldTellWhetherTheCostOfGoodsWasRecorded() {
    QFETCH(Json, reply);
    QFETCH(bool, recorded);

    QCOMPARE(FinancialAudit::fromJson(reply).cogsRecorded, recorded);
  }

  void shouldReadTheAuditsCategoriesAndNames() {
    const FinancialAudit audit = FinancialAudit::fromJson(
        {{"lowStockAlerts", 3.0},
         {"deadStockAlerts", "3"},
         {"totalInvestment", true},
         {"projectedRevenue", "12.50"},
         {"framesStats", {{"totalPhysicalQty", 12}, {"totalInvestmentCost", "99.99"}}},
         {"lensesStats", nullptr},
         {"contactLensesStats", {{"categoryName", nullptr}}},
         {"productsStats", {{"categoryName", 7}}},
         {"topEarningProductName", nullptr},
         {"mostSoldProductName", 12}});

    // The audit's rule applies: the real 3.0 gives no whole number, while the text 3 on the next
    // line does.
    QCOMPARE(audit.lowStockAlerts, qint64(0));
    QCOMPARE(audit.deadStockAlerts, qint64(3));
    QCOMPARE(audit.totalInvestment, qint64(0));
    QCOMPARE(audit.projectedRevenue, qint64(1250));
    // Each of the four groups has its own default name, used when the name is missing or null, or
    // when the whole group is null. A name that is a number is kept as text, as the 7 shows.
    QCOMPARE(audit.framesStats.categoryName, QStringLiteral("Frames"));
    QCOMPARE(audit.framesStats.totalPhysicalQty, qint64(12));
    QCOMPARE(audit.framesStats.totalInvestmentCost, qint64(9999));
    QCOMPARE(audit.lensesStats.categoryName, QStringLiteral("Lenses"));
    QCOMPARE(audit.contactLensesStats.categoryName, QStringLiteral("Contact Lenses"));
    QCOMPARE(audit.productsStats.categoryName, QStringLiteral("7"));
    // A null product name shows as a dash, and a number as its digits.
    QCOMPARE(audit.topEarningProductName, QStringLiteral("-"));
    QCOMPARE(audit.mostSoldProductName, QStringLiteral("12"));
  }

  void shouldBuildABasicSnapshotFromTheAudit() {
    const FinancialAudit audit = FinancialAudit::fromJson(
        {{"totalInvestment", 500},
         {"lowStockAlerts", 4},
         {"framesStats", {{"totalTypesCount", 2}, {"totalPhysicalQty", 10}, {"lowStockCount", 1}, {"deadStockCount", 5}}},
         {"productsStats", {{"totalTypesCount", 1}, {"totalPhysicalQty", 3}}}});
    const QDateTime now(QDate(2025, 3, 7), QTime(9, 0));

    const StockInsights insights = StockInsightsService::_insightsFromAudit(audit, now);

    QVERIFY(insights.basic);
    // All four categories appear in a fixed order, though the audit here describes just frames and
    // products.
    QCOMPARE(stock_readers_test::keysOf(insights.categories),
             (QStringList{"frames", "lenses", "contact_lenses", "products"}));
    QCOMPARE(insights.categories.value("frames").lowStock, qint64(1));
    // The audit's dead stock of 5 must not turn up as out of stock, which stays at 0.
    QCOMPARE(insights.categories.value("frames").outOfStock, qint64(0));
    // The totals add up the categories: 2 and 1 types make 3, and 10 and 3 pieces make 13. The
    // cost comes from totalInvestment instead, 500 becoming 50000 hundredths.
    QCOMPARE(insights.totals.skus, qint64(3));
    QCOMPARE(insights.totals.units, 13.0);
    QCOMPARE(insights.totals.cost, qint64(50000));
    // This is the audit's overall figure of 4, not the sum over the categories, which would be 1.
    // The audit gives counts without items, so the list stays empty.
    QCOMPARE(insights.lowStock.count, qint64(4));
    QVERIFY(insights.lowStock.items.empty());
    QCOMPARE(insights.outOfStock.count, qint64(0));
    // The time is the one passed in, which lets the test compare it exactly.
    QCOMPARE(insights.generatedAt, std::optional<QDateTime>(now));
    QVERIFY(!insights.last30Days);
  }

  void shouldBuildABasicPerformanceFromTheOldReport() {
    // The list mixes spellings of the categories with a number, which is dropped, and with an
    // empty object, which still becomes a row.
    const Json stats = Json::array({{{"category", "Frames"}, {"productName", "F1"}, {"unitsSold", 2}, {"totalRevenue", "10.10"}},
                                    {{"category", "LENSES"}, {"unitsSold", 1}, {"totalRevenue", 20.2}},
                                    7,
                                    {{"category", "Contact Lenses"}},
                                    {{"category", "contact-lenses"}},
                                    {{"category", "Accessories"}},
                                    Json::object()});

    const StockPerformance performance = StockInsightsService::_performanceFromOld({{"stats", stats}});

    QVERIFY(performance.basic);
    QStringList categories;
    for (const PerfRow& row : performance.rows) {
      categories << row.category;
      // The old report has no costs, so the cost is absent instead of 0, while the value is set
      // even for entries without any revenue.
      QCOMPARE(row.cost, std::optional<qint64>());
      QVERIFY(row.value);
    }
    // Upper and lower case make no difference, and Contact Lenses with a blank is recognised, but
    // the spelling with a hyphen is not and falls under products, like Accessories and the entry
    // without a category.
    QCOMPARE(categories, (QStringList{"frames", "lenses", "contact_lenses", "products", "products", "products"}));
    QCOMPARE(performance.rows[1].name, QStringLiteral("-"));
    QCOMPARE(performance.totals.items, qint64(6));
    QCOMPARE(performance.totals.units, 3.0);
    // The revenues are added in hundredths: 1010 from the text and 2020 from the number make 3030.
    QCOMPARE(performance.totals.value, qint64(3030));
    QCOMPARE(performance.totals.profit, std::optional<qint64>());
    QVERIFY(performance.trend.empty());
    QVERIFY(StockInsightsService::_performanceFromOld(Json::object()).rows.empty());
  }

  void shouldWriteADateWithoutPaddingTheYear_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    QTest::newRow("March") << QDate(2025, 3, 7) << "2025-03-07";
    // Month and day are padded to two digits but the year is not, so 987 stays at three digits.
    QTest::newRow("a short year") << QDate(987, 1, 5) << "987-01-05";
    QTest::newRow("the last day of the year") << QDate(2024, 12, 31) << "2024-12-31";
  }

  void shouldWriteADateWithoutPaddingTheYear() {
    QFETCH(QDate, date);
    QFETCH(QString, text);

    QCOMPARE(StockInsightsService::ymd(date), text);
  }
};

ZZ_TEST_APPLESS_MAIN(stock_readers_test, StockReadersTest)
#include "stock_readers_test.moc"
