// The dashboard's orders are counted from figures the database keeps as the orders are
// written; they must be what a reading of every order gives, for amounts written in every
// way an order may hold them, and stay so through changes and removals.

#include "json_qtest.h"
#include "list_store_fixture.h"
#include "minor_units.h"
#include "order_figures.h"
#include "sales_collections.h"

#include <QTest>

#include <string>
#include <utility>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using shop_backend::OrderFigures;

// Reads the fixture's `shop` while globals are still being initialised. This works because that
// inline constant is defined earlier, in the included header.
const shop_backend::DocumentStore::Scope kOrders {ListStoreFixture::shop,
    std::string(shop_backend::sales_collections::orders)};

// A missing member and one that can't be read as an amount both count as 0, so neither stops the
// reading of the other orders.
std::int64_t minorOf(const Json& order, const char* name)
{
    return order.contains(name) ? shop_backend::MinorUnits::of(order.at(name)).value_or(0) : 0;
}

// The figures as reading every order gives them.
OrderFigures::Totals readOneByOne(shop_backend::DocumentStore& documents, const std::string& firstDay,
    const std::string& lastDay)
{
    OrderFigures::Totals totals;
    for (const Json& order : documents.list(kOrders)) {
        // The first ten characters are the day. Days written year first sort as text in date
        // order, so plain string comparison picks the period. An order without a `createdAt` gives
        // an empty day, which comes before any real first day.
        const std::string day = order.value("createdAt", std::string()).substr(0, 10);
        totals.created += day >= firstDay && day <= lastDay ? 1 : 0;
        // The presence of a balance decides, not its value: a balance of null with a total of 500
        // owes 0 and doesn't fall back to the total. Without a balance, a total of 100 less an
        // advance of 40.5 gives 10000 - 4050 = 5950.
        const std::int64_t owed = order.contains("balance")
            ? minorOf(order, "balance")
            : minorOf(order, "total_amount") - minorOf(order, "advance_amount");
        // An order paid beyond its due adds nothing and doesn't lower what others owe. The period
        // plays no part here: debts of all days are summed.
        if (owed > 0) {
            totals.owed += owed;
            ++totals.debtors;
        }
    }
    return totals;
}

// The orders made in a period and their total, read from every order's JSON.
std::pair<std::int64_t, std::int64_t> madeOneByOne(
    shop_backend::Database& database, const std::string& from, const std::string& to)
{
    // Brings an order's time to 19 characters. "2026-04-02" becomes "2026-04-02T00:00:00", while
    // "2026-04-01 09:30:00" gets its T and loses the appended part to the cut. A `date` that is
    // missing or doesn't start like a day, such as "soon", gives way to `createdAt`.
    const std::string time
        = "CASE WHEN json_extract(body, '$.date') GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' "
          "THEN substr(replace(json_extract(body, '$.date'), ' ', 'T') || 'T00:00:00', 1, 19) "
          "ELSE substr(json_extract(body, '$.createdAt'), 1, 19) END";
    // Declared before the statement so that it is released after it: the lock covers preparing,
    // stepping and reading the result.
    auto guard = database.lock();
    // The inner `coalesce` turns a missing or null total into 0, and the outer one gives 0 instead
    // of null when no order falls in the period. Amounts are rounded one by one before they are
    // summed: 2.675 counts as 268 and not as 267.5.
    auto select = database.prepare("SELECT count(*), coalesce(sum(CAST(round(coalesce(json_extract(body, "
                                   "'$.total_amount'), 0) * 100) AS INTEGER)), 0) FROM documents WHERE tenant_id = ?1 "
                                   "AND collection = ?2 AND "
        + time + " BETWEEN ?3 AND ?4");
    select.bind(1, ListStoreFixture::shop).bind(2, kOrders.collection).bind(3, from).bind(4, to);
    select.step();
    return {select.integer(0), select.integer(1)};
}

// As a void helper it can't stop the calling test, but a difference still marks that test as
// failed.
void compareTotals(const OrderFigures::Totals& kept, const OrderFigures::Totals& read)
{
    QCOMPARE(kept.created, read.created);
    QCOMPARE(kept.owed, read.owed);
    QCOMPARE(kept.debtors, read.debtors);
}

} // namespace

