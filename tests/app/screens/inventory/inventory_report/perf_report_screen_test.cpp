// The product performance report as the shop's staff use it, against the local backend
// (its answers injected where a path is still to come): the latest period's answer wins,
// a failed reload keeps the report under the red banner, the older backend's basic report,
// the CSV export, and screenshots in English and Arabic.

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>

#include "../backward_labels.h"
#include "application_look.h"
#include "build_paths.h"
#include "chosen_file_dialogs.h"
#include "core/navigator.h"
#include "file_contents.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_report/perf_filters.h"
#include "screens/inventory/inventory_report/perf_item_table.h"
#include "screens/inventory/inventory_report/product_performance_screen.h"
#include "screenshot.h"
#include "signed_in_owner.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"
#include "widgets/app_pager.h"
#include "widgets/app_search_field.h"
#include "widgets/app_table.h"
#include "widgets/app_table_view.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kPerfPath = QStringLiteral("/api/inventory/stock-performance");
// The older path serves oldReport() and is injected only together with a 404 on kPerfPath, which
// is what makes the screen turn to it.
const QString kOldPerfPath = QStringLiteral("/api/inventory/product-performance");

// Builds one row as the backend sends it, working out profit and margin so that a fixture states
// only value and cost. The margin is a percentage rounded to one decimal: value 1680 and cost 720
// give profit 960, 960 / 1680 * 1000 rounds to 571, and the row holds 57.1.
Json perfJsonRow(const char* name, const char* category, double units, Json value, Json cost, Json inStock,
         const char* lastSold, bool linked = true) {
  // Without a numeric cost the profit stays null, not equal to the whole value, and the null then
  // passes on to the margin. A value of 0 also leaves the margin null, since it is the divisor.
  Json profit = value.is_number() && cost.is_number() ? Json(value.get<double>() - cost.get<double>()) : Json(nullptr);
  Json margin = profit.is_number() && value.get<double>() != 0
                    ? Json(std::round(profit.get<double>() / value.get<double>() * 1000) / 10)
                    : Json(nullptr);
  // lastSold is tested first because a null char pointer cannot be turned into a JSON string; it
  // becomes JSON null.
  return {{"category", category}, {"name", name},  {"linked", linked}, {"units", units},     {"value", value},
          {"cost", cost},         {"profit", profit}, {"margin_pct", margin}, {"in_stock", inStock},
          {"last_sold", lastSold ? Json(lastSold) : Json(nullptr)}};
}

// A week of a small shop: four categories, a loss, a row without a cost, one below zero.
Json weekReport() {
  Json trend = Json::array();
  // The seven days add up to 4820, the same as the rows' values and totals.value. Change one of
  // the three and the others have to follow.
  const double days[] = {420, 0, 1250, 310, 0, 880, 1960};
  for (int i = 0; i < 7; ++i) {
    // The day is padded to two digits, so the buckets run from 2025-03-01 to 2025-03-07, the day
    // open() takes as today by default.
    trend.push_back({{"bucket", QStringLiteral("2025-03-%1").arg(i + 1, 2, 10, QLatin1Char('0')).toStdString()},
                     {"value", days[i]},
                     {"profit", days[i] * 0.4},
                     {"units", days[i] / 100}});
  }
  // The lens sold for 1200 has no cost, so costed_value is 4820 - 1200 = 3620 and the coverage
  // 3620 / 4820 = 75.1%. The lenses' margin follows the same rule: 540 over the 900 that has a
  // cost is 60%, not 540 over 2100. Several tests rely on the six rows, two of them lenses.
  return {{"rows",
           {perfJsonRow("Ray-Ban Aviator RB3025", "frames", 4, 1680, 720, 6, "2025-03-07T15:20:00"),
            perfJsonRow("Oakley Holbrook", "frames", 1, 310, 350, 0, "2025-03-04T11:00:00"),
            perfJsonRow("Blue Cut 1.56", "lenses", 6, 900, 360, 40, "2025-03-06T10:00:00"),
            perfJsonRow("Progressive 1.67, \"premium\"", "lenses", 2, 1200, nullptr, nullptr, "2025-03-03T17:45:00", false),
            perfJsonRow("Acuvue Oasys 6pk", "contact_lenses", 5, 600, 420, -2, "2025-03-06T12:10:00"),
            perfJsonRow("Cleaning Spray <b>50 ml</b>", "products", 12, 130, 48, 30, "2025-03-01T09:30:00")}},
          {"totals",
           {{"units", 30},
            {"value", 4820},
            {"cost", 1938},
            {"costed_value", 3620},
            {"profit", 1682},
            {"margin_pct", 46.5},
            {"cost_coverage_pct", 75.1},
            {"items", 6},
            {"pos_bills", 21},
            {"rx_orders", 4},
            {"rx_order_value", 2350}}},
          {"by_category",
           {{"frames", {{"units", 5}, {"value", 1990}, {"cost", 1070}, {"profit", 920}, {"margin_pct", 46.2}}},
            {"lenses", {{"units", 8}, {"value", 2100}, {"cost", 360}, {"profit", 540}, {"margin_pct", 60}}},
            {"contact_lenses", {{"units", 5}, {"value", 600}, {"cost", 420}, {"profit", 180}, {"margin_pct", 30}}},
            {"products", {{"units", 12}, {"value", 130}, {"cost", 48}, {"profit", 82}, {"margin_pct", 63.1}}}}},
          {"trend", trend}};
}

