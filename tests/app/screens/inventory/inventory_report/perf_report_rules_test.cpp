// The product performance report's rules without widgets or a backend: the periods by
// calendar day, the trend's bars, the key figures' fallbacks, the table's filter, order
// and pages, and the CSV it exports.

#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <optional>
#include <vector>

#include "build_paths.h"
#include "file_contents.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_report/perf_csv.h"
#include "screens/inventory/inventory_report/perf_period.h"
#include "screens/inventory/inventory_report/perf_table.h"
#include "screens/inventory/inventory_report/perf_trend.h"
#include "screens/inventory/inventory_report/product_performance_model.h"
#include "services/export/csv_writer.h"
#include "services/http/api_service.h"
#include "spreadsheet_read_back.h"
#include "test_entries.h"

namespace {

// Amounts are whole hundredths: 23450 is exported as 234.50. A value or cost left out stays empty
// and is not turned into 0, which the sorting, totals and export tests depend on.
PerfRow perfRow(const QString& name, const QString& category, double units, std::optional<qint64> value,
                std::optional<qint64> cost = std::nullopt, std::optional<QDate> sold = std::nullopt) {
  PerfRow row;
  row.name = name;
  row.category = category;
  row.units = units;
  row.value = value;
  row.cost = cost;
  // Profit needs both figures: 24000 and 10000 give 14000, 9000 and 12000 give a loss of 3000, and
  // a row without a cost has no profit at all.
  if (value && cost) {
    row.profit = *value - *cost;
  }
  if (sold) {
    row.lastSold = QDateTime(*sold, QTime(15, 30));
  }
  return row;
}

// Each point made here has a profit, a quarter of its value, so 300 gives 75. A bar without a
// profit can then only be one that was put in to fill a gap.
PerfTrendPoint trendPoint(const QString& bucket, qint64 value) {
  return {.bucket = bucket, .value = value, .profit = value / 4, .units = 1};
}

QStringList bucketsOf(const PerfTrend::Filled& filled) {
  QStringList all;
  for (const PerfTrendPoint& bar : filled.points) {
    all << bar.bucket;
  }
  return all;
}

// The table hands out positions into the rows, not rows of their own. at() throws on a position
// outside them instead of reading past the end.
QStringList perfNamesOf(const std::vector<PerfRow>& rows, const std::vector<int>& shown) {
  QStringList names;
  for (const int position : shown) {
    names << rows.at(std::size_t(position)).name;
  }
  return names;
}

// A shelf with a figure missing here and there.
std::vector<PerfRow> perfShelf() {
  // The coating has no cost and so no profit, Daily Lens 30 sells at a loss and has no sale date,
  // and Blue Cut Lens has no figures but its units. The order of the rows matters as well, since
  // rows that tie in a sort are expected in this order.
  return {perfRow("Ray-Ban Aviator", "frames", 2, 24000, 10000, QDate(2025, 3, 5)),
          perfRow("anti-glare coating", "lenses", 5, 5000, std::nullopt, QDate(2025, 3, 6)),
          perfRow("Daily Lens 30", "contact_lenses", 3, 9000, 12000),
          perfRow("Cleaning Cloth", "products", 10, 1500, 500, QDate(2025, 2, 1)),
          perfRow("Blue Cut Lens", "lenses", 1, std::nullopt)};
}

// Both ends are midnight at the start of their day, so the end names the last day counted and not
// the moment it is over.
PerfRange dayRange(const QDate& first, const QDate& last) {
  return {PerfPeriod::midnight(first), PerfPeriod::midnight(last)};
}

}  // namespace