class OrderFiguresTest : public QObject {
    Q_OBJECT

private slots:
    void shouldOweWhatTheOrderReadsAs_data()
    {
        QTest::addColumn<Json>("order");
        QTest::addColumn<qint64>("owed");

        QTest::newRow("a whole balance") << Json {{"balance", 100}} << qint64 {10000};
        // The nearest double lies slightly under 2.675, so rounding its exact value would give
        // 267. The amount is rounded by its written digits, to 268.
        QTest::newRow("half a cent up, as written") << Json {{"balance", 2.675}} << qint64 {268};
        QTest::newRow("a sum's long decimals") << Json {{"balance", 0.1 + 0.2}} << qint64 {30};
        QTest::newRow("paid more than due") << Json {{"balance", -3.335}} << qint64 {0};
        QTest::newRow("a balance as text") << Json {{"balance", "12.50"}} << qint64 {1250};
        QTest::newRow("a text with a sign") << Json {{"balance", "+7"}} << qint64 {700};
        QTest::newRow("a text of a fraction alone") << Json {{"balance", ".5"}} << qint64 {50};
        // A text has to be an amount as a whole; the leading 12 is not taken from it.
        QTest::newRow("a text that is no amount") << Json {{"balance", "12abc"}} << qint64 {0};
        QTest::newRow("a balance of null") << Json {{"balance", nullptr}, {"total_amount", 500}} << qint64 {0};
        QTest::newRow("a flag") << Json {{"balance", true}} << qint64 {0};
        QTest::newRow("below a cent") << Json {{"balance", 1e-05}} << qint64 {0};
        // An amount too large to be accepted counts as 0 and is not cut down to some highest
        // value.
        QTest::newRow("beyond any amount") << Json {{"balance", 9.5e13}} << qint64 {0};
        QTest::newRow("no balance: total less advance")
            << Json {{"total_amount", 100}, {"advance_amount", 40.5}} << qint64 {5950};
        // Text amounts are subtracted like numbers: 8000 - 10000 is below zero, so nothing is
        // owed.
        QTest::newRow("no balance, the advance as text")
            << Json {{"total_amount", "80"}, {"advance_amount", "100"}} << qint64 {0};
    }

    void shouldOweWhatTheOrderReadsAs()
    {
        QFETCH(Json, order);
        QFETCH(qint64, owed);
        ListStoreFixture store;
        OrderFigures figures(*store.database);
        store.documents.create(kOrders, order);

        // No creation time was given, so the period is made wide enough to hold whatever day the
        // store stamped.
        const OrderFigures::Totals kept = figures.totals(ListStoreFixture::shop, "2000-01-01", "2999-12-31");

        QCOMPARE(kept.owed, owed);
        QCOMPARE(kept.debtors, owed > 0 ? 1 : 0);
        compareTotals(kept, readOneByOne(store.documents, "2000-01-01", "2999-12-31"));
    }

    // Orders held before the figures were kept, then made, changed and removed: the month
    // counts the orders made in it, and the owed what the orders owe now.
    void shouldKeepTheFiguresThroughEveryWrite()
    {
        ListStoreFixture store;
        // Written before `figures` exists, so it can be counted only if opening the figures takes
        // in the orders already held. It lies one second before April: it counts as owed but not
        // as made in the month.
        store.documents.create(kOrders, {{"balance", 40}}, "2026-03-31T23:59:59.000Z");
        OrderFigures figures(*store.database);
        const Json changed = store.documents.create(kOrders, {{"balance", 25.5}}, "2026-04-01T00:00:00.000Z");
        const Json removed = store.documents.create(kOrders, {{"balance", 70}}, "2026-04-30T10:00:00.000Z");
        store.documents.create(kOrders, {{"balance", 0}}, "2026-05-01T00:00:00.000Z");
        store.accounts.addTenantIfMissing("other-shop", "Other shop");
        store.documents.create({"other-shop", kOrders.collection}, {{"balance", 99}}, "2026-04-02T00:00:00.000Z");
        // The owed amount must drop from 2550 to 1025 here, replacing the old figure and not
        // adding to it.
        store.documents.merge(kOrders, changed.at("_id").get<std::string>(), {{"balance", 10.25}});
        store.documents.remove(kOrders, removed.at("_id").get<std::string>());

        // April has no 31st day, but as text this bound still comes after every April day and
        // before May.
        const OrderFigures::Totals kept = figures.totals(ListStoreFixture::shop, "2026-04-01", "2026-04-31");

        QCOMPARE(kept.created, 1);
        // The March order's 4000 and the changed order's 1025. The removed order, the May order
        // with a balance of 0 and the other shop's 99 add nothing.
        QCOMPARE(kept.owed, 5025);
        QCOMPARE(kept.debtors, 2);
        compareTotals(kept, readOneByOne(store.documents, "2026-04-01", "2026-04-31"));
    }