// The older answer has other field names and carries no cost, stock, date or trend, so only the
// basic report can be made from it. Its three rows are what shouldShowTheReport counts in the
// basic case.
Json oldReport() {
  return {{"stats",
           {{{"category", "Frames"}, {"productName", "Ray-Ban Aviator RB3025"}, {"unitsSold", 4}, {"totalRevenue", 1680}},
            {{"category", "Lenses"}, {"productName", "Blue Cut 1.56"}, {"unitsSold", 6}, {"totalRevenue", 900}},
            {{"category", "Accessories"}, {"productName", "Cleaning Spray"}, {"unitsSold", 12}, {"totalRevenue", 130}}}}};
}

// Collects the text of the floating messages now visible, wherever their parent is, by going
// through all the application's widgets. Direction marks are taken out so that a message holding a
// file path equals the plain localized text.
QStringList perfMessages() {
  QStringList texts;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* message = qobject_cast<FloatingMessage*>(widget); message && message->isVisible()) {
      texts << l10n::withoutLeftToRightMarks(message->text());
    }
  }
  return texts;
}

}  // namespace

// Each test injects the backend's answers, opens the screen with open(), waits until its model has
// stopped loading, then acts through the real buttons and fields and reads the result from the
// model, the table, the recorded requests or the exported file. One signed-in owner serves the
// whole run and is reset before each test, while the file dialogs are new each time. Injections
// come before the action that sends the request, because opening the screen already starts a load.
// cleanup() removes the windows before the next test replaces the dialogs they point to.
class PerfReportScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
    useApplicationAssets(build_paths::sourceAssetsDir());
  }

  void init() {
    owner_->reset();
    // New dialogs start with no recorded requests and no chosen path, so a test can compare the
    // number of requests exactly.
    dialogs_ = std::make_shared<ChosenFileDialogs>();
    // When a check fails in init(), Qt Test does not run the test function, so no test goes on in
    // the wrong language.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void cleanup() {
    // Windows left over would hold a pointer to the old dialogs, and their messages would turn up
    // in perfMessages() of a later test.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      window->close();
      // Deleting at once could destroy another window of this list, such as a dialog with a
      // parent, before the loop reaches it.
      window->deleteLater();
    }
    // Runs the event loop so that the deletions asked for above take place now.
    QTest::qWait(10);
    // shouldShowTheReport may have left Arabic loaded.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void cleanupTestCase() { owner_.reset(); }

  // The label given to open() picks the category, and the model narrows the six rows to the two
  // lenses itself. The default period is 30 days with today counted in: 6 to 28 February is 23
  // days, and 7 March makes 30. Last month is the whole of February 2025, 28 days.
  void shouldAskForTheCalendarDaysOfThePeriod() {
    answer(weekReport());
    answer(weekReport());
    auto* screen = open(QStringLiteral("Lenses"));
    QTRY_VERIFY(!screen->model()->loading());
    QCOMPARE(screen->filters()->findChild<KitButton*>(QStringLiteral("category_lenses"))->property("selected"), true);
    QCOMPARE(screen->model()->rows().size(), std::size_t(2));
    screen->filters()->findChild<KitButton*>(QStringLiteral("period_last_month"))->click();
    QTRY_VERIFY(!screen->model()->loading());
    const QStringList queries = owner_->queries("GET", kPerfPath);
    QCOMPARE(queries.size(), 2);
    QVERIFY2(queries[0].contains(QStringLiteral("from=2025-02-06")) && queries[0].contains(QStringLiteral("to=2025-03-07")),
             qPrintable(queries[0]));
    QVERIFY2(queries[1].contains(QStringLiteral("from=2025-02-01")) && queries[1].contains(QStringLiteral("to=2025-02-28")),
             qPrintable(queries[1]));
  }

  // A slow answer for the period left behind never replaces the latest one's.
  void shouldShowOnlyTheLatestPeriodsAnswer() {
    Json slow = weekReport();
    slow["rows"] = Json::array({perfJsonRow("Slow answer", "frames", 1, 1, 1, 1, nullptr)});
    // Being good for one request, the slow answer goes to the first load and leaves the quick one
    // to the second.
    owner_->backend.inject({{"path", kPerfPath.toStdString()}, {"method", "GET"}, {"status", 200}, {"body", slow},
                            {"delay_ms", 1500}, {"times", 1}});
    answer(weekReport());
    auto* screen = open(QStringLiteral("All Categories"));
    // The first request has to reach the backend before the period changes; otherwise the new
    // period's request could take the slow answer and the test would prove nothing.
    QTRY_COMPARE(owner_->requestsTo("GET", kPerfPath), 1);
    QVERIFY(screen->model()->loading());
    screen->filters()->findChild<KitButton*>(QStringLiteral("period_7d"))->click();
    QTRY_VERIFY(!screen->model()->loading());
    auto* progress = screen->findChild<QProgressBar*>();
    QVERIFY(!progress->isVisibleTo(screen));
    QCOMPARE(screen->model()->rows().size(), std::size_t(6));
    // Waits past the 1500 ms delay, so the old answer has had time to arrive. Had it been taken,
    // the model would hold its single row in place of six.
    QTest::qWait(1800);
    QCOMPARE(screen->model()->rows().size(), std::size_t(6));
    QCOMPARE(screen->model()->periodKey(), QStringLiteral("7d"));
    QVERIFY(!screen->model()->loading());
  }

  // The custom chip asks for the first day, then the last, from 2000 to next New Year.
  void shouldAskForACustomRangeDayByDay() {
    answer(weekReport());
    answer(weekReport());
    auto* screen = open(QStringLiteral("All Categories"));
    QTRY_VERIFY(!screen->model()->loading());
    screen->filters()->findChild<KitButton*>(QStringLiteral("period_custom"))->click();
    QCalendarWidget* calendar = nullptr;
    // The calendar is assigned inside the condition, so the pointer comes from the same pass that
    // found the modal window.
    QTRY_VERIFY(QApplication::activeModalWidget() &&
                (calendar = QApplication::activeModalWidget()->findChild<QCalendarWidget*>()));
    QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
    // The limits follow from the screen's clock, 7 March 2025, and the selected day is the first
    // day of the 30-day period shown until now.
    QCOMPARE(calendar->maximumDate(), QDate(2026, 1, 1));
    QCOMPARE(calendar->selectedDate(), QDate(2025, 2, 6));
    calendar->setSelectedDate(QDate(2024, 12, 30));
    // setSelectedDate() does not emit activated(), which Qt sends on Enter or a double click, so
    // the test emits it to confirm the day.
    emit calendar->activated(calendar->selectedDate());
    // The minimum date tells the second calendar from the first, which may still be the active
    // window. It also shows that the last day cannot be set before the first.
    QTRY_VERIFY(QApplication::activeModalWidget() &&
                (calendar = QApplication::activeModalWidget()->findChild<QCalendarWidget*>()) &&
                calendar->minimumDate() == QDate(2024, 12, 30));
    calendar->setSelectedDate(QDate(2025, 1, 2));
    emit calendar->activated(calendar->selectedDate());
    // The period becomes custom only after the second day is chosen, so this comes before the wait
    // for loading to end; the model could otherwise be idle simply because the new load had not
    // begun.
    QTRY_COMPARE(screen->model()->periodKey(), QStringLiteral("custom"));
    QTRY_VERIFY(!screen->model()->loading());
    QVERIFY(owner_->queries("GET", kPerfPath).last().contains(QStringLiteral("from=2024-12-30&to=2025-01-02")));
    // The chip shows the range it stands for.
    QCOMPARE(screen->filters()->findChild<KitButton*>(QStringLiteral("period_custom"))->text(),
             QStringLiteral("30 Dec 2024 – 2 Jan 2025"));
  }

  // The report closed while its load is out: the answer that comes later finds nothing.
  void shouldLetALoadEndAfterTheReportIsClosed() {
    owner_->backend.inject({{"path", kPerfPath.toStdString()}, {"status", 200}, {"body", weekReport()},
                            {"delay_ms", 400}, {"times", 1}});
    auto* screen = open(QStringLiteral("All Categories"));
    // Makes sure the request is out before the window goes.
    QTRY_COMPARE(owner_->requestsTo("GET", kPerfPath), 1);
    QWidget* window = screen->window();
    // Deleted directly, not with deleteLater(), so the screen is gone before the delayed answer
    // comes.
    delete window;
    // Longer than the 400 ms delay, so the answer arrives while events still run. There is nothing
    // to compare: the test passes if the process survives.
    QTest::qWait(700);
  }

  // Offline, a period read before comes from the cache like any answer.
  void shouldShowTheCachedCopyWhenTheServerFails() {
    answer(weekReport());
    auto* screen = open(QStringLiteral("All Categories"));
    QTRY_VERIFY(!screen->model()->loading());
    // This has no times limit, so a repeated attempt is dropped as well.
    owner_->backend.inject({{"path", kPerfPath.toStdString()}, {"drop", true}});
    screen->findChild<KitButton*>(QStringLiteral("perfRefresh"))->click();
    QTRY_VERIFY(!screen->model()->loading());
    // A lower bound, because a dropped request may be sent more than once. It proves that the
    // refresh did go to the server.
    QVERIFY(owner_->requestsTo("GET", kPerfPath) >= 2);
    QVERIFY(!screen->model()->failed());
    // The cached copy counts as a second set of data, which tells it from the first report merely
    // left in place.
    QCOMPARE(screen->model()->dataGeneration(), quint64(2));
    QCOMPARE(screen->model()->rows().size(), std::size_t(6));
  }

  void shouldKeepTheReportUnderTheFailureBanner() {
    answer(weekReport());
    auto* screen = open(QStringLiteral("All Categories"));
    QTRY_VERIFY(!screen->model()->loading());
    QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("perfFailed"))->isVisibleTo(screen));
    // Nothing cached for the year, and the server fails: no report of zeros.
    owner_->backend.inject({{"path", kPerfPath.toStdString()}, {"status", 500}, {"body", {{"message", "down"}}}, {"times", 1}});
    // Another period means another query, so the copy cached for the first period cannot answer
    // it.
    screen->filters()->findChild<KitButton*>(QStringLiteral("period_year"))->click();
    QTRY_VERIFY(!screen->model()->loading());
    QVERIFY(screen->model()->failed());
    QVERIFY(screen->findChild<QWidget*>(QStringLiteral("perfFailed"))->isVisibleTo(screen));
    QCOMPARE(screen->model()->rows().size(), std::size_t(6));
    // Totals are held in hundredths: 4820 becomes 482000. The old figure is still there after the
    // failure.
    QCOMPARE(screen->model()->totals().value, 482000);
    // The next good load clears the banner.
    answer(weekReport());
    screen->filters()->findChild<KitButton*>(QStringLiteral("period_90d"))->click();
    QTRY_VERIFY(!screen->model()->loading());
    QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("perfFailed"))->isVisibleTo(screen));
  }

  void shouldExportTheRowsShownOverEveryPage() {
    answer(weekReport());
    auto* screen = open(QStringLiteral("All Categories"));
    QTRY_VERIFY(!screen->model()->loading());
    // Category and search work on the rows already loaded, so one injected answer is enough and
    // the count below is compared without waiting.
    screen->filters()->findChild<KitButton*>(QStringLiteral("category_lenses"))->click();
    type(screen, QStringLiteral("1."));
    QCOMPARE(screen->model()->rows().size(), std::size_t(2));
    QTemporaryDir folder;
    // The path the dialogs will answer with, standing in for the user's choice.
    dialogs_->path = folder.filePath(QStringLiteral("perf.csv"));

    screen->_exportCsv();

    QCOMPARE(dialogs_->requests.size(), 1);
    QCOMPARE(dialogs_->requests[0].title, Localizer::instance().text(QStringLiteral("save_perf_report_dialog_title")));
    // The date in the name comes from the clock given to the screen, not from the computer's.
    QCOMPARE(dialogs_->requests[0].suggestedName, QStringLiteral("stock_performance_20250307.csv"));
    // The progressive lens comes first although it is later in the answer: rows go by sales value,
    // 1200 before 900. Its name holds a comma and quotes, so it is quoted and its quotes doubled.
    // Its unknown cost, profit, margin and stock are empty fields, not zeros. Lines are parted by
    // CRLF, with none after the last.
    QCOMPARE(contentOf(*dialogs_->path),
             QByteArray("Item,Category,Units,Sales value,Cost,Profit,Margin,In stock,Last sold\r\n"
                        "\"Progressive 1.67, \"\"premium\"\"\",Lenses,2.0,1200.00,,,,,2025-03-03\r\n"
                        "Blue Cut 1.56,Lenses,6.0,900.00,360.00,540.00,60.0,40.0,2025-03-06"));
    QTRY_VERIFY(perfMessages().contains(Localizer::instance().text(QStringLiteral("export_success"), {*dialogs_->path})));

    type(screen, QStringLiteral("no such item"));
    QVERIFY(screen->itemTable()->showsEmpty());
    screen->_exportCsv();
    // Still one request: with no rows to export, the user gets a message and is not asked for a
    // file.
    QCOMPARE(dialogs_->requests.size(), 1);
    QTRY_VERIFY(perfMessages().contains(Localizer::instance().text(QStringLiteral("no_data_to_export"))));
  }

  // Three items, a frame sold below zero, a product without a cost, a line typed at the
  // till, and the frame's purchase price raised after its first sale: March's figures as
  // worked out by hand.
  void shouldReportTheMonthFromTheShopsOwnSales() {
    stockAndSell();
    // The clock stands after the last sale, 2 April, so that sale is left out by the chosen range
    // and not for being in the future.
    auto* screen = open(QStringLiteral("All Categories"), 1440, 900, QDateTime(QDate(2026, 4, 5), QTime(9, 0)));
    QTRY_VERIFY(!screen->model()->loading());
    // Sets the range on the model directly; shouldAskForACustomRangeDayByDay covers the calendars.
    screen->model()->setCustomRange(QDate(2026, 3, 1), QDate(2026, 3, 31));
    QTRY_VERIFY(!screen->model()->loading() && !screen->model()->failed());
    QVERIFY(owner_->queries("GET", kPerfPath).last().contains(QStringLiteral("from=2026-03-01&to=2026-03-31")));

    const PerfTotals totals = screen->model()->totals();
    // Sales are 200 + 51 + 24 + 5 = 280.00. Costs are known for the frames and the lenses only, 90
    // + 20 = 110.00, so profit is 251 - 110 = 141.00 and not 280 - 110.
    QCOMPARE(totals.value, 28000);
    QCOMPARE(totals.cost, 11000);
    QCOMPARE(totals.profit, std::optional<qint64>(14100));
    QCOMPARE(totals.posBills, 3);
    // Sales fell on three days, yet the trend has a point for each of March's 31.
    QCOMPARE(screen->model()->filledTrend().points.size(), std::size_t(31));
    QTemporaryDir folder;
    dialogs_->path = folder.filePath(QStringLiteral("march.csv"));
    screen->_exportCsv();
    // The frames cost 40 at the first sale and 50 at the second, 90 in all, whatever the price
    // became later. Their stock is 2 - 3 = -1, untouched by the sales. The lens margin is 31 / 51
    // = 60.8%. Cloth has a purchase price of 0, which counts as no cost, and the repair kit
    // belongs to no stock item, so its stock is empty too.
    QCOMPARE(contentOf(*dialogs_->path),
             QByteArray("Item,Category,Units,Sales value,Cost,Profit,Margin,In stock,Last sold\r\n"
                        "Lumen LM-1,Frames,2.0,200.00,90.00,110.00,55.0,-1.0,2026-03-10\r\n"
                        "Clear SV,Lenses,2.0,51.00,20.00,31.00,60.8,3.0,2026-03-02\r\n"
                        "Cloth,Products & accessories,3.0,24.00,,,,10.0,2026-03-05\r\n"
                        "Repair kit,Products & accessories,1.0,5.00,,,,,2026-03-05"));

    // The frames alone, from the report's own figures for them.
    screen->filters()->findChild<KitButton*>(QStringLiteral("category_frames"))->click();
    QCOMPARE(screen->model()->totals().value, 20000);
    QCOMPARE(screen->model()->totals().profit, std::optional<qint64>(11000));
    QCOMPARE(screen->itemTable()->view()->model()->rowCount(), 1);
  }

  // Feeds shouldShowTheReport, which runs once for each row. The narrow window is tried with the
  // full report, whose table has more to fit.
  void shouldShowTheReport_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("basic");
    QTest::addColumn<int>("width");
    QTest::newRow("en full") << "en" << false << 1440;
    QTest::newRow("ar full") << "ar" << false << 1440;
    QTest::newRow("en basic") << "en" << true << 1440;
    QTest::newRow("ar basic") << "ar" << true << 1440;
    QTest::newRow("en full narrow") << "en" << false << 1000;
    QTest::newRow("ar full narrow") << "ar" << false << 1000;
  }

  void shouldShowTheReport() {
    QFETCH(QString, language);
    QFETCH(bool, basic);
    QFETCH(int, width);
    if (basic) {
      // Neither injection has a times limit, so both hold for every load of this test.
      owner_->backend.inject({{"path", kPerfPath.toStdString()}, {"status", 404}, {"body", {{"message", "Not found"}}}});
      owner_->backend.inject({{"path", kOldPerfPath.toStdString()}, {"status", 200}, {"body", oldReport()}});
    } else {
      answer(weekReport());
    }
    // Loaded before the screen is built, so its texts and direction come out in this language from
    // the start.
    QVERIFY(Localizer::instance().load(language));
    auto* screen = open(QStringLiteral("All Categories"), width, 1400);
    QTRY_VERIFY(!screen->model()->loading() && screen->model()->data());
    QTest::qWait(50);

    QCOMPARE(screen->model()->basic(), basic);
    QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("perfBasic"))->isVisibleTo(screen), basic);
    QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("perfNote"))->isVisibleTo(screen), !basic);
    // The trend is not created at all for the basic report, whereas the note and the basic notice
    // exist and are only hidden.
    QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("perfTrend")) != nullptr, !basic);
    QCOMPARE(screen->itemTable()->view()->model()->rowCount(), basic ? 3 : 6);
    if (!basic) {
      // A name is text, whatever it holds.
      QCOMPARE(screen->itemTable()->view()->model()->index(5, 0).data().toString(),
               QStringLiteral("Cleaning Spray <b>50 ml</b>"));
    }
    for (QLabel* label : screen->findChildren<QLabel*>()) {
      if (label->isVisibleTo(screen)) {
        QVERIFY2(!label->text().contains(QStringLiteral("stk_")), qPrintable(label->text()));
      }
    }
    const QStringList backward = backwardLabels(*screen);
    QVERIFY2(backward.isEmpty(), qPrintable(backward.join(QStringLiteral(" | "))));
    const QStringList cut = cutFigures(*screen->itemTable()->view());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    // Nothing wider than the window.
    QCOMPARE(screen->window()->width(), width);
    QVERIFY(screen->filters()->width() <= width);
    // Language, kind and width all go into the name, so the six cases do not overwrite each
    // other's picture.
    QVERIFY(!saveScreenshot(screen->window(), QStringLiteral("product_performance_%1_%2_%3")
                                                  .arg(language, basic ? QStringLiteral("basic") : QStringLiteral("full"))
                                                  .arg(width))
                 .isEmpty());
  }

 private:
  // The headings and figures of the table (every column after the item and its category)
  // that do not fit their column whole, in bold as the widest of them are shown.
  static QStringList cutFigures(const AppTableView& view) {
    QStringList cut;
    const QAbstractItemModel& table = *view.model();
    QFont bold = view.font();
    bold.setBold(true);
    const QFontMetrics figures(bold);
    QFont headingFont = view.horizontalHeader()->font();
    headingFont.setBold(true);
    const QFontMetrics headings(headingFont);
    // Starts after the item and its category, the two columns left out of the check.
    for (int column = 2; column < table.columnCount(); ++column) {
      // The room is what the table's own cell layout leaves for text, narrower than the column by
      // its margins. The height of 1 does not matter, as only the width is read.
      const int room =
          AppTable::cellContent(&view, QRect(0, 0, view.columnWidth(column), 1), column, table.columnCount()).width();
      const QString heading = table.headerData(column, Qt::Horizontal).toString();
      if (headings.horizontalAdvance(heading) > room) {
        cut << heading;
      }
      for (int row = 0; row < table.rowCount(); ++row) {
        const QString text = table.index(row, column).data().toString();
        if (figures.horizontalAdvance(text) > room) {
          cut << text;
        }
      }
    }
    return cut;
  }

  // What the user types into the search, in place of what it held.
  static void type(ProductPerformanceScreen* screen, const QString& text) {
    QLineEdit* editor = screen->filters()->searchField()->editor();
    // With everything selected, the first key typed replaces the old text. An empty text would
    // type nothing and leave the old search in place.
    editor->selectAll();
    QTest::keyClicks(editor, text);
  }

  // The next read of the performance path answers `report`.
  void answer(const Json& report) {
    owner_->backend.inject({{"path", kPerfPath.toStdString()}, {"method", "GET"}, {"status", 200}, {"body", report}, {"times", 1}});
  }

  void write(const QByteArray& method, const QString& path, const Json& body) {
    // A failed check returns from this helper only: the test is marked failed, but the caller goes
    // on to its next write.
    const HttpReply reply = owner_->send(method, path, body);
    QVERIFY2(reply.status == 200 || reply.status == 201, (path.toUtf8() + ": " + reply.body).constData());
  }

  // A sale of the lines, for what they add up to.
  static Json sale(const char* date, const Json& lines) {
    // The amount of a line is a unit price, so it is multiplied by the quantity: one frame at 100
    // and two lenses at 25.5 make 151.
    double amount = 0;
    for (const Json& sold : lines) {
      amount += sold.at("amount").get<double>() * sold.at("quantity").get<int>();
    }
    return {{"user_id", SignedInOwner::kShop.toStdString()}, {"name", "Walk-in"}, {"type", "product"},
            {"amount", amount}, {"date", date}, {"products", lines}};
  }

  // A line without id and kind, both sent as null, is one typed at the till and tied to no stock
  // item.
  static Json line(const char* id, const char* kind, const char* name, double price, int quantity) {
    return {{"id", id ? Json(id) : Json()}, {"inventory_type", kind ? Json(kind) : Json()}, {"product", name},
            {"amount", price}, {"quantity", quantity}};
  }

  // The order matters: items exist before they are sold, and each change of the frame's price
  // falls between the writes it is meant to separate. The figures expected in
  // shouldReportTheMonthFromTheShopsOwnSales are worked out from these lines.
  void stockAndSell() {
    write("POST", "/api/inventory/frames",
          {{"id", "f-1"}, {"brand", "Lumen"}, {"model_number", "LM-1"}, {"purchase_price", 40}, {"selling_price", 100},
           {"stock_quantity", 2}, {"min_stock_level", 2}});
    write("POST", "/api/inventory/lens",
          {{"id", "l-1"}, {"brand", "Clear"}, {"type", "SV"}, {"purchase_price", 10}, {"price", 25.5}, {"quantity", 3}});
    write("POST", "/api/inventory/products",
          {{"id", "p-1"}, {"name", "Cloth"}, {"quantity", 10}, {"purchase_price", 0}, {"selling_price", 8},
           {"barcode", "7001"}, {"category", "Accessories"}, {"brand", ""}, {"supplier", ""}});
    // Takes the frame from 2 to -1 before any sale, so selling it starts from below zero.
    write("POST", "/api/inventory/frames/adjust-stock", {{"frameId", "f-1"}, {"delta", -3}});
    write("POST", "/api/sales",
          sale("2026-03-02T10:00:00.000", Json::array({line("f-1", "frame", "Lumen LM-1", 100, 1),
                                                        line("l-1", "lens", "Clear SV", 25.5, 2)})));
    // The date is written with a space and no milliseconds here, unlike in the other sales, and
    // the sale must still count in March.
    write("POST", "/api/sales",
          sale("2026-03-05 12:00:00",
               Json::array({line("p-1", "product", "Cloth", 8, 3), line(nullptr, nullptr, "Repair kit", 5, 1)})));
    // From here on a sold frame costs 50; the one sold on 2 March keeps its 40.
    write("PATCH", "/api/inventory/frames/f-1", {{"purchase_price", 50}});
    write("POST", "/api/sales", sale("2026-03-10T09:00:00.000", Json::array({line("f-1", "frame", "Lumen LM-1", 100, 1)})));
    // Outside March, this sale must not show in the month's figures.
    write("POST", "/api/sales", sale("2026-04-02T16:30:00.000", Json::array({line("l-1", "lens", "Clear SV", 25.5, 1)})));
    // A later price does not change what the earlier sales cost; a sale leaves the stock
    // figures to the stock changes.
    write("PATCH", "/api/inventory/frames/f-1", {{"purchase_price", 70}});
  }

  // The report in a window of its own, by default on 7 March 2025 in the evening.
  ProductPerformanceScreen* open(const QString& label, int width = 1440, int height = 900,
                                 QDateTime now = QDateTime(QDate(2025, 3, 7), QTime(21, 15))) {
    // The navigator has no parent, so it is a top-level window and cleanup() finds and deletes it.
    auto* navigator = new Navigator(nullptr, {});
    // The screen gets a plain pointer to the dialogs, so dialogs_ must not be replaced while it
    // lives. The clock copies now, because the screen goes on calling it after open() has
    // returned.
    auto* screen = new ProductPerformanceScreen(label, {*owner_->api, owner_->network, nullptr, dialogs_.get()},
                                                [now] { return now; });
    navigator->push(screen);
    navigator->resize(width, height);
    navigator->show();
    return screen;
  }

  std::unique_ptr<SignedInOwner> owner_;
  std::shared_ptr<ChosenFileDialogs> dialogs_;
};

ZZ_TEST_MAIN(perf_report_screen_test, PerfReportScreenTest)

#include "perf_report_screen_test.moc"
