// The stock financial report against the local backend: what it shows of an audit, the
// red banner over the last figures when a fetch fails, the newest fetch winning, the
// custom range, and the export that waits for the fetch current when it is pressed; with
// screenshots in English and Arabic, with and without the cost of goods.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <memory>
#include <tuple>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "../backward_labels.h"
#include "application_look.h"
#include "build_paths.h"
#include "financial_audit_answers.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "pdf_file_printer.h"
#include "pdf_probe.h"
#include "screens/inventory/inventory_report/stock_financial_category_table.h"
#include "screens/inventory/inventory_report/stock_financial_range_dialog.h"
#include "screens/inventory/inventory_report/stock_financial_report_body.h"
#include "screens/inventory/inventory_report/stock_financial_report_model.h"
#include "screens/inventory/inventory_report/stock_financial_report_screen.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/inventory/stock_ui/stock_header_button.h"
#include "screens/inventory/stock_ui/stock_kpi_card.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "screens/state/currency_provider.h"
#include "screenshot.h"
#include "services/stock/financial_audit.h"
#include "signed_in_owner.h"
#include "test_entries.h"
#include "ui/busy_spinner.h"
#include "ui/look.h"
#include "ui/elided_label.h"
#include "ui/fit_label.h"
#include "ui/kit_button.h"
#include "widgets/app_dialog.h"
#include "widgets/app_pill.h"

namespace {

using Json = nlohmann::ordered_json;
namespace answers = financial_audit_answers;

const QString kAudit = QStringLiteral("/api/inventory/financial-audit");
// Half past midnight on 31 March 2025 in London, the night after the clocks went forward.
const QDateTime kNow(QDate(2025, 3, 31), QTime(0, 30), QTimeZone("Europe/London"));

// A label's text without the marks that keep figures left to right in Arabic.
QString plain(const QLabel* label) { return l10n::withoutLeftToRightMarks(label->text()); }

QStringList values(const QList<StockKpiCard*>& cards) {
  QStringList texts;
  for (const StockKpiCard* card : cards) {
    texts << plain(card->valueLabel());
  }
  return texts;
}

}  // namespace

class StockFinancialReportTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    owner_ = std::make_unique<SignedInOwner>();
    useApplicationAssets(build_paths::bundleAssetsDir());
    QVERIFY(folder_.isValid());
  }

  void init() {
    owner_->reset();
    printer_ = std::make_unique<PdfFilePrinter>(folder_.filePath(QStringLiteral("report.pdf")));
    currency_ = std::make_unique<CurrencyProvider>(CurrencyService(*owner_->api));
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void cleanup() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      window->close();
      window->deleteLater();
    }
    QTest::qWait(10);
    Look::setZoom(1.0);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void cleanupTestCase() { owner_.reset(); }

  void shouldShowTheAuditOfTheWholeHistory() {
    answerWith(answers::recorded());
    auto screen = open();
    StockFinancialReportBody* body = screen->body();
    QVERIFY(body);
    QVERIFY(!screen->failureBanner()->isVisible());
    QCOMPARE(owner_->queries("GET", kAudit), QStringList{QStringLiteral("user_id=") + SignedInOwner::kShop});
    QCOMPARE(screen->header()->subtitleLabel()->text(), QStringLiteral("Audit period: All time"));
    QCOMPARE(values(body->realizedCards()),
             (QStringList{"\u20a8 4,201", "\u20a8 1,800", "\u20a8 2,401", "57.2%", "14 units"}));
    QCOMPARE(plain(body->realizedCards().first()->subLabel()), QStringLiteral("From 12 bills"));
    QCOMPARE(values(body->capitalCards()), (QStringList{"\u20a8 18,251", "\u20a8 41,200", "\u20a8 22,950", "55.7%"}));
    QCOMPARE(body->cogsBanner()->textLabel()->text(), l10n::text("stk_fin_note"));
    QVERIFY(body->stockNotice());
    QCOMPARE(plain(body->stockNotice()->textLabel()),
             QStringLiteral("Items low on stock: 3 · Items without sales for a long time: 1"));

    StockFinancialCategoryTable* table = body->categoryTable();
    QCOMPARE(plain(table->cell(0, 3)), QStringLiteral("\u20a8 9,800"));
    QCOMPARE(plain(table->cell(0, 9)), QStringLiteral("1"));
    // A category that loses money is red, figure and margin alike.
    QCOMPARE(plain(table->cell(3, 5)), QStringLiteral("\u20a8 -451"));
    QCOMPARE(table->cell(3, 5)->palette().color(QPalette::WindowText), QColor(0xDC, 0x26, 0x26));
    QCOMPARE(table->cell(0, 5)->palette().color(QPalette::WindowText), QColor(0x16, 0xA3, 0x4A));
    QCOMPARE(table->findChildren<AppPill*>().size(), 4);
  }

  // A category's look and label follow its name as the audit gives it.
  void shouldKnowACategoryByItsName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::newRow("frames") << "Frames" << "frames";
    QTest::newRow("any letter case") << "LENSES" << "lenses";
    QTest::newRow("contact lenses with a space") << "Contact Lenses" << "contact_lenses";
    QTest::newRow("contact lenses as a key") << "contact_lenses" << "products";
    QTest::newRow("the products' own name") << "Accessories & Products" << "products";
    QTest::newRow("no name") << "" << "products";
  }
  void shouldKnowACategoryByItsName() {
    QFETCH(QString, name);
    QFETCH(QString, key);
    QCOMPARE(StockFinancialCategoryTable::categoryKey(name), key);
  }

  void shouldSayWhatIsMissingWithoutTheCostOfGoods() {
    answerWith(answers::withoutCogs());
    auto screen = open();
    StockFinancialReportBody* body = screen->body();
    QVERIFY(body);
    QCOMPARE(values(body->realizedCards()),
             (QStringList{"\u20a8 4,201", "\u20a8 1,500", "\u2014", "\u2014", "14 units"}));
    QCOMPARE(body->realizedCards().first()->subLabel()->text(), l10n::text("total_sales_money_collected"));
    QCOMPARE(body->cogsBanner()->textLabel()->text(), l10n::text("stk_fin_no_cogs"));
    QVERIFY(!body->stockNotice());
  }

  // A new currency symbol rewrites the figures shown, without a new fetch.
  void shouldFollowTheShopsCurrency() {
    answerWith(answers::recorded());
    auto screen = open();
    // The user record is the currency service's business; here it only has to take the symbol.
    owner_->backend.inject({{"path", "/api/users/" + SignedInOwner::kOwner.toStdString()},
                            {"method", "PUT"},
                            {"status", 200},
                            {"body", {{"success", true}}}});
    QCoro::Task<CurrencyProvider::Change> changing =
        currency_->setCurrency(QStringLiteral("US"), QStringLiteral("$"), SignedInOwner::kOwner);
    const CurrencyProvider::Change change = QCoro::waitFor(std::move(changing));
    QCOMPARE(change.kind, CurrencyProvider::Change::Kind::Saved);
    QCOMPARE(values(screen->body()->realizedCards()).first(), QStringLiteral("$ 4,201"));
    QCOMPARE(plain(screen->body()->categoryTable()->cell(0, 3)), QStringLiteral("$ 9,800"));
    QCOMPARE(owner_->requestsTo("GET", kAudit), 1);
  }

  // Each period asks for its own days: a week back by the calendar, even across the night
  // the clocks went forward.
  void shouldAskForThePeriodsDays_data() {
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("7 days") << "Last 7 Days" << "&start_date=2025-03-24&end_date=2025-03-31"
                            << "Audit period: Last 7 days (2025-03-24 \u2013 2025-03-31)";
    QTest::newRow("30 days") << "Last 30 Days" << "&start_date=2025-03-01&end_date=2025-03-31"
                             << "Audit period: Last 30 days (2025-03-01 \u2013 2025-03-31)";
    QTest::newRow("this month") << "This Month" << "&start_date=2025-03-01&end_date=2025-03-31"
                                << "Audit period: This Month (2025-03-01 \u2013 2025-03-31)";
    QTest::newRow("all time") << "All Time" << "" << "Audit period: All time";
  }
  void shouldAskForThePeriodsDays() {
    QFETCH(QString, period);
    QFETCH(QString, query);
    QFETCH(QString, subtitle);
    answerWith(answers::recorded(), 2);
    auto screen = open();
    screen->_handlePeriodChange(period);
    QTRY_VERIFY(!screen->model().isLoading());
    QCOMPARE(owner_->queries("GET", kAudit).value(1), QStringLiteral("user_id=") + SignedInOwner::kShop + query);
    QCOMPARE(plain(screen->header()->subtitleLabel()), subtitle);
    QCOMPARE(screen->periodBox()->currentData().toString(), period);
  }

  // A failed fetch shows the red banner in place of the figures: those fetched before
  // are another period's. The next good one takes the banner away.
  void shouldShowTheBannerInPlaceOfTheFiguresWhenAFetchFails() {
    answerWith(answers::recorded());
    auto screen = open();
    QVERIFY(screen->body());
    owner_->backend.inject({{"path", kAudit.toStdString()}, {"method", "GET"}, {"status", 404}, {"times", 1}});
    screen->_handlePeriodChange(QStringLiteral("Last 7 Days"));
    QTRY_VERIFY(!screen->model().isLoading());
    QVERIFY(screen->model().hasFailed());
    QVERIFY(screen->failureBanner()->isVisible());
    QCOMPARE(screen->failureBanner()->textLabel()->text(), l10n::text("stk_load_failed"));
    QVERIFY(!screen->body());
    QVERIFY(!screen->model().audit());

    // Nothing is printed from a fetch that failed.
    screen->exportPdf();
    QTest::qWait(50);
    QVERIFY(printer_->jobs().isEmpty());

    answerWith(answers::withoutCogs());
    screen->refreshButton()->click();
    QTRY_VERIFY(!screen->model().isLoading());
    QVERIFY(!screen->failureBanner()->isVisible());
    QCOMPARE(values(screen->body()->realizedCards()).at(2), QStringLiteral("\u2014"));
  }

  // Offline with nothing kept from before, the audit is not there: the report says so
  // rather than showing zeros.
  void shouldFailWithoutAnAnswerOrACopy() {
    owner_->backend.inject({{"path", kAudit.toStdString()}, {"method", "GET"}, {"status", 503}, {"times", 1}});
    auto screen = open();
    QVERIFY(screen->model().hasFailed());
    QVERIFY(screen->failureBanner()->isVisible());
    QVERIFY(!screen->body());
  }

  // With the backend down, the copy kept of the same read is the audit, as before.
  void shouldShowTheKeptCopyWhenTheBackendIsDown() {
    answerWith(answers::recorded());
    auto screen = open();
    owner_->backend.inject({{"path", kAudit.toStdString()}, {"method", "GET"}, {"status", 503}, {"times", 1}});
    screen->refreshButton()->click();
    QTRY_VERIFY(!screen->model().isLoading());
    QVERIFY(!screen->model().hasFailed());
    QVERIFY(!screen->failureBanner()->isVisible());
    QCOMPARE(values(screen->body()->realizedCards()).first(), QStringLiteral("\u20a8 4,201"));
  }

  // A slow answer of the period chosen first never replaces the newer period's.
  void shouldShowOnlyTheNewestFetch() {
    Json slow = answers::recorded();
    slow["actualItemsSold"] = 999;
    owner_->backend.inject({{"path", kAudit.toStdString()},
                            {"method", "GET"},
                            {"status", 200},
                            {"body", slow},
                            {"delay_ms", 700},
                            {"times", 1}});
    answerWith(answers::recorded());
    auto screen = std::make_unique<StockFinancialReportScreen>(services(), [] { return kNow; });
    // The first period's read is the one held back: it must reach the backend first.
    QTRY_COMPARE(owner_->requestsTo("GET", kAudit), 1);
    screen->_handlePeriodChange(QStringLiteral("Last 30 Days"));
    QTRY_VERIFY(!screen->model().isLoading());
    QCOMPARE(values(screen->body()->realizedCards()).last(), QStringLiteral("14 units"));
    QTRY_COMPARE(owner_->requestsTo("GET", kAudit), 2);
    QTest::qWait(900);
    QCOMPARE(screen->model().audit()->actualItemsSold, 14);
    QVERIFY(!screen->model().isLoading());
    QCOMPARE(values(screen->body()->realizedCards()).last(), QStringLiteral("14 units"));
    QCOMPARE(screen->model().period(), QStringLiteral("Last 30 Days"));
  }

  // The export waits for the fetch that is current when it is pressed, also one still
  // running, and prints that fetch's audit.
  void shouldPrintTheFetchCurrentWhenTheExportIsPressed() {
    owner_->backend.inject({{"path", kAudit.toStdString()},
                            {"method", "GET"},
                            {"status", 200},
                            {"body", answers::recorded()},
                            {"delay_ms", 400},
                            {"times", 1}});
    auto screen = std::make_unique<StockFinancialReportScreen>(services(), [] { return kNow; });
    QVERIFY(screen->model().isLoading());
    QVERIFY(!screen->spinner()->isHidden());
    QVERIFY(!screen->body());
    screen->exportButton()->click();
    QVERIFY(printer_->jobs().isEmpty());
    QTRY_COMPARE(printer_->jobs().size(), 1);
    QCOMPARE(printer_->jobs().first().name, QStringLiteral("Stock_Realized_Financial_Report_20250331.pdf"));
    QCOMPARE(printer_->jobs().first().outcome, plugins::PrintOutcome::Printed);
  }

  // Closed while its fetch runs and its export waits, the report is gone when the answer
  // comes: nothing is shown or printed, and nothing breaks.
  void shouldLetTheReportCloseMidFetch() {
    owner_->backend.inject({{"path", kAudit.toStdString()},
                            {"method", "GET"},
                            {"status", 200},
                            {"body", answers::recorded()},
                            {"delay_ms", 300},
                            {"times", 1}});
    auto screen = std::make_unique<StockFinancialReportScreen>(services(), [] { return kNow; });
    screen->exportButton()->click();
    screen.reset();
    QTest::qWait(600);
    QCOMPARE(owner_->requestsTo("GET", kAudit), 1);
    QVERIFY(printer_->jobs().isEmpty());
  }

  // Dismissing the custom range changes nothing and fetches nothing; an applied range
  // goes out as chosen, also backwards.
  void shouldTakeACustomRangeOnlyWhenApplied() {
    answerWith(answers::recorded(), 2);
    auto screen = open();
    screen->_handlePeriodChange(QStringLiteral("Custom Range"));
    AppDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = screen->findChild<AppDialog*>(QStringLiteral("stockFinancialRangeDialog"))));
    dialog->reject();
    QTest::qWait(50);
    QCOMPARE(screen->model().period(), QStringLiteral("All Time"));
    QCOMPARE(screen->periodBox()->currentData().toString(), QStringLiteral("All Time"));
    QCOMPARE(owner_->requestsTo("GET", kAudit), 1);

    screen->_handlePeriodChange(QStringLiteral("Custom Range"));
    QTRY_VERIFY((dialog = screen->findChild<AppDialog*>(QStringLiteral("stockFinancialRangeDialog"))));
    auto* range = dialog->findChild<StockFinancialRangeDialog*>();
    QVERIFY(range);
    // It opens on the last seven days by the calendar.
    QCOMPARE(range->fromButton()->text(), QStringLiteral("24/03/2025"));
    QCOMPARE(range->toButton()->text(), QStringLiteral("31/03/2025"));
    range->chip(StockFinancialPeriod::Preset::Yesterday)->click();
    QVERIFY(range->chip(StockFinancialPeriod::Preset::Yesterday)->property("chosen").toBool());
    range->setRange({QDate(2025, 3, 20), QDate(2025, 3, 2)});
    dialog->findChild<KitButton*>(QStringLiteral("rangeApply"))->click();
    QTRY_VERIFY(screen->model().period() == QStringLiteral("Custom Range") && !screen->model().isLoading());
    QCOMPARE(owner_->queries("GET", kAudit).value(1),
             QStringLiteral("user_id=") + SignedInOwner::kShop + "&start_date=2025-03-20&end_date=2025-03-02");
  }

  // The shop's own stock and sales as the backend adds them up: a frame and two lenses
  // sold in the week, an older sale outside it; then a product without a purchase price
  // sold too, which takes the net profit away. The printed page says the same.
  void shouldReportTheShopsOwnSalesEndToEnd() {
    const auto write = [this](const char* path, const Json& body) {
      const HttpReply reply = owner_->send("POST", QString::fromLatin1(path), body);
      QVERIFY2(reply.status == 200 || reply.status == 201, reply.body.constData());
    };
    // A sale of the lines, for what they add up to.
    const auto sale = [](const char* date, const Json& lines) {
      double amount = 0;
      for (const Json& sold : lines) {
        amount += sold.at("amount").get<double>() * sold.at("quantity").get<int>();
      }
      return Json{{"user_id", SignedInOwner::kShop.toStdString()}, {"name", "Walk-in"}, {"type", "product"},
                  {"amount", amount}, {"date", date}, {"products", lines}};
    };
    const auto line = [](const char* id, const char* kind, const char* name, double price, int quantity) {
      return Json{{"id", id}, {"inventory_type", kind}, {"product", name}, {"amount", price}, {"quantity", quantity}};
    };
    write("/api/inventory/frames", {{"id", "f-1"}, {"brand", "Lumen"}, {"model_number", "LM-1"}, {"purchase_price", 40},
                                    {"selling_price", 100}, {"stock_quantity", 5}, {"min_stock_level", 1}});
    write("/api/inventory/lens", {{"id", "l-1"}, {"brand", "Clear"}, {"type", "SV"}, {"purchase_price", 10},
                                  {"price", 25.5}, {"quantity", 8}});
    write("/api/inventory/products", {{"id", "p-1"}, {"name", "Cloth"}, {"quantity", 10}, {"purchase_price", 0},
                                      {"selling_price", 8}, {"barcode", "7001"}, {"category", "Accessories"},
                                      {"brand", ""}, {"supplier", ""}});
    write("/api/sales", sale("2025-03-28T10:00:00.000", Json::array({line("f-1", "frame", "Lumen LM-1", 100, 1),
                                                                     line("l-1", "lens", "Clear SV", 25.5, 2)})));
    write("/api/sales", sale("2025-03-02T10:00:00.000", Json::array({line("f-1", "frame", "Lumen LM-1", 100, 1)})));

    auto screen = open();
    screen->_handlePeriodChange(QStringLiteral("Last 7 Days"));
    QTRY_VERIFY(!screen->model().isLoading());
    QVERIFY(!screen->model().hasFailed());
    QCOMPARE(values(screen->body()->realizedCards()),
             (QStringList{"\u20a8 151", "\u20a8 60", "\u20a8 91", "60.3%", "3 units"}));

    write("/api/sales", sale("2025-03-30T10:00:00.000", Json::array({line("p-1", "product", "Cloth", 8, 1)})));
    screen->refreshButton()->click();
    QTRY_VERIFY(!screen->model().isLoading());
    QCOMPARE(values(screen->body()->realizedCards()),
             (QStringList{"\u20a8 159", "\u20a8 60", "\u2014", "\u2014", "4 units"}));
    QCOMPARE(screen->body()->cogsBanner()->textLabel()->text(), l10n::text("stk_fin_no_cogs"));

    screen->exportButton()->click();
    QTRY_COMPARE(printer_->jobs().size(), 1);
    const QString text = PdfProbe(printer_->outputPath()).text(1);
    QVERIFY2(text.contains(QStringLiteral("Period: 24/03/2025 to 31/03/2025")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Rs 159")));
    QCOMPARE(text.count(QChar(0x2014)), 2);
  }

  void shouldShowTheRangeDialogInEnglishAndArabic_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }
  void shouldShowTheRangeDialogInEnglishAndArabic() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    answerWith(answers::recorded());
    auto screen = open();
    screen->_handlePeriodChange(QStringLiteral("Custom Range"));
    AppDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = screen->findChild<AppDialog*>(QStringLiteral("stockFinancialRangeDialog"))));
    auto* range = dialog->findChild<StockFinancialRangeDialog*>();
    range->chip(StockFinancialPeriod::Preset::Today)->click();
    QTest::qWait(50);
    QCOMPARE(range->fromButton()->text(), QStringLiteral("31/03/2025"));
    QVERIFY(range->chip(StockFinancialPeriod::Preset::Today)->property("chosen").toBool());
    QVERIFY(!range->chip(StockFinancialPeriod::Preset::Last7Days)->property("chosen").toBool());
    const QRegularExpression key(QStringLiteral("^[a-z0-9]+(_[a-z0-9]+)+$"));
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
      QVERIFY2(!key.match(label->text()).hasMatch(), qPrintable(label->text()));
    }
    const QStringList backward = backwardLabels(*dialog);
    QVERIFY2(backward.isEmpty(), qPrintable(backward.join(QStringLiteral(" | "))));
    QVERIFY(!saveScreenshot(dialog, QStringLiteral("stock_financial_range_%1").arg(language)).isEmpty());
  }

  void shouldShowTheReportInEnglishAndArabic_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("zoom");
    for (const char* language : {"en", "ar"}) {
      QTest::addRow("%s with the cost of goods", language) << QString::fromLatin1(language) << true << 1440 << 1.0;
      QTest::addRow("%s without it", language) << QString::fromLatin1(language) << false << 1440 << 1.0;
      QTest::addRow("%s narrow", language) << QString::fromLatin1(language) << true << 960 << 1.0;
    }
    QTest::addRow("en zoomed in") << "en" << true << 1440 << 1.5;
    QTest::addRow("ar zoomed out") << "ar" << false << 960 << 0.5;
  }
  void shouldShowTheReportInEnglishAndArabic() {
    QFETCH(QString, language);
    QFETCH(bool, recorded);
    QFETCH(int, width);
    QFETCH(double, zoom);
    QVERIFY(Localizer::instance().load(language));
    Look::setZoom(zoom);
    answerWith(recorded ? answers::recorded() : answers::withoutCogs(), 2);
    auto screen = open();
    screen->_handlePeriodChange(QStringLiteral("Last 7 Days"));
    QTRY_VERIFY(!screen->model().isLoading());
    screen->resize(width, 1300);
    QTest::qWait(50);

    // Every text on the page is a translation, never a key.
    const QRegularExpression key(QStringLiteral("^[a-z0-9]+(_[a-z0-9]+)+$"));
    for (const QLabel* label : screen->findChildren<QLabel*>()) {
      QVERIFY2(!key.match(label->text()).hasMatch(), qPrintable(label->text()));
    }
    const QStringList backward = backwardLabels(*screen);
    QVERIFY2(backward.isEmpty(), qPrintable(backward.join(QStringLiteral(" | "))));
    // Every heading of the category table whole, its words unbroken.
    for (const ElidedLabel* heading : screen->body()->categoryTable()->findChildren<ElidedLabel*>()) {
      if (heading->property("role") == QStringLiteral("tableHeading")) {
        const QString shown = heading->linesAt(heading->contentsRect().width()).join(u' ');
        QCOMPARE(shown, heading->text());
      }
    }
    // Every card whole inside the page.
    const QRect page = screen->rect();
    for (const QList<StockKpiCard*>* cards : {&screen->body()->realizedCards(), &screen->body()->capitalCards()}) {
      for (const StockKpiCard* card : *cards) {
        const QRect onPage(card->mapTo(screen.get(), QPoint(0, 0)), card->size());
        QVERIFY2(page.contains(onPage), qPrintable(card->valueLabel()->text()));
      }
    }
    QCOMPARE(screen->layoutDirection(), language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    QVERIFY(!saveScreenshot(screen.get(), QStringLiteral("stock_financial_report_%1_%2_%3_zoom%4")
                                              .arg(language, recorded ? "cogs" : "no_cogs")
                                              .arg(width)
                                              .arg(zoom * 100))
                 .isEmpty());
  }

 private:
  FrameServices services() { return {*owner_->api, owner_->network, currency_.get(), nullptr, printer_.get()}; }

  // The backend answers the next `times` audits with `audit`.
  void answerWith(const Json& audit, int times = 1) {
    owner_->backend.inject(
        {{"path", kAudit.toStdString()}, {"method", "GET"}, {"status", 200}, {"body", audit}, {"times", times}});
  }

  // The report shown, its first fetch ended.
  std::unique_ptr<StockFinancialReportScreen> open() {
    auto screen = std::make_unique<StockFinancialReportScreen>(services(), [] { return kNow; });
    screen->resize(1280, 900);
    screen->show();
    // The tests check what they need of it; a page that never settles fails them there.
    if (QTest::qWaitForWindowExposed(screen.get())) {
      std::ignore = QTest::qWaitFor([&screen] { return !screen->model().isLoading(); }, 5000);
    }
    return screen;
  }

  std::unique_ptr<SignedInOwner> owner_;
  std::unique_ptr<PdfFilePrinter> printer_;
  std::unique_ptr<CurrencyProvider> currency_;
  QTemporaryDir folder_;
};

ZZ_TEST_MAIN(stock_financial_report_test, StockFinancialReportTest)
#include "stock_financial_report_test.moc"
