// The stock reports as the services read them from the local backend: the queries they
// send, the fallbacks to an older backend's paths (404s injected) and what they answer
// when the backend cannot be reached.

#include <QUrlQuery>
#include <QtTest>

#include <memory>
#include <optional>
#include <tuple>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "json_qtest.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/api_service.h"
#include "services/stock/stock_analytics_service.h"
#include "services/stock/stock_insights_service.h"
#include "http_reply.h"
#include "log_capture.h"
#include "signed_in_owner.h"
#include "stopped_backend.h"
#include "test_entries.h"

namespace stock_service_test {

using Json = nlohmann::ordered_json;

// Two pairs matter below: a 404 on kInsights sends the service to kAudit, and a 404 on
// kPerformance sends it to kOldPerformance.
const QString kInsights = QStringLiteral("/api/inventory/stock-insights");
const QString kPerformance = QStringLiteral("/api/inventory/stock-performance");
const QString kOldPerformance = QStringLiteral("/api/inventory/product-performance");
const QString kAudit = QStringLiteral("/api/inventory/financial-audit");

// Amounts here are in whole currency units with decimals, while the services answer in hundredths:
// the cost of 250.5 is expected back as 25050.
const Json kInsightsReply{{"valuation", {{"totals", {{"skus", 4}, {"cost", 250.5}}}}},
                          {"alerts", {{"low_stock", {{"count", 2}, {"items", Json::array()}}}}}};
const Json kAuditReply{{"totalInvestment", 900},
                       {"lowStockAlerts", 5},
                       {"framesStats", {{"totalTypesCount", 3}, {"totalPhysicalQty", 12}}},
                       {"realizedNetProfit", 40}};

// Builds the rule that inject() takes. A null body leaves the "body" key out altogether, which
// suits the error statuses. The rule sets no limit on its use; a test that needs it to end after
// one request adds "times" itself.
Json answer(const QString& path, int status, const Json& body = nullptr) {
  Json rule{{"path", path.toStdString()}, {"status", status}};
  if (!body.is_null()) {
    rule["body"] = body;
  }
  return rule;
}

// The query of the one request to `path`, as its items.
QList<std::pair<QString, QString>> queryOf(SignedInOwner& owner, const QString& path) {
  const QStringList queries = owner.queries("GET", path);
  // Unless there was exactly one request, the answer is a made-up pair such as requests=0 or
  // requests=2. It matches no expected query, so the caller's QCOMPARE fails and prints the count.
  if (queries.size() != 1) {
    return {{QStringLiteral("requests"), QString::number(queries.size())}};
  }
  // Decoding lets the tests write expected values as plain text. The items keep the order they
  // were sent in, so comparing the lists checks the order of the parameters too.
  return QUrlQuery(queries.first()).queryItems(QUrl::FullyDecoded);
}

using Query = QList<std::pair<QString, QString>>;

}  // namespace stock_service_test

// Runs the stock services against one backend shared by all the tests. A test typically injects
// the replies it needs, blocks in QCoro::waitFor until the service's task has finished, then
// checks both the result and the requests the backend received. Paths without an injected rule are
// answered by the backend itself, which some tests rely on.
class StockInsightsServiceTest : public QObject {
  Q_OBJECT

  using Json = nlohmann::ordered_json;
  using Query = stock_service_test::Query;

 private slots:
  void initTestCase() { owner_ = std::make_unique<SignedInOwner>(); }
  // Runs before every test and every data row. It calls the owner's own reset(), unlike
  // cleanupTestCase(), where reset() on the smart pointer destroys the owner. Tests that expect a
  // failure with nothing kept depend on it, since a copy left by an earlier success would be
  // answered instead.
  void init() { owner_->reset(); }
  void cleanupTestCase() { owner_.reset(); }

  void shouldReadTheSnapshotOfTheShop() {
    owner_->backend.inject(stock_service_test::answer(stock_service_test::kInsights, 200, stock_service_test::kInsightsReply));

    const auto insights = QCoro::waitFor(StockInsightsService::fetchInsights(*owner_->api));

    QVERIFY(insights.ok());
    // The basic flag tells which path served the result: false for the newer report, true when it
    // was put together from the older one.
    QVERIFY(!insights->basic);
    QCOMPARE(insights->totals.skus, qint64(4));
    QCOMPARE(insights->totals.cost, qint64(25050));
    QCOMPARE(insights->lowStock.count, qint64(2));
    QCOMPARE(stock_service_test::queryOf(*owner_, stock_service_test::kInsights),
             (Query{{"user_id", SignedInOwner::kShop}}));
  }

