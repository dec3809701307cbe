// The stock financial report's periods by the calendar, through a fixed clock: month
// ends, the turn of the year and the weeks across a change of summer time, the texts that
// name a period, and how far the custom range's calendars reach.

#include <QTimeZone>
#include <QtTest>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_report/stock_financial_period.h"
#include "screens/inventory/inventory_report/stock_financial_range_dialog.h"
#include "test_entries.h"

namespace {

using Period = StockFinancialPeriod;
using Preset = StockFinancialPeriod::Preset;

// A named zone with summer time, so the short and long days below occur whatever zone the machine
// is in.
const QTimeZone kLondon("Europe/London");

QDateTime at(int year, int month, int day, int hour, int minute, const QTimeZone& zone = kLondon) {
  return {QDate(year, month, day), QTime(hour, minute), zone};
}

}  // namespace

// The functions under test are handed the current time or date as an argument, so each row can
// place itself on a chosen day. Most expectations compare dates as year-month-day text, where an
// empty text stands for no date.
class StockFinancialPeriodTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The zone comes from the system's time zone data; without it the rows about changes of summer
    // time would mean nothing, so the run stops here.
    QVERIFY(kLondon.isValid());
    useApplicationAssets(build_paths::sourceAssetsDir());
    // The expected subtitles are English texts, so the language is fixed before any test asks for
    // one.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldCountPeriodsByTheCalendar_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");

    QTest::newRow("all time has no dates") << at(2025, 3, 31, 12, 0) << Period::kAllTime << "" << "";
    // The named period has no dates of its own: rangeOf() returns none, and the range dialog
    // supplies them.
    QTest::newRow("a custom range takes the dialog's") << at(2025, 3, 31, 12, 0) << Period::kCustomRange << "" << "";
    // The start is today's date less seven, 31 - 7 = 24, and today is included, so the range
    // touches eight calendar dates.
    QTest::newRow("7 days on 31 March") << at(2025, 3, 31, 12, 0) << Period::kLast7Days << "2025-03-24"
                                        << "2025-03-31";
    // 31 March less 30 days is 1 March, the same range as this month in the next row; the rows for
    // January tell the two periods apart.
    QTest::newRow("30 days on 31 March") << at(2025, 3, 31, 12, 0) << Period::kLast30Days << "2025-03-01"
                                         << "2025-03-31";
    QTest::newRow("this month on 31 March") << at(2025, 3, 31, 12, 0) << Period::kThisMonth << "2025-03-01"
                                            << "2025-03-31";
    // On the first of a month the range is a single day, not the month before.
    QTest::newRow("this month on its 1st") << at(2025, 1, 1, 9, 0) << Period::kThisMonth << "2025-01-01"
                                           << "2025-01-01";
    QTest::newRow("7 days back into December") << at(2025, 1, 3, 9, 0) << Period::kLast7Days << "2024-12-27"
                                               << "2025-01-03";
    // Going back 30 days from 15 January uses 15 to reach 31 December and 15 more to reach the
    // 16th.
    QTest::newRow("30 days back into December") << at(2025, 1, 15, 9, 0) << Period::kLast30Days << "2024-12-16"
                                                << "2025-01-15";
    // 30 March 2025 had 23 hours in London: seven times 24 hours before half past midnight
    // on the 31st is 23:30 on the 23rd, a day too far.
    QTest::newRow("7 days across spring's change, just after midnight")
        << at(2025, 3, 31, 0, 30) << Period::kLast7Days << "2025-03-24" << "2025-03-31";
    // 26 October 2025 had 25 hours: seven times 24 hours before 23:30 on the 27th is
    // 00:30 on the 21st, a day short.
    QTest::newRow("7 days across autumn's change, just before midnight")
        << at(2025, 10, 27, 23, 30) << Period::kLast7Days << "2025-10-20" << "2025-10-27";
    // 30 times 24 hours before a quarter past midnight on 10 April is 23:15 on 10 March.
    QTest::newRow("30 days across spring's change") << at(2025, 4, 10, 0, 15) << Period::kLast30Days << "2025-03-11"
                                                    << "2025-04-10";
  }
  void shouldCountPeriodsByTheCalendar() {
    QFETCH(QDateTime, now);
    QFETCH(QString, period);
    QFETCH(QString, start);
    QFETCH(QString, end);
    // Both ends come from one call with one moment, so they cannot fall on either side of
    // midnight.
    const Period::Range range = Period::rangeOf(period, now);
    QCOMPARE(Period::ymd(range.start), start);
    QCOMPARE(Period::ymd(range.end), end);
  }

  void shouldSetBothDatesFromAPreset_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<Preset>("preset");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Half past midnight after the 23-hour day: subtracting hours instead of calendar days from
    // here lands one date too early, which the rows for yesterday and the last 7 days would show.
    const QDateTime springMidnight = at(2025, 3, 31, 0, 30);
    QTest::newRow("today") << springMidnight << Preset::Today << "2025-03-31" << "2025-03-31";
    // 24 hours before is 23:30 on the 29th.
    QTest::newRow("yesterday after a short day") << springMidnight << Preset::Yesterday << "2025-03-30"
                                                 << "2025-03-30";
    // One day back changes the day, the month and the year together.
    QTest::newRow("yesterday on New Year's Day") << at(2026, 1, 1, 8, 0) << Preset::Yesterday << "2025-12-31"
                                                 << "2025-12-31";
    QTest::newRow("last 7 days") << springMidnight << Preset::Last7Days << "2025-03-24" << "2025-03-31";
    QTest::newRow("this month") << springMidnight << Preset::ThisMonth << "2025-03-01" << "2025-03-31";
    // The same dates as the row for this month, since 31 March less 30 days is the 1st. The dates
    // alone cannot tell these two presets apart on this day.
    QTest::newRow("last 30 days") << springMidnight << Preset::Last30Days << "2025-03-01" << "2025-03-31";
  }
  void shouldSetBothDatesFromAPreset() {
    QFETCH(QDateTime, now);
    QFETCH(Preset, preset);
    QFETCH(QString, from);
    QFETCH(QString, to);
    const Period::Range range = Period::presetRange(preset, now);
    QCOMPARE(Period::ymd(range.start), from);
    QCOMPARE(Period::ymd(range.end), to);
  }

  // Each preset is offered exactly the range it would set, the best case for being shown as
  // chosen; even so only two may answer yes.
  void shouldShowOnlyTodayAndYesterdayAsChosen() {
    const QDateTime now = at(2025, 3, 31, 10, 0);
    // Goes through presets() rather than a list of its own, so a preset added there is expected
    // not to show as chosen unless this test is changed too.
    for (const Preset preset : Period::presets()) {
      const Period::Range own = Period::presetRange(preset, now);
      const bool expected = preset == Preset::Today || preset == Preset::Yesterday;
      QCOMPARE(Period::presetShowsChosen(preset, own, now), expected);
    }
    // Ending today is not enough: a range from 30 to 31 March has the right end but the wrong
    // start for Today.
    QVERIFY(!Period::presetShowsChosen(Preset::Today, {QDate(2025, 3, 30), QDate(2025, 3, 31)}, now));
  }

  // The dates of the subtitle are held left to right, so that Arabic shows them in order.
  void shouldNameThePeriod_data() {
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("printed");
    QTest::newRow("all time") << Period::kAllTime << "" << "" << "Audit period: All time"
                              << "All Time (Complete History)";
    // The same two dates appear in two forms: year first in the subtitle, between left-to-right
    // marks (U+200E), and day first on the printed page, without marks.
    QTest::newRow("a week in March") << Period::kLast7Days << "2025-03-01" << "2025-03-08"
                                     << "Audit period: Last 7 days (\u200e2025-03-01 \u2013 2025-03-08\u200e)"
                                     << "01/03/2025 to 08/03/2025";
    // A start after the end is named as given; neither text swaps the dates or rejects them.
    QTest::newRow("a custom range backwards") << Period::kCustomRange << "2025-05-09" << "2025-05-02"
                                              << "Audit period: Custom range (\u200e2025-05-09 \u2013 2025-05-02\u200e)"
                                              << "09/05/2025 to 02/05/2025";
  }
  void shouldNameThePeriod() {
    QFETCH(QString, period);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, subtitle);
    QFETCH(QString, printed);
    QCOMPARE(Period::subtitle(period, start, end), subtitle);
    QCOMPARE(Period::printed(period, start, end), printed);
  }

  // The last date is the later of 1 January 2030 and the next New Year's Day. In 2025 the fixed
  // date wins, on 31 December 2029 both are the same day, and from 2030 on the limit moves with
  // the year: 2 January 2030 gives 1 January 2031.
  void shouldLetTheCalendarsReachNextNewYear_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("last");
    QTest::newRow("2025") << QDate(2025, 6, 1) << QDate(2030, 1, 1);
    QTest::newRow("New Year's Eve 2029") << QDate(2029, 12, 31) << QDate(2030, 1, 1);
    QTest::newRow("2030") << QDate(2030, 1, 2) << QDate(2031, 1, 1);
    QTest::newRow("2034") << QDate(2034, 8, 15) << QDate(2035, 1, 1);
  }
  void shouldLetTheCalendarsReachNextNewYear() {
    QFETCH(QDate, today);
    QFETCH(QDate, last);
    // The first date takes no argument: it stays at 1 January 2020 while the last one moves.
    QCOMPARE(StockFinancialRangeDialog::firstPickable(), QDate(2020, 1, 1));
    QCOMPARE(StockFinancialRangeDialog::lastPickable(today), last);
  }

  void shouldOpenTheDialogOnTheReportsDatesOrTheLastWeek() {
    // Again the night after the short day, so the fallback week has to start on the 24th by the
    // calendar, not on the 23rd.
    const QDateTime now = at(2025, 3, 31, 0, 30);
    // Two readable dates are used as they are, although they lie outside the last week.
    QCOMPARE(StockFinancialRangeDialog::initialRange("2025-02-01", "2025-02-10", now),
             (Period::Range{QDate(2025, 2, 1), QDate(2025, 2, 10)}));
    QCOMPARE(StockFinancialRangeDialog::initialRange("", "", now),
             (Period::Range{QDate(2025, 3, 24), QDate(2025, 3, 31)}));
    // Neither text is a date in year-month-day form: the first is written day first, the second
    // has a month 13. They are treated like the empty ones above, so the dialog opens on a usable
    // range.
    QCOMPARE(StockFinancialRangeDialog::initialRange("31/12/2024", "2025-13-01", now),
             (Period::Range{QDate(2025, 3, 24), QDate(2025, 3, 31)}));
  }
};

// As the class with Q_OBJECT lives in this .cpp file, the moc code included below has to follow
// its declaration.
ZZ_TEST_MAIN(stock_financial_period_test, StockFinancialPeriodTest)
#include "stock_financial_period_test.moc"