    // The stock reports' orders of a period, through writes, changes and removals, with
    // their dates and totals written in every way an order may hold them.
    void shouldCountTheOrdersMadeInAPeriodAsEveryOrderReads()
    {
        ListStoreFixture store;
        store.documents.create(kOrders, {{"date", "2026-04-01 09:30:00"}, {"total_amount", 120}});
        OrderFigures figures(*store.database);
        // A creation time in March, outside the month, so the orders written with it can count in
        // April only through their own `date`.
        const std::string at = "2026-03-31T23:00:00.000Z";
        store.documents.create(kOrders, {{"date", "2026-04-02"}, {"total_amount", "12.5"}}, at);
        store.documents.create(kOrders, {{"total_amount", 2.675}}, "2026-04-03T10:00:00.000Z");
        // "soon" is no day, so the order counts by its creation on 4 April, and its null total
        // adds 0.
        store.documents.create(kOrders, {{"date", "soon"}, {"total_amount", nullptr}}, "2026-04-04T10:00:00.000Z");
        // Falls half a second after the upper bound of the month, but times are cut to whole
        // seconds, so it still counts.
        store.documents.create(kOrders, {{"date", "2026-04-30T23:59:59.500"}, {"total_amount", 0.1 + 0.2}}, at);
        const Json changed = store.documents.create(kOrders, {{"date", "2026-04-05"}, {"total_amount", 40}}, at);
        const Json removed = store.documents.create(kOrders, {{"date", "2026-04-06"}, {"total_amount", 70}}, at);
        store.accounts.addTenantIfMissing("other-shop", "Other shop");
        store.documents.create({"other-shop", kOrders.collection}, {{"date", "2026-04-02"}, {"total_amount", 9}});
        // Moves the order out of April by its date alone; its total of 40 must leave the month
        // with it.
        store.documents.merge(kOrders, changed.at("_id").get<std::string>(), {{"date", "2026-05-01"}});
        store.documents.remove(kOrders, removed.at("_id").get<std::string>());

        // A month, a single day and bounds that take in every time. A bound may be a bare day:
        // "2026-04-01" sorts before any time on that day because it is the beginning of the same
        // text.
        for (const auto& [from, to] : {std::pair {"2026-04-01", "2026-04-30T23:59:59"},
                 std::pair {"2026-04-02T00:00:00", "2026-04-02T23:59:59"}, std::pair {"", "9999"}}) {
            const auto kept = figures.made(ListStoreFixture::shop, from, to);
            QCOMPARE(kept, madeOneByOne(*store.database, from, to));
        }
        // Fixed numbers beside the comparison above, so both ways of counting can't be wrong
        // alike. Five orders remain in April, and the fifth, with the null total, is counted but
        // adds nothing to the sum.
        QCOMPARE(figures.made(ListStoreFixture::shop, "2026-04-01", "2026-04-30T23:59:59"),
            (std::pair<std::int64_t, std::int64_t> {5, 12000 + 1250 + 268 + 30}));
    }
};

ZZ_TEST_GUILESS_MAIN(order_figures_test, OrderFiguresTest)
#include "order_figures_test.moc"
