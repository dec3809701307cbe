/*
 * Checks the register's service and model against a local backend that holds 30 records, orders
 * and repairs together, and is reset before each test. The service's coroutines are turned into
 * plain results by settle(), and fetch() builds on it for loads that should succeed. Tests of the
 * model start a load and wait for isLoading() to end. Faults and delays are injected into the
 * backend by path, and the results are compared with its records or its request log.
 */
#include <functional>
#include <optional>
#include <memory>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include <qcoro/qcorotask.h>

#include "private_user_folders.h"
#include "register_fixture.h"
#include "screens/customers/register/customer_register_model.h"
#include "screens/customers/register/customer_service.h"
#include "screens/customers/register/register_merge.h"
#include "screens/customers/register/register_status.h"
#include "services/http/session_token.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;
using Predicate = std::function<bool(const CustomerItem&)>;

namespace {

// The query without a filter, for the fixture's shop. The default page size of 100 is more than
// the 30 records, so a single page holds them all and can serve as the reference for filtered
// reads.
CustomerQuery everything(int pageSize = 100) {
  CustomerQuery query;
  query.userId = RegisterFixture::kShop;
  query.pageSize = pageSize;
  query.sortBy = QStringLiteral("date");
  return query;
}

// The task's outcome once it has one (QCoro::waitFor needs a default value).
template <class T>
T settle(QCoro::Task<T> task) {
  // The callback fills the optional while qWaitFor() runs the event loop. After ten seconds
  // without a result the whole run is aborted, since there would be no value to return.
  std::optional<T> outcome;
  QObject context;
  QCoro::connect(std::move(task), &context, [&outcome](const T& value) { outcome = value; });
  if (!QTest::qWaitFor([&outcome] { return outcome.has_value(); }, 10000)) {
    qFatal("The register's request did not finish");
  }
  return *outcome;
}

CustomerPage fetch(const CustomerQuery& query, ApiService& api) {
  const RecordRead<CustomerPage> page = settle(CustomerService::fetchCustomers(query, api));
  if (!page.ok()) {
    // A failed load becomes a warning and an empty page, so the caller's own comparison fails.
    // Tests that expect a failure call settle() directly to see the result itself.
    qWarning("The register did not load: %s", qPrintable(page.error()));
    return {};
  }
  return page.value();
}

QStringList idsOf(const std::vector<CustomerItem>& rows) {
  QStringList ids;
  for (const CustomerItem& row : rows) {
    // The kind goes before the id, so an order and a repair with equal ids still count as two
    // rows.
    ids << row.type + QLatin1Char('/') + row.id;
  }
  return ids;
}

QString raw(const CustomerItem& row, const char* key) {
  // A missing key reads as JSON null, which comes out as the text "null". A string is returned
  // without quotes and other values in their JSON form, such as "5" for the number 5.
  const Json& value = row.raw->contains(key) ? row.raw->at(key) : Json();
  return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

// Returns at once when no load is running, so call it only after starting one. The result is false
// if loading has not ended after five seconds.
bool waitUntilLoaded(const CustomerRegisterModel& model) {
  return QTest::qWaitFor([&model] { return !model.isLoading(); }, 5000);
}

}  // namespace

// The register against the local backend: what each filter keeps, the combined pages
// of both kinds, the cached and offline answers, failures and late replies, deletion.
class RegisterBackendTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { fixture_ = std::make_unique<RegisterFixture>(); }
  // Tests delete records and count requests from zero, so each one needs the full 30 records and
  // an empty log.
  void init() { fixture_->reset(); }
  void cleanupTestCase() { fixture_.reset(); }