  // The backend's own reports of a shop with one frame on hand: two at 40, sold at 100.
  void shouldReadTheReportsTheBackendComputes() {
    // No rule is injected here, so the frame really is stored and the figures below are the
    // backend's own. Two units bought at 40 make a cost of 80, or 8000 in hundredths; at a selling
    // price of 100 they make 200, or 20000.
    const HttpReply added = owner_->send("POST", "/api/inventory/frames",
                                         {{"id", "f-1"}, {"brand", "Lumen"}, {"model_number", "LM-1"},
                                          {"purchase_price", 40}, {"selling_price", 100}, {"stock_quantity", 2},
                                          {"min_stock_level", 2}});
    QCOMPARE(added.status, 201);

    const auto insights = QCoro::waitFor(StockInsightsService::fetchInsights(*owner_->api));
    const auto performance = QCoro::waitFor(StockInsightsService::fetchPerformance(
        *owner_->api, QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 31), QTime(0, 0))));
    const auto audit = QCoro::waitFor(StockAnalyticsService::fetchStockStats(*owner_->api, "2026-03-01", "2026-03-31"));

    QVERIFY(insights.ok());
    QVERIFY(!insights->basic);
    const StockValuation frames = insights->categories.value("frames");
    QCOMPARE(frames.skus, qint64(1));
    QCOMPARE(frames.units, 2.0);
    QCOMPARE(frames.cost, qint64(8000));
    QCOMPARE(frames.retail, qint64(20000));
    QCOMPARE(insights->totals.cost, qint64(8000));
    QVERIFY(insights->generatedAt);
    QVERIFY(performance.ok());
    QVERIFY(!performance->basic);
    // The frame is on hand but was never sold, so the period has no rows. That is still a
    // successful report, not a failure.
    QVERIFY(performance->rows.empty());
    QVERIFY(audit.ok());
    // The audit has to reach the same 8000 through its separate report, although it is asked for a
    // period and the snapshot is not.
    QCOMPARE(audit->framesStats.totalInvestmentCost, qint64(8000));
  }

  void shouldBuildABasicSnapshotFromTheAuditOnAnOlderBackend() {
    owner_->backend.inject(stock_service_test::answer(stock_service_test::kInsights, 404));
    owner_->backend.inject(stock_service_test::answer(stock_service_test::kAudit, 200, stock_service_test::kAuditReply));
    // A fixed clock is handed to the service so that generatedAt can be compared exactly. The
    // audit reply carries no time of its own, so the basic snapshot is stamped from this clock.
    const QDateTime now(QDate(2025, 3, 7), QTime(9, 30));

    const auto insights = QCoro::waitFor(StockInsightsService::fetchInsights(*owner_->api, [now] { return now; }));

    QVERIFY(insights.ok());
    QVERIFY(insights->basic);
    // Each figure comes from a different field of kAuditReply: totalInvestment 900 gives the cost
    // of 90000, lowStockAlerts gives the 5, and totalPhysicalQty gives the 12 units, not the 3 of
    // totalTypesCount.
    QCOMPARE(insights->totals.cost, qint64(90000));
    QCOMPARE(insights->lowStock.count, qint64(5));
    QCOMPARE(insights->categories.value("frames").units, 12.0);
    QCOMPARE(insights->generatedAt, std::optional<QDateTime>(now));
    // The whole history: no period.
    QCOMPARE(stock_service_test::queryOf(*owner_, stock_service_test::kAudit), (Query{{"user_id", SignedInOwner::kShop}}));
  }

  // Nothing the backend delivered must show as a report of zeros.
  void shouldFailWhereNoReportCameBack_data() {
    QTest::addColumn<Json>("insightsRule");
    QTest::addColumn<Json>("auditRule");

    QTest::newRow("both paths missing") << stock_service_test::answer(stock_service_test::kInsights, 404)
                                        << stock_service_test::answer(stock_service_test::kAudit, 404);
    QTest::newRow("the audit not an object")
        << stock_service_test::answer(stock_service_test::kInsights, 404)
        << stock_service_test::answer(stock_service_test::kAudit, 200, Json::array({1, 2}));
    QTest::newRow("the audit's server failing, nothing kept")
        << stock_service_test::answer(stock_service_test::kInsights, 404)
        << stock_service_test::answer(stock_service_test::kAudit, 503);
    // From here on the audit rule is null and none is injected. If the service fell back after one
    // of these answers, the backend's own audit would reply and the fetch would succeed, so these
    // rows also show that only a 404 leads to the fallback.
    QTest::newRow("the snapshot's server failing, nothing kept")
        << stock_service_test::answer(stock_service_test::kInsights, 500) << Json();
    QTest::newRow("the snapshot refused") << stock_service_test::answer(stock_service_test::kInsights, 403) << Json();
    // A bare JSON string parses without error, so this row covers a valid answer of the wrong type
    // rather than a broken one.
    QTest::newRow("the snapshot not an object")
        << stock_service_test::answer(stock_service_test::kInsights, 200, Json("stock")) << Json();
  }

  void shouldFailWhereNoReportCameBack() {
    QFETCH(Json, insightsRule);
    QFETCH(Json, auditRule);
    owner_->backend.inject(insightsRule);
    if (!auditRule.is_null()) {
      owner_->backend.inject(auditRule);
    }

    const auto insights = QCoro::waitFor(StockInsightsService::fetchInsights(*owner_->api));

    QVERIFY(!insights.ok());
  }

  void shouldFailWithoutAShopAndSendNothing() {
    // The shop is not an argument of the fetches; they take it from the settings store, so
    // emptying it there is enough. Later tests expect the shop again, which makes them depend on
    // the reset in init().
    QVERIFY(SettingsStore::instance().set(keys::shopId, QString()));

    const auto insights = QCoro::waitFor(StockInsightsService::fetchInsights(*owner_->api));
    const auto performance = QCoro::waitFor(StockInsightsService::fetchPerformance(*owner_->api, {}, {}));
    const auto audit = QCoro::waitFor(StockAnalyticsService::fetchStockStats(*owner_->api));

    QVERIFY(!insights.ok());
    QCOMPARE(insights.error().message, QStringLiteral("user_id missing"));
    QVERIFY(!performance.ok());
    QCOMPARE(performance.error().message, QStringLiteral("user_id missing"));
    QVERIFY(!audit.ok());
    // The list covers every path, so the missing shop has to be noticed before anything is sent,
    // not learned from a refusal.
    QVERIFY(owner_->backend.receivedRequests().empty());
  }

  void shouldFailOfflineWithNothingKept() {
    // Held in a named variable so that it lives to the end of the test; an unnamed temporary would
    // be destroyed before the first fetch ran.
    const StoppedBackend stopped(owner_->backend);

    QVERIFY(!QCoro::waitFor(StockInsightsService::fetchInsights(*owner_->api)).ok());
    QVERIFY(!QCoro::waitFor(StockInsightsService::fetchPerformance(*owner_->api, {}, {})).ok());
    QVERIFY(!QCoro::waitFor(StockAnalyticsService::fetchStockStats(*owner_->api, "2025-03-01", "2025-03-07")).ok());
  }

  void shouldAnswerTheCopyKeptOfTheLastReplyOffline() {
    owner_->backend.inject(stock_service_test::answer(stock_service_test::kInsights, 200, stock_service_test::kInsightsReply));
    owner_->backend.inject(stock_service_test::answer(stock_service_test::kAudit, 200, stock_service_test::kAuditReply));
    // These two successful fetches are what leaves the copies behind. The backend is stopped only
    // afterwards, and the audit is then asked for with the same dates, so that the request matches
    // the one whose reply was kept.
    QVERIFY(QCoro::waitFor(StockInsightsService::fetchInsights(*owner_->api)).ok());
    QVERIFY(QCoro::waitFor(StockAnalyticsService::fetchStockStats(*owner_->api, "2025-03-01", "2025-03-07")).ok());
    const StoppedBackend stopped(owner_->backend);

    const auto insights = QCoro::waitFor(StockInsightsService::fetchInsights(*owner_->api));
    const auto audit = QCoro::waitFor(StockAnalyticsService::fetchStockStats(*owner_->api, "2025-03-01", "2025-03-07"));

    QVERIFY(insights.ok());
    QCOMPARE(insights->totals.cost, qint64(25050));
    QVERIFY(audit.ok());
    QCOMPARE(audit->totalInvestment, qint64(90000));
    QVERIFY(audit->cogsRecorded);
  }

  void shouldSendTheAuditsPeriodOnlyWhereGiven_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<Query>("query");

    const QString shop = SignedInOwner::kShop;
    QTest::newRow("a period") << "2025-03-01" << "2025-03-08"
                              << Query{{"user_id", shop}, {"start_date", "2025-03-01"}, {"end_date", "2025-03-08"}};
    // An empty string means the date was not given: its parameter is left out, not sent with an
    // empty value. The next row shows that each end is decided on its own.
    QTest::newRow("empty dates") << "" << "" << Query{{"user_id", shop}};
    QTest::newRow("only an end") << "" << "2025-03-08" << Query{{"user_id", shop}, {"end_date", "2025-03-08"}};
  }

  void shouldSendTheAuditsPeriodOnlyWhereGiven() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(Query, query);
    owner_->backend.inject(stock_service_test::answer(stock_service_test::kAudit, 200, stock_service_test::kAuditReply));

    QVERIFY(QCoro::waitFor(StockAnalyticsService::fetchStockStats(*owner_->api, start, end)).ok());

    QCOMPARE(stock_service_test::queryOf(*owner_, stock_service_test::kAudit), query);
  }

  // The newer path takes calendar dates; the older one local times in ISO-8601.
  void shouldAskEachPathForThePeriodInItsOwnForm_data() {
    QTest::addColumn<std::optional<QDateTime>>("from");
    QTest::addColumn<std::optional<QDateTime>>("to");
    QTest::addColumn<Query>("newer");
    QTest::addColumn<Query>("older");

    const QString shop = SignedInOwner::kShop;
    // QTest checks the type of each value against its column, so both dates are wrapped in
    // std::optional here and the empty ones below are spelled out as std::optional<QDateTime>()
    // instead of std::nullopt.
    QTest::newRow("a range") << std::optional(QDateTime(QDate(2025, 3, 7), QTime(0, 0)))
                             << std::optional(QDateTime(QDate(2025, 4, 5), QTime(0, 0)))
                             << Query{{"user_id", shop}, {"from", "2025-03-07"}, {"to", "2025-04-05"}}
                             << Query{{"user_id", shop},
                                      {"from", "2025-03-07T00:00:00.000"},
                                      {"to", "2025-04-05T00:00:00.000"}};
    QTest::newRow("the whole history") << std::optional<QDateTime>() << std::optional<QDateTime>()
                                       << Query{{"user_id", shop}} << Query{{"user_id", shop}};
    // Shows how the forms differ for a year below 1000. The newer path gets the year unpadded and
    // loses the time, 987-01-05, while the older one gets four digits and milliseconds,
    // 0987-01-05T13:04:05.006.
    QTest::newRow("a short year") << std::optional(QDateTime(QDate(987, 1, 5), QTime(13, 4, 5, 6)))
                                  << std::optional<QDateTime>() << Query{{"user_id", shop}, {"from", "987-01-05"}}
                                  << Query{{"user_id", shop}, {"from", "0987-01-05T13:04:05.006"}};
  }

  void shouldAskEachPathForThePeriodInItsOwnForm() {
    QFETCH(std::optional<QDateTime>, from);
    QFETCH(std::optional<QDateTime>, to);
    QFETCH(Query, newer);
    QFETCH(Query, older);
    // One fetch makes both requests: the 404 here leads it on to the older path, and the refused
    // request is recorded as well, so both queries can be compared afterwards.
    owner_->backend.inject(stock_service_test::answer(stock_service_test::kPerformance, 404));
    owner_->backend.inject(stock_service_test::answer(
        stock_service_test::kOldPerformance, 200,
        {{"stats", {{{"category", "Frames"}, {"productName", "F1"}, {"unitsSold", 2}, {"totalRevenue", 30}}}}}));

    const auto performance = QCoro::waitFor(StockInsightsService::fetchPerformance(*owner_->api, from, to));

    QVERIFY(performance.ok());
    QVERIFY(performance->basic);
    // The older reply has no totals, so the 3000 has to come from its single row, whose
    // totalRevenue is 30.
    QCOMPARE(performance->totals.value, qint64(3000));
    QCOMPARE(stock_service_test::queryOf(*owner_, stock_service_test::kPerformance), newer);
    QCOMPARE(stock_service_test::queryOf(*owner_, stock_service_test::kOldPerformance), older);
  }

  void shouldReadThePerformanceOfTheNewerPath() {
    // The extra pair of braces around the row makes "rows" an array holding one object; without it
    // the initializer would become a single object.
    owner_->backend.inject(stock_service_test::answer(
        stock_service_test::kPerformance, 200,
        {{"rows", {{{"name", "F1"}, {"value", 30}, {"cost", nullptr}}}}, {"totals", {{"value", 30}}}}));

    const auto performance = QCoro::waitFor(StockInsightsService::fetchPerformance(*owner_->api, {}, {}));

    QVERIFY(performance.ok());
    QVERIFY(!performance->basic);
    QCOMPARE(performance->rows.size(), std::size_t{1});
    // A null cost must stay unknown. Read as 0, it would claim that the goods had cost nothing.
    QCOMPARE(performance->rows[0].cost, std::optional<qint64>());
    QCOMPARE(owner_->requestsTo("GET", stock_service_test::kOldPerformance), 0);
  }

  // The performance is read from the answer's text: what holds no report fails, and an
  // answer that is no JSON gives way to the copy kept of the last one, as offline.
  void shouldFailWhereNoPerformanceCameBack_data() {
    QTest::addColumn<Json>("rule");

    QTest::newRow("not an object")
        << stock_service_test::answer(stock_service_test::kPerformance, 200, Json::array({1, 2}));
    // Written out by hand because answer() only sets a JSON body, while raw_body gives the reply's
    // text as it stands, here none at all.
    QTest::newRow("an empty answer") << Json{{"path", stock_service_test::kPerformance.toStdString()},
                                             {"status", 200},
                                             {"raw_body", ""}};
    QTest::newRow("no JSON, nothing kept") << Json{{"path", stock_service_test::kPerformance.toStdString()},
                                                   {"status", 200},
                                                   {"raw_body", "<html>busy</html>"}};
    QTest::newRow("the server failing, nothing kept") << stock_service_test::answer(stock_service_test::kPerformance, 503);
    QTest::newRow("refused") << stock_service_test::answer(stock_service_test::kPerformance, 403);
  }

  void shouldFailWhereNoPerformanceCameBack() {
    QFETCH(Json, rule);
    owner_->backend.inject(rule);

    const auto performance = QCoro::waitFor(StockInsightsService::fetchPerformance(*owner_->api, {}, {}));

    QVERIFY(!performance.ok());
    // No row answers 404, so the older path must stay untouched; a failure or an unreadable reply
    // does not mean that the newer path is missing.
    QCOMPARE(owner_->requestsTo("GET", stock_service_test::kOldPerformance), 0);
  }

  void shouldAnswerTheCopyKeptOfThePerformance() {
    Json rule = stock_service_test::answer(stock_service_test::kPerformance, 200,
                                           {{"rows", {{{"name", "Kept"}, {"value", 12.5}}}}, {"totals", {{"items", 1}}}});
    // Limits the good reply to the first fetch, so that the HTML injected further down answers the
    // second one.
    rule["times"] = 1;
    owner_->backend.inject(rule);
    QVERIFY(QCoro::waitFor(StockInsightsService::fetchPerformance(*owner_->api, {}, {})).ok());
    // Checks the name, the value and the totals together, so that an empty or partly read report
    // does not pass for the kept one. The value of 12.5 becomes 1250. The row count is tested
    // before rows[0] is read.
    const auto keptRow = [](const StockInsightsService::PerformanceResult& performance) {
      return performance.ok() && performance->rows.size() == 1 && performance->rows[0].name == QStringLiteral("Kept") &&
             performance->rows[0].value == 1250 && performance->totals.items == 1;
    };

    owner_->backend.inject(
        Json{{"path", stock_service_test::kPerformance.toStdString()}, {"status", 200}, {"raw_body", "<html>busy</html>"}});
    QVERIFY(keptRow(QCoro::waitFor(StockInsightsService::fetchPerformance(*owner_->api, {}, {}))));
    const StoppedBackend stopped(owner_->backend);
    // Besides covering the stopped backend, this shows that the unreadable HTML answer did not
    // replace the copy kept from the first fetch.
    QVERIFY(keptRow(QCoro::waitFor(StockInsightsService::fetchPerformance(*owner_->api, {}, {}))));
    // Another period has no copy of its own.
    QVERIFY(!QCoro::waitFor(StockInsightsService::fetchPerformance(
                                *owner_->api, QDateTime(QDate(2025, 3, 1), QTime(0, 0)), std::nullopt))
                 .ok());
  }

  void shouldFailWhenBothPerformancePathsAreMissing() {
    owner_->backend.inject(stock_service_test::answer(stock_service_test::kPerformance, 404));
    owner_->backend.inject(stock_service_test::answer(stock_service_test::kOldPerformance, 404));

    const auto performance = QCoro::waitFor(StockInsightsService::fetchPerformance(*owner_->api, {}, {}));

    QVERIFY(!performance.ok());
    // The caller gets the 404 as the error's status, so a backend with neither path can be told
    // apart from other failures.
    QCOMPARE(performance.error().status, std::optional<int>(404));
  }

  // The lines the log gets: each audit fetch with its period, its failure, and each
  // fallback to an older backend's path.
  void shouldLogEachFetchAndFallback() {
    const QString fetching = QStringLiteral("🔍 [StockAnalyticsService] Fetching server SQL aggregation for user_id: ") +
                             SignedInOwner::kShop;
    owner_->backend.inject(stock_service_test::answer(stock_service_test::kInsights, 404));
    owner_->backend.inject(stock_service_test::answer(stock_service_test::kPerformance, 404));
    // With "times" at 1 the direct audit fetch uses up this 404. The audit that fetchInsights
    // falls back to then reaches the backend itself and succeeds, so one test sees both the
    // failure line and a working fallback.
    Json failing = stock_service_test::answer(stock_service_test::kAudit, 404);
    failing["times"] = 1;
    owner_->backend.inject(failing);
    // Created before the first fetch, since the lines checked at the end are written while the
    // fetches run.
    const LogCapture log;

    QVERIFY(!QCoro::waitFor(StockAnalyticsService::fetchStockStats(*owner_->api, "2025-03-01", "")).ok());
    QVERIFY(QCoro::waitFor(StockInsightsService::fetchInsights(*owner_->api)).ok());
    // Only the log line of the fallback matters here, so the result is dropped. The older path has
    // no rule and is left to the backend.
    std::ignore = QCoro::waitFor(StockInsightsService::fetchPerformance(*owner_->api, {}, {}));

    // The empty end date is logged as null, in the same way as one that was not given.
    QVERIFY(log.contains(fetching + QStringLiteral(" (period: 2025-03-01 -> null)")));
    QVERIFY(log.mentions(QStringLiteral("❌ Stock Analytics Audit Error: ")));
    QVERIFY(log.contains(QStringLiteral("stock-insights not on this server yet, using the financial audit")));
    // This line can only come from the audit behind fetchInsights, which asks for the whole
    // history; the direct fetch above had a start date.
    QVERIFY(log.contains(fetching + QStringLiteral(" (period: null -> null)")));
    QVERIFY(log.contains(QStringLiteral("stock-performance not on this server yet, using the old report")));
  }

 private:
  // Null until initTestCase() has run and again after cleanupTestCase(), so only the tests, init()
  // included, may use it.
  std::unique_ptr<SignedInOwner> owner_;
};

// The class has Q_OBJECT but is defined in a .cpp, so the output of moc must be included here,
// after the definition; without it the test's meta-object code would be missing at link time.
ZZ_TEST_GUILESS_MAIN(stock_insights_service_test, StockInsightsServiceTest)
#include "stock_insights_service_test.moc"