// Periods, trend, table and export are called directly with hand-made rows, and the model gets its
// report through showReport, so the ApiService it is built with is never asked for one here.
class PerfReportRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // Undone here and not at the end of the tests that change them, because a failed check leaves
  // its test early and would pass the Spanish texts or the time zone on to the next one.
  void cleanup() {
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    qunsetenv("TZ");
    // The C library takes up a changed TZ when tzset is called.
    tzset();
  }

  // Both ends count: 27 March to 2 April is five days and two, which makes the 7. Today is passed
  // in, so the results do not depend on the day the test runs.
  void shouldCountPeriodsInCalendarDays_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");

    const QByteArray berlin("Europe/Berlin");
    // Clocks went forward on 30 March 2025 and back on 26 October 2025 in Berlin.
    QTest::newRow("a week over the spring change") << berlin << QDate(2025, 4, 2) << "7d" << QDate(2025, 3, 27)
                                                   << QDate(2025, 4, 2);
    QTest::newRow("a week over the autumn change") << berlin << QDate(2025, 10, 28) << "7d" << QDate(2025, 10, 22)
                                                   << QDate(2025, 10, 28);
    // 20 days of March and 10 of April make the 30.
    QTest::newRow("30 days over the spring change") << berlin << QDate(2025, 4, 10) << "30d" << QDate(2025, 3, 12)
                                                    << QDate(2025, 4, 10);
    // 28 days of August, 30 of September, 31 of October and 1 of November make the 90.
    QTest::newRow("90 days over both") << berlin << QDate(2025, 11, 1) << "90d" << QDate(2025, 8, 4)
                                       << QDate(2025, 11, 1);
    // February has no 31st, so going back a month from today's date is not enough: the range runs
    // from the first to the last day of the month before.
    QTest::newRow("last month on 31 March") << berlin << QDate(2025, 3, 31) << "last_month" << QDate(2025, 2, 1)
                                            << QDate(2025, 2, 28);
    QTest::newRow("last month on 31 March of a leap year") << berlin << QDate(2024, 3, 31) << "last_month"
                                                           << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    // The month before January lies in the previous year.
    QTest::newRow("last month in January") << berlin << QDate(2025, 1, 15) << "last_month" << QDate(2024, 12, 1)
                                           << QDate(2024, 12, 31);
    // This month and this year begin on their first day and end today, not on the last day of the
    // period.
    QTest::newRow("this month") << berlin << QDate(2025, 3, 31) << "month" << QDate(2025, 3, 1) << QDate(2025, 3, 31);
    QTest::newRow("this year") << berlin << QDate(2025, 3, 31) << "year" << QDate(2025, 1, 1) << QDate(2025, 3, 31);
    QTest::newRow("a week in New York's spring change") << QByteArray("America/New_York") << QDate(2025, 3, 12) << "7d"
                                                        << QDate(2025, 3, 6) << QDate(2025, 3, 12);
  }

  void shouldCountPeriodsInCalendarDays() {
    QFETCH(QByteArray, zone);
    QFETCH(QDate, today);
    QFETCH(QString, key);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    // The zone has to be in force before the range is worked out, since its midnights are local
    // times.
    qputenv("TZ", zone);
    tzset();

    // The report is opened late in the evening, as the clock it is given says.
    const std::optional<PerfRange> range = PerfPeriod::rangeOf(key, today);

    QVERIFY(range && range->start && range->end);
    QCOMPARE(range->start->date(), first);
    QCOMPARE(range->end->date(), last);
    // The times are checked because a sum in hours goes wrong here: 6 times 24 hours before
    // midnight on 2 April in Berlin is 23:00 on 26 March, and over the autumn change the same sum
    // lands at 01:00.
    QCOMPARE(range->start->time(), QTime(0, 0));
    QCOMPARE(range->end->time(), QTime(0, 0));
  }

  // Two results must be kept apart: "all" gives a range with both ends open, while "custom" and an
  // unknown key give no range, which leaves the caller's range as it was.
  void shouldLeaveTheRangeOpenForAllTimeAndAloneForCustom() {
    const std::optional<PerfRange> all = PerfPeriod::rangeOf(QStringLiteral("all"), QDate(2025, 3, 7));
    QVERIFY(all);
    QCOMPARE(*all, PerfRange{});
    QCOMPARE(PerfPeriod::label(*all), Localizer::instance().text(QStringLiteral("all_time")));
    QVERIFY(!PerfPeriod::rangeOf(QStringLiteral("custom"), QDate(2025, 3, 7)));
    QVERIFY(!PerfPeriod::rangeOf(QStringLiteral("fortnight"), QDate(2025, 3, 7)));
    QCOMPARE(PerfPeriod::label(dayRange(QDate(2025, 3, 1), QDate(2025, 3, 7))), QStringLiteral("1 Mar 2025 – 7 Mar 2025"));
  }

  void shouldTakeTheLatestClockReadingForEachPeriod() {
    ApiService api;
    QDateTime now(QDate(2025, 3, 31), QTime(23, 59, 30));
    // The clock captures now by reference, so assigning to now later moves the model's time.
    ProductPerformanceModel model(api, QStringLiteral("All Categories"), [&now] { return now; });
    // The model starts with 30 days including today: 2 to 31 March.
    QCOMPARE(model.range(), dayRange(QDate(2025, 3, 2), QDate(2025, 3, 31)));
    now = QDateTime(QDate(2025, 4, 1), QTime(0, 0, 30));
    // A minute later it is April, so last month is March. A model that had kept the time it was
    // built at would answer with February.
    model.setPeriod(QStringLiteral("last_month"), false);
    QCOMPARE(model.range(), dayRange(QDate(2025, 3, 1), QDate(2025, 3, 31)));
    // Choosing custom keeps the range in place until dates are picked.
    model.setPeriod(QStringLiteral("custom"), false);
    QCOMPARE(model.range(), dayRange(QDate(2025, 3, 1), QDate(2025, 3, 31)));
  }

  void shouldFillTheTrend_data() {
    QTest::addColumn<std::vector<PerfTrendPoint>>("trend");
    QTest::addColumn<PerfRange>("range");
    QTest::addColumn<bool>("daily");
    QTest::addColumn<QStringList>("bars");
    QTest::addColumn<QList<qint64>>("values");

    const PerfRange may = dayRange(QDate(2025, 5, 1), QDate(2025, 5, 7));
    // Days without a point become bars of 0, so the two points turn into seven bars, one for each
    // day of the range.
    QTest::newRow("gaps filled over the range")
        << std::vector{trendPoint("2025-05-03", 300), trendPoint("2025-05-05", 500)} << may << true
        << QStringList{"2025-05-01", "2025-05-02", "2025-05-03", "2025-05-04", "2025-05-05", "2025-05-06", "2025-05-07"}
        << QList<qint64>{0, 0, 300, 0, 500, 0, 0};
    // The later point wins and the two are not added up: 250, not 350.
    QTest::newRow("a later point of a bucket replaces an earlier")
        << std::vector{trendPoint("2025-05-02", 100), trendPoint("2025-05-02", 250)} << dayRange(QDate(2025, 5, 1), QDate(2025, 5, 3))
        << true << QStringList{"2025-05-01", "2025-05-02", "2025-05-03"} << QList<qint64>{0, 250, 0};
    QTest::newRow("points outside the range dropped")
        << std::vector{trendPoint("2025-04-30", 900), trendPoint("2025-05-02", 100), trendPoint("2025-05-09", 900)}
        << dayRange(QDate(2025, 5, 1), QDate(2025, 5, 2)) << true << QStringList{"2025-05-01", "2025-05-02"}
        << QList<qint64>{0, 100};
    // With both ends open the points set the limits, and the filling carries on over the end of
    // May.
    QTest::newRow("without a range, first to last point")
        << std::vector{trendPoint("2025-05-30", 100), trendPoint("2025-06-01", 200)} << PerfRange{} << true
        << QStringList{"2025-05-30", "2025-05-31", "2025-06-01"} << QList<qint64>{100, 0, 200};
    // Buckets of year and month turn daily off. The range covers 24 months, yet only the four from
    // the first to the last point are drawn, so monthly bars are not padded out to the range.
    QTest::newRow("monthly, from the first to the last month")
        << std::vector{trendPoint("2024-11", 100), trendPoint("2025-02", 400)} << dayRange(QDate(2024, 1, 1), QDate(2025, 12, 31))
        << false << QStringList{"2024-11", "2024-12", "2025-01", "2025-02"} << QList<qint64>{100, 0, 0, 400};
    QTest::newRow("a bucket that is no date is skipped")
        << std::vector{PerfTrendPoint{}, trendPoint("2025-05-01", 100), trendPoint("soon", 5), trendPoint("2025-05-02", 200)}
        << PerfRange{} << true << QStringList{"2025-05-01", "2025-05-02"} << QList<qint64>{100, 200};
    // There is no month 13, so neither point has a usable date. Without a dated point there are no
    // bars at all, even though the range is known.
    QTest::newRow("only undated points") << std::vector{PerfTrendPoint{}, trendPoint("2025-13-01", 5)} << may << true
                                         << QStringList{} << QList<qint64>{};
    QTest::newRow("empty") << std::vector<PerfTrendPoint>{} << may << true << QStringList{} << QList<qint64>{};
  }

  void shouldFillTheTrend() {
    QFETCH(std::vector<PerfTrendPoint>, trend);
    QFETCH(PerfRange, range);
    QFETCH(bool, daily);
    QFETCH(QStringList, bars);
    QFETCH(QList<qint64>, values);

    const PerfTrend::Filled filled = PerfTrend::filled(trend, range);

    QCOMPARE(filled.daily, daily);
    QCOMPARE(bucketsOf(filled), bars);
    QList<qint64> shown;
    for (const PerfTrendPoint& bar : filled.points) {
      shown << bar.value;
      // In this data a bar of 0 is always a filled gap. Its profit has to stay empty, as a 0 would
      // claim that a profit was known.
      if (bar.value == 0) {
        QVERIFY(!bar.profit);
      }
    }
    QCOMPARE(shown, values);
  }

  // The range would need 732 bars. The first 400 are kept: 365 take up 2023, and the other 35 end
  // on 4 February 2024.
  void shouldStopTheTrendAt400Bars() {
    const PerfTrend::Filled filled =
        PerfTrend::filled({trendPoint("2023-01-01", 1)}, dayRange(QDate(2023, 1, 1), QDate(2025, 1, 1)));
    QCOMPARE(filled.points.size(), std::size_t(PerfTrend::kMaxBars));
    QCOMPARE(filled.points.back().bucket, QStringLiteral("2024-02-04"));
  }

  void shouldFallBackForTheKeyFigures() {
    // Without a report the totals are 0 and not an error.
    QCOMPARE(ProductPerformanceModel::totalsOf(std::nullopt, QStringLiteral("all")).value, 0);

    StockPerformance report;
    report.rows = perfShelf();
    // Chosen to disagree with the rows, whose values add up to 39500, so that 99 can only come
    // from the report's own totals.
    report.totals.value = 99;
    report.totals.profit = 7;
    PerfTotals frames;
    frames.value = 24000;
    frames.profit = 14000;
    report.byCategory.append(QStringLiteral("frames"), frames);

    QCOMPARE(ProductPerformanceModel::totalsOf(report, QStringLiteral("all")).value, 99);
    QCOMPARE(ProductPerformanceModel::totalsOf(report, QStringLiteral("frames")).profit, std::optional<qint64>(14000));
    // Lenses have no totals of their own: summed from their rows, a missing value as 0.
    const PerfTotals lenses = ProductPerformanceModel::totalsOf(report, QStringLiteral("lenses"));
    // 5 and 1 units make 6, and 5000 plus a missing value stays 5000. Profit, margin and cost
    // coverage are left empty, because no lens row has a cost to base them on.
    QCOMPARE(lenses.units, 6.0);
    QCOMPARE(lenses.value, 5000);
    QCOMPARE(lenses.cost, 0);
    QVERIFY(!lenses.profit && !lenses.marginPct && !lenses.costCoveragePct);
  }

  // A missing figure ranks below every number, so it comes first going up and last going down.
  // Rows that tie keep the shelf's order in both directions: the coating stands before Blue Cut
  // Lens whichever way the cost is sorted.
  void shouldSortWithMissingFiguresFirst_data() {
    QTest::addColumn<PerfColumn>("column");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("cost, largest first: costed rows on top")
        << PerfColumn::Cost << false
        << QStringList{"Daily Lens 30", "Ray-Ban Aviator", "Cleaning Cloth", "anti-glare coating", "Blue Cut Lens"};
    QTest::newRow("cost ascending: the rows without a cost first")
        << PerfColumn::Cost << true
        << QStringList{"anti-glare coating", "Blue Cut Lens", "Cleaning Cloth", "Ray-Ban Aviator", "Daily Lens 30"};
    // The profits in order are 14000, 1000 and -3000, followed by the two rows that have none.
    QTest::newRow("profit, a loss below every gain and above none")
        << PerfColumn::Profit << false
        << QStringList{"Ray-Ban Aviator", "Cleaning Cloth", "Daily Lens 30", "anti-glare coating", "Blue Cut Lens"};
    // Compared by character code, "anti-glare coating" would come last, after all the capitals.
    QTest::newRow("name A to Z, whatever the letter case")
        << PerfColumn::Name << true
        << QStringList{"anti-glare coating", "Blue Cut Lens", "Cleaning Cloth", "Daily Lens 30", "Ray-Ban Aviator"};
    // The two rows without a date lead in shelf order, followed by 1 February, 5 March and 6
    // March.
    QTest::newRow("last sold, never sold counts as long ago")
        << PerfColumn::LastSold << true
        << QStringList{"Daily Lens 30", "Blue Cut Lens", "Cleaning Cloth", "Ray-Ban Aviator", "anti-glare coating"};
    QTest::newRow("category by its translated name")
        << PerfColumn::Category << true
        << QStringList{"Daily Lens 30", "Ray-Ban Aviator", "anti-glare coating", "Blue Cut Lens", "Cleaning Cloth"};
  }

  void shouldSortWithMissingFiguresFirst() {
    QFETCH(PerfColumn, column);
    QFETCH(bool, ascending);
    QFETCH(QStringList, names);
    const std::vector<PerfRow> rows = perfShelf();
    // The table is given a pointer to the rows, so the rows have to outlive it.
    PerfTable table(&rows);

    QCOMPARE(perfNamesOf(rows, table.rows({.sortColumn = column, .ascending = ascending})), names);
  }

  void shouldFilterByCategoryAndByNameOrCategoryName() {
    const std::vector<PerfRow> rows = perfShelf();
    PerfTable table(&rows);
    // The result is sorted to make the check independent of the table's own order. This sort puts
    // capitals first, which is why "Blue Cut Lens" stands before "anti-glare coating" below.
    const auto names = [&](const QString& category, const QString& search) {
      QStringList found = perfNamesOf(rows, table.rows({.category = category, .search = search}));
      found.sort();
      return found;
    };
    // The category is matched as a whole, so contact_lenses is not part of lenses.
    QCOMPARE(names("lenses", ""), (QStringList{"Blue Cut Lens", "anti-glare coating"}));
    // Spaces around the search and letter case do not count. The coating has no "lens" in its name
    // and is found by its category's name.
    QCOMPARE(names("all", "  LENS "), (QStringList{"Blue Cut Lens", "Daily Lens 30", "anti-glare coating"}));
    // Category and search must both match, and the cloth belongs to products.
    QCOMPARE(names("frames", "cloth"), QStringList{});
    QVERIFY(Localizer::instance().load(QStringLiteral("es")));
    // Has to follow the change of language, as the table would otherwise go on searching the
    // English category names.
    table.forgetLabels();
    // "Lentes" is the Spanish for lenses: every lens row, and the contact lenses by theirs.
    const QString lenses = Localizer::instance().text(QStringLiteral("lenses")).left(5);
    QVERIFY(names("all", lenses).contains(QStringLiteral("anti-glare coating")));
  }

  void shouldPageAndClampThePage() {
    ApiService api;
    ProductPerformanceModel model(api, QStringLiteral("All Categories"));
    StockPerformance report;
    // The falling values keep the items in number order under the default sort. Padding to two
    // digits gives "Item 00" to "Item 59", so a search for "item 0" finds exactly ten.
    for (int i = 0; i < 60; ++i) {
      report.rows.push_back(perfRow(QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0')),
                                    i < 10 ? "frames" : "products", 1, 1000 - i));
    }
    model.showReport(report);
    // First row shown, last row shown and number of rows after filtering, counted from 1: the
    // second page of 25 gives 26, 50, 60.
    const auto span = [&model] {
      const std::vector<int> page = model.visibleRows();
      const int start = model.pageIndex() * model.pageSize();
      return QList<int>{start + 1, start + int(page.size()), int(model.rows().size())};
    };
    QCOMPARE(span(), (QList<int>{1, 25, 60}));
    model.nextPage();
    QCOMPARE(span(), (QList<int>{26, 50, 60}));
    model.nextPage();
    QCOMPARE(span(), (QList<int>{51, 60, 60}));
    // 60 rows in pages of 25 make three pages, so another step forward stays on index 2.
    model.nextPage();
    QCOMPARE(model.pageIndex(), 2);
    // A new page size returns to the first page, since the old index would point at other rows.
    model.setPageSize(50);
    QCOMPARE(span(), (QList<int>{1, 50, 60}));
    // A size of 30 is not accepted and gives 25, not the 50 set just before.
    model.setPageSize(30);
    QCOMPARE(model.pageSize(), 25);

    // The search starts at the first page.
    model.nextPage();
    model.nextPage();
    model.setSearch(QStringLiteral("item 0"));
    QCOMPARE(span(), (QList<int>{1, 10, 10}));
    // A report that shrinks under the page in view leaves no empty page.
    model.setSearch({});
    model.nextPage();
    model.nextPage();
    // 30 rows make two pages and index 2 no longer exists. The model goes back to the first page,
    // not to the last one left.
    report.rows.resize(30);
    model.showReport(report);
    QCOMPARE(model.pageIndex(), 0);
    model.setCategory(QStringLiteral("nothing"));
    // A list without rows still counts as one page, so the page index 0 stays valid.
    QCOMPARE(model.pageCount(), 1);
    QVERIFY(model.visibleRows().empty());
  }

  void shouldTurnTheSortOnASecondTap() {
    ApiService api;
    // The name shown for a category is accepted and turned into its key.
    ProductPerformanceModel model(api, QStringLiteral("Lenses"));
    QCOMPARE(model.category(), QStringLiteral("lenses"));
    QCOMPARE(model.sortColumn(), PerfColumn::Value);
    QVERIFY(!model.ascending());
    // The first tap on a new column picks the direction by its kind: names start from A, figures
    // from the largest. Only a second tap on the same column turns it round.
    model.tapHeading(PerfColumn::Name);
    QVERIFY(model.ascending());
    model.tapHeading(PerfColumn::Name);
    QVERIFY(!model.ascending());
    model.tapHeading(PerfColumn::Profit);
    QVERIFY(!model.ascending());
    model.tapHeading(PerfColumn::Profit);
    QVERIFY(model.ascending());
    // Choosing the category already in force lifts the filter.
    model.toggleCategory(QStringLiteral("lenses"));
    QCOMPARE(model.category(), QStringLiteral("all"));
    model.toggleCategory(QStringLiteral("frames"));
    QCOMPARE(model.category(), QStringLiteral("frames"));
  }

  void shouldWriteTheCsvLines() {
    std::vector<PerfRow> rows{perfRow("Frame, \"Aviator\"", "frames", 3, 23450, 10000, QDate(2025, 3, 7)),
                              perfRow("=HYPERLINK(\"x\")", "lenses", 1, std::nullopt),
                              perfRow("-5 Drops", "products", 2.5, -1250, 0),
                              perfRow("+44 Case", "products", 1, 100, 150)};
    // The margin is exported with one decimal, so 57.36 becomes 57.4.
    rows[0].marginPct = 57.36;
    rows[0].inStock = 4;
    rows[2].inStock = -2;
    rows[3].marginPct = -50;

    // The columns named as numbers are left out of the apostrophe guard. That is how -12.50 stays
    // a number while the name "-5 Drops" gets an apostrophe in front.
    const QByteArray csv = CsvWriter::encode(PerfCsv::table(rows, {0, 1, 2, 3}), PerfCsv::numberColumns());

    const QList<QByteArray> lines = csv.split('\n');
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], "Item,Category,Units,Sales value,Cost,Profit,Margin,In stock,Last sold\r");
    QCOMPARE(lines[1], "\"Frame, \"\"Aviator\"\"\",Frames,3.0,234.50,100.00,134.50,57.4,4.0,2025-03-07\r");
    // Figures that are missing give empty cells. The next row has a cost of 0, which is written as
    // 0.00, so the two can be told apart.
    QCOMPARE(lines[2], "\"'=HYPERLINK(\"\"x\"\")\",Lenses,1.0,,,,,,\r");
    QCOMPARE(lines[3], "'-5 Drops,Products & accessories,2.5,-12.50,0.00,-12.50,,-2.0,\r");
    // 100 less 150 is a loss of 50 hundredths, written as -0.50. This is the last line and has no
    // line ending after it.
    QCOMPARE(lines[4], "'+44 Case,Products & accessories,1.0,1.00,1.50,-0.50,-50.0,,");
    QCOMPARE(PerfCsv::fileName(QDate(2025, 3, 7)), QStringLiteral("stock_performance_20250307.csv"));
  }

  // What a spreadsheet makes of the file: LibreOffice reads it back as text and numbers.
  void shouldReadBackInASpreadsheet() {
    std::vector<PerfRow> rows{perfRow("Frame, \"Aviator\"", "frames", 3, 23450, 10000, QDate(2025, 3, 7)),
                              perfRow("=1+1", "lenses", 1, std::nullopt), perfRow("-5 Drops", "products", 2, -1250, 0)};
    // The folder and the file in it are removed when the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stock_performance_20250307.csv"));
    QVERIFY(CsvWriter::save(path, PerfCsv::table(rows, {0, 1, 2}), PerfCsv::numberColumns()).isWritten());

    // Texts come back quoted, numbers in their plain form, a formula as its value.
    const QList<QStringList> back = SpreadsheetReadBack::read({path}, QStringLiteral("CSV:44,34,76,1")).value(path);
    QCOMPARE(back.size(), 4);
    // The margin and the stock were not set here, so they come back empty. The doubled quotes of
    // the file are single again inside the name.
    QCOMPARE(back[1], (QStringList{"\"Frame, \"Aviator\"\"", "\"Frames\"", "3", "234.5", "100", "134.5", "", "", "2025-03-07"}));
    // The guarded formula stays the text it was; it is not worked out to 2.
    QCOMPARE(back[2], (QStringList{"\"'=1+1\"", "\"Lenses\"", "1", "", "", "", "", "", ""}));
    // A cost of 0 comes back as 0 and not as an empty cell, and the loss is still a number
    // although it starts with a minus.
    QCOMPARE(back[3], (QStringList{"\"'-5 Drops\"", "\"Products & accessories\"", "2", "-12.5", "0", "-12.5", "", "", ""}));
  }
};

ZZ_TEST_MAIN(perf_report_rules_test, PerfReportRulesTest)

#include "perf_report_rules_test.moc"