  void shouldKeepExactlyTheRowsOfEachFilter_data() {
    QTest::addColumn<CustomerQuery>("query");
    QTest::addColumn<Predicate>("keeps");

    // Starts from the unfiltered query and changes one thing, so a wrong result points to a single
    // filter.
    const auto with = [](auto change) {
      CustomerQuery query = everything();
      change(query);
      return query;
    };
    const auto status = [](const char* word) {
      return Predicate([word](const CustomerItem& row) { return row.status == QLatin1String(word); });
    };
    QTest::newRow("pending") << with([](CustomerQuery& q) { q.status = "pending"; }) << status("pending");
    QTest::newRow("completed") << with([](CustomerQuery& q) { q.status = "completed"; }) << status("completed");
    QTest::newRow("cancelled") << with([](CustomerQuery& q) { q.status = "cancelled"; }) << status("cancelled");
    QTest::newRow("male") << with([](CustomerQuery& q) { q.gender = "Male"; })
                          << Predicate([](const CustomerItem& row) { return raw(row, "gender") == "Male"; });
    QTest::newRow("delivery") << with([](CustomerQuery& q) { q.fulfillment = "Delivery"; }) << Predicate(
        [](const CustomerItem& row) { return raw(row, "fulfillment_mode") == "Delivery"; });
    QTest::newRow("birthdays today") << with([](CustomerQuery& q) { q.birthday = "today"; })
                                     << Predicate([](const CustomerItem& row) {
                                          // Cuts the year off the birth date: "1990-12-15" becomes
                                          // "12-15", which is compared with today's month and day.
                                          return raw(row, "dob").mid(5) == QDate::currentDate().toString("MM-dd");
                                        });
    QTest::newRow("owing") << with([](CustomerQuery& q) { q.balance = "Remaining Balance > 0"; })
                           << Predicate([](const CustomerItem& row) { return row.balance > 0; });
    // Exactly zero. A row with a balance below zero would belong neither here nor under "owing".
    QTest::newRow("cleared") << with([](CustomerQuery& q) { q.balance = "Fully Cleared (Zero Balance)"; })
                             << Predicate([](const CustomerItem& row) { return row.balance == 0; });
    // The blanks around the name and the small letters are deliberate: the search has to find the
    // same rows as a case-insensitive match on "amira".
    QTest::newRow("a name") << with([](CustomerQuery& q) { q.query = " amira "; })
                            << Predicate([](const CustomerItem& row) { return row.name.contains("amira", Qt::CaseInsensitive); });
    QTest::newRow("a contact number") << with([](CustomerQuery& q) { q.query = "0300 55105"; })
                                      << Predicate([](const CustomerItem& row) { return row.contactNumber.contains("0300 55105"); });
    QTest::newRow("orders only") << with([](CustomerQuery& q) { q.kind = "prescriptions"; })
                                 << Predicate([](const CustomerItem& row) { return row.type == "prescriptions"; });
    QTest::newRow("repairs only") << with([](CustomerQuery& q) { q.kind = "repairing"; })
                                  << Predicate([](const CustomerItem& row) { return row.type == "repairing"; });
  }

  void shouldKeepExactlyTheRowsOfEachFilter() {
    QFETCH(CustomerQuery, query);
    QFETCH(Predicate, keeps);

    // The expected rows are picked from the unfiltered page by the test's own predicate, so the
    // backend's filter is checked against a second, independent rule.
    const CustomerPage all = fetch(everything(), fixture_->api());
    QCOMPARE(all.total, qint64{RegisterFixture::kOrders + RegisterFixture::kRepairs});
    QStringList expected;
    for (const CustomerItem& row : all.items) {
      if (keeps(row)) {
        expected << row.type + QLatin1Char('/') + row.id;
      }
    }
    // The filter must keep some rows and drop some. Otherwise a filter that is ignored, or one
    // that matches nothing, could pass unnoticed.
    QVERIFY(!expected.isEmpty());
    QVERIFY(expected.size() < qsizetype(all.items.size()));

    const CustomerPage kept = fetch(query, fixture_->api());

    QStringList found = idsOf(kept.items);
    // The order of rows is not the subject here, so both lists are sorted before they are
    // compared.
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
    QCOMPARE(kept.total, qint64(expected.size()));
  }

  void shouldShowEveryRecordOnceOnTheCombinedPagesInHeaderOrder_data() {
    QTest::addColumn<QString>("sortBy");
    QTest::addColumn<bool>("ascending");

    QTest::newRow("names A to Z") << "name" << true;
    QTest::newRow("names Z to A") << "name" << false;
    QTest::newRow("newest first") << "date" << false;
    QTest::newRow("oldest first") << "date" << true;
    QTest::newRow("largest balance first") << "balance" << false;
  }

  void shouldShowEveryRecordOnceOnTheCombinedPagesInHeaderOrder() {
    QFETCH(QString, sortBy);
    QFETCH(bool, ascending);

    // With 7 rows a page, the 30 records take five pages, the last holding 2. After the fourth
    // page (5 - 1) * 7 = 28 is below 30 and the loop goes on; after the fifth, 35 ends it.
    CustomerQuery query = everything(7);
    query.sortBy = sortBy;
    query.sortAsc = ascending;
    std::vector<CustomerItem> shown;
    qint64 total = 0;
    do {
      const CustomerPage page = fetch(query, fixture_->api());
      QVERIFY(page.items.size() <= 7);
      shown.insert(shown.end(), page.items.begin(), page.items.end());
      total = page.total;
      ++query.page;
    } while ((query.page - 1) * 7 < total);

    QCOMPARE(total, qint64{RegisterFixture::kOrders + RegisterFixture::kRepairs});
    const QStringList ids = idsOf(shown);
    QCOMPARE(ids.size(), 30);
    // Thirty ids in the list and thirty in the set: no record is shown twice, and therefore none
    // is left out at a page border.
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 30);
    for (std::size_t i = 1; i < shown.size(); ++i) {
      // Asks that no row belongs before the one above it, instead of asking that each belongs
      // after it, so rows with equal names, dates or balances pass in either order.
      QVERIFY2(!RegisterMerge::before(shown[i], shown[i - 1], sortBy, ascending), qPrintable(shown[i].name));
    }
  }

  // Any page of both kinds is one request for that page alone.
  void shouldAskTheBackendForThePageOfBothKinds() {
    CustomerQuery last = everything(10);
    // With ten rows a page, the third page is records 21 to 30, the last full one.
    last.page = 3;
    (void)fetch(everything(10), fixture_->api());
    const CustomerPage page = fetch(last, fixture_->api());
    QCOMPARE(page.items.size(), std::size_t{10});
    const QString query = "?user_id=shop-1&q=&page=%1&limit=10&sortBy=date&sortDir=DESC";
    // The log is compared whole, so a separate read for each kind, or a read of page 2 on the way
    // to page 3, would fail the test.
    QCOMPARE(fixture_->registerRequests(),
             QStringList({"GET /api/register" + query.arg(1), "GET /api/register" + query.arg(3)}));
  }

  void shouldReadTheCachedPageWhenTheBackendFails_data() {
    QTest::addColumn<bool>("cached");
    QTest::newRow("with a cached page") << true;
    QTest::newRow("without one") << false;
  }

  void shouldReadTheCachedPageWhenTheBackendFails() {
    QFETCH(bool, cached);
    // The first, successful read is what puts the page into the cache. Without it the expected
    // page is empty.
    const CustomerPage live = cached ? fetch(everything(10), fixture_->api()) : CustomerPage{};
    fixture_->backend().inject({{"path", "/api/register"}, {"status", 503}});

    const RecordRead<CustomerPage> page =
        settle(CustomerService::fetchCustomers(everything(10), fixture_->api()));

    // A 503 is not reported as an error, even with nothing cached: the result is then an empty
    // page with a total of 0.
    QVERIFY(page.ok());
    QCOMPARE(idsOf(page.value().items), idsOf(live.items));
    QCOMPARE(page.value().total, cached ? qint64{30} : qint64{0});
  }

  void shouldKeepTheOldPageWhenALoadFails() {
    CustomerRegisterModel model(fixture_->api());
    QSignalSpy failures(&model, &CustomerRegisterModel::loadFailed);
    model.fetchCustomers();
    QVERIFY(waitUntilLoaded(model));
    const QStringList shown = idsOf(model.rows());
    QCOMPARE(shown.size(), 10);

    // A 404, unlike the 503 of the test above, reaches the model as a failure, and the backend's
    // message "Gone" becomes part of the signal's text.
    fixture_->backend().inject({{"path", "/api/register"}, {"status", 404}, {"body", {{"message", "Gone"}}}});
    model.nextPage();
    QVERIFY(waitUntilLoaded(model));

    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures.first().first().toString(), QStringLiteral("Failed to load: Gone"));
    QCOMPARE(idsOf(model.rows()), shown);
    QCOMPARE(model.total(), qint64{30});
  }

  void shouldApplyOnlyTheNewestLoad() {
    CustomerRegisterModel model(fixture_->api());
    // The delay is spent after one request. It is meant for the load for "Male", whose reply then
    // comes after the one for "Female" and must not replace its rows.
    fixture_->backend().inject({{"path", "/api/prescriptions"}, {"delay_ms", 800}, {"times", 1}});
    model.setGender(QStringLiteral("Male"));
    model.setGender(QStringLiteral("Female"));
    QVERIFY(waitUntilLoaded(model));
    QTest::qWait(1200);  // the first load's late reply has come by now

    QVERIFY(!model.rows().empty());
    for (const CustomerItem& row : model.rows()) {
      QCOMPARE(raw(row, "gender"), QStringLiteral("Female"));
    }
    QVERIFY(!model.isLoading());
  }

  void shouldDropARepliesOfAClosedRegister() {
    auto model = std::make_unique<CustomerRegisterModel>(fixture_->api());
    // Holds the reply back for 300 ms, so that the model is destroyed while its read is still
    // under way. The final wait of 600 ms is twice that.
    fixture_->backend().inject({{"path", "/api/register"}, {"delay_ms", 300}, {"times", 1}});
    model->fetchCustomers();
    model.reset();
    // The read reaches the backend however busy the machine is; its reply then comes to a
    // model that is gone, and nothing is touched: under ASan a use after free would stop here.
    QTRY_COMPARE(fixture_->registerRequests().size(), 1);
    QTest::qWait(600);
  }

  void shouldDeleteForTheOwnerOnly_data() {
    QTest::addColumn<bool>("owner");
    QTest::newRow("the owner") << true;
    QTest::newRow("staff") << false;
  }

  void shouldDeleteForTheOwnerOnly() {
    QFETCH(bool, owner);
    const CustomerItem row = fetch(everything(1), fixture_->api()).items.at(0);
    // The token is shared by the whole process. It is set after the row was fetched, so only the
    // deletion runs with the rights under test.
    SessionToken::set(owner ? fixture_->ownerToken() : fixture_->staffToken());

    const RecordRead<bool> deleted = settle(CustomerService::deleteCustomer(row, "shop-1", fixture_->api()));

    QCOMPARE(deleted.ok(), owner);
    // The owner's token is put back before counting, so both cases read the register with the same
    // rights: 29 records after a deletion, 30 after a refusal.
    SessionToken::set(fixture_->ownerToken());
    QCOMPARE(fetch(everything(), fixture_->api()).total, owner ? qint64{29} : qint64{30});
  }

  void shouldKeepAnIdInItsPathSegment() {
    CustomerItem row = fetch(everything(1), fixture_->api()).items.at(0);
    // Placed in the address as it stands, this id would end the path at its question mark and
    // bring a second user_id into the query.
    row.id = QStringLiteral("x?actor_id=intruder&user_id=shop-2");

    const RecordRead<bool> deleted = settle(CustomerService::deleteCustomer(row, "shop-1", fixture_->api()));

    QVERIFY(!deleted.ok());
    const QString request = fixture_->registerRequests().last();
    // Inside the id, "?" must be sent as %3F, "=" as %3D and "&" as %26. The first plain question
    // mark is then the one that starts the real query.
    QVERIFY2(request.startsWith(QStringLiteral("DELETE ") + CustomerService::collectionOf(row) +
                                "/x%3Factor_id%3Dintruder%26user_id%3Dshop-2?"),
             qPrintable(request));
    const QUrlQuery query(request.section(QLatin1Char('?'), 1));
    QVERIFY(!query.hasQueryItem("actor_id"));
    // The query is read from behind the first plain question mark and must hold one user_id, the
    // shop passed to deleteCustomer().
    QCOMPARE(query.allQueryItemValues("user_id"), QStringList{"shop-1"});
  }

 private:
  std::unique_ptr<RegisterFixture> fixture_;
};

ZZ_TEST_ENTRY(register_backend_test) {
  const PrivateUserFolders userFolders;
  // No widgets are made here, so the core application with its event loop is enough.
  QCoreApplication app(argc, argv);
  RegisterBackendTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "register_backend_test.moc"
