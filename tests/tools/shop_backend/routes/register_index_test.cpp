// The register's pages, read through its indexes and the trigram index of its searches,
// must be the pages the same query gives when it reads every record of the shop: for each
// kind alone and both together, every order, filter and search, first pages and deep ones.
// Records kept before a database had the indexes are found as well, and today's repair
// statistics count what a reading of every job counts.

#include "database_transaction.h"
#include "json_qtest.h"
#include "list_store_fixture.h"
#include "list_step.h"
#include "public_row.h"
#include "register_query.h"
#include "register_record.h"
#include "register_routes.h"
#include "repair_routes.h"
#include "sales_collections.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <ctime>
#include <string>
#include <variant>
#include <vector>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Query = shop_backend::RouteCall::Query;
using shop_backend::DocumentStore;

// With every third record a repair job, 900 records make 300 jobs and 600 orders, so a ninth page
// of 20 (records 161 to 180) is still full for either kind when no filter narrows it.
constexpr int kRegisterIndexRecords = 900;
const std::string kOrderCollection(shop_backend::sales_collections::orders);
const std::string kRepairCollection(shop_backend::sales_collections::repairs);

// Pads numbers below 10, so 7 becomes "07" and 12 stays "12". The dates built from it keep a fixed
// width and therefore sort as text. It takes 0 to 99.
std::string registerIndexTwoDigits(int number)
{
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// Keys that sort and match apart: letter case (ASCII's alone folded), Arabic, the status under each of its names
// and spellings, balances as numbers, texts and absent, ties on every key.
Json registerIndexRecord(int i)
{
    // A full name returns after 280 records, the least common multiple of 7 names and 40 suffixes.
    // As 280 leaves 1 when divided by 3, records 0 and 280 are both "Amira 0" but one is a job and
    // the other an order, so ties cross the kinds.
    static const std::vector<std::string> names {"Amira", "amira", "BILAL", "آمنة", "Chloe_M", "Dmitri 100%", "Émile"};
    // The index modulo 6 picks the spelling and modulo 3 its member, so each spelling stays under
    // one name: "Delivered " and "DONE" under order_status, "pending" and "Canceled" under status.
    // Changing the length or order of either list moves them.
    static const std::vector<std::string> statuses {"pending", "Delivered ", "ready for pickup", "Canceled", "DONE", ""};
    static const std::vector<std::string> statusNames {"status", "order_status", "fulfillment_status"};
    // 7 shares no factor with 900, so each contact number from 4000 to 4899 occurs once, while a
    // serial returns every 300 records. Record 12 is due "2026-02-03T23:30:00Z" and record 2
    // "2026-02-03T18:00:00": one day, written with and without a zone.
    Json record {{"name", names[i % names.size()] + " " + std::to_string(i % 40)},
        {"serial", "ORD-" + std::to_string(1000 + i % 300)}, {"contact_number", "0300 " + std::to_string(4000 + i * 7 % 900)},
        {statusNames[i % statusNames.size()], statuses[i % statuses.size()]}, {"gender", i % 2 ? "Female" : "Male"},
        {"dob", "1990-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 3)},
        {"due_date", "2026-02-" + registerIndexTwoDigits(1 + i % 5) + (i % 4 ? "T18:00:00" : "T23:30:00Z")}};
    if (i % 3 == 0)
        record["whatsapp_number"] = "92300" + std::to_string(i % 70);
    // Record 10 owes the text "30", record 7 the number 75, and record 6 has no balance at all, so
    // a sort or filter by balance has to bring all three forms to one scale.
    if (i % 5 == 0)
        record["balance"] = std::to_string(i % 7 * 10);
    else if (i % 5 != 1)
        record["balance"] = i % 4 * 25;
    // Record 1 is a delivery, record 7 has an empty mode and record 2 none, which keeps empty and
    // absent apart as inputs to the fulfillment filter.
    if (i % 6 == 1)
        record["fulfillment_mode"] = i % 12 == 1 ? "Delivery" : "";
    return record;
}

// The query of `values`, paged.
Query registerIndexQuery(Query values, const char* page)
{
    // `values` is a copy, so the caller can page the same filter again.
    values.emplace("limit", "20");
    values.emplace("page", page);
    return values;
}

// Gives 78 queries: 7 sort keys by 2 directions by 2 pages make 28, and 25 filters by 2 pages make
// 50.
std::vector<Query> registerIndexQueries()
{
    std::vector<Query> queries;
    for (const char* sortBy : {"created_at", "date", "name", "whatsapp_number", "serial", "balance", "status"}) {
        for (const char* direction : {"ASC", "desc"}) {
            for (const char* page : {"1", "9"})
                queries.push_back(registerIndexQuery({{"sortBy", sortBy}, {"sortDir", direction}}, page));
        }
    }
    // "a" and "m_" are shorter than three characters and so hold no trigram to look up. "_" and
    // "%" would be wildcards in a LIKE pattern, and byte C1 never occurs in valid UTF-8. Both
    // readings must treat each of these alike.
    const std::vector<Query> narrowed {{{"status", "pending"}}, {{"status", "completed"}}, {{"status", "Ready"}},
        {{"status", "cancelled"}}, {{"gender", "Female"}}, {{"fulfillment", "Self-Collection"}},
        {{"balance", "Remaining Balance > 0"}}, {{"balance", "Fully Cleared (Zero Balance)"}}, {{"dueOn", "2026-02-03"}},
        {{"birthday", "04-11"}}, {{"q", "0300 45"}}, {{"q", "AMIRA"}}, {{"q", "آمنة 1"}}, {{"q", "ord-11"}}, {{"q", "m_"}},
        {{"q", "100%"}}, {{"q", "923"}}, {{"q", "a"}}, {{"q", "zz-none"}}, {{"q", "mira 1\x1f"}}, {{"q", "ÉMILE"}}, {{"q", "émile"}}, {{"q", "\xC1\xADmira"}},
        {{"status", "pending"}, {"sortBy", "name"}, {"sortDir", "DESC"}}, {{"status", "completed"}, {"q", "amira"}}};
    // Page 3 starts at the 41st match. A filter with fewer matches gives an empty page there, and
    // its total must still agree.
    for (const Query& filter : narrowed) {
        for (const char* page : {"1", "3"}) {
            Query query = registerIndexQuery(filter, page);
            // The one filter that names a direction already names DESC, so the order is the same
            // whichever entry counts.
            query.emplace("sortDir", "DESC");
            queries.push_back(query);
        }
    }
    return queries;
}

std::string registerIndexAsked(const Query& query)
{
    std::string asked;
    for (const auto& [name, value] : query)
        asked += name + "=" + value + " ";
    return asked;
}

// A signed-in owner's read of `path` with `query`.
struct OwnersRead {
    // Callers name the members with designated initializers, which C++ accepts only in the order
    // of declaration.
    std::string method = "GET";
    std::string path;
    Query query;
    std::string body = {};

    [[nodiscard]] shop_backend::RouteCall call() const
    {
        // RouteCall is filled by position and takes the body before the query, the reverse of the
        // order declared here. The session carries the fixture's shop, under which the records are
        // created.
        return {method, path, body, query, {},
            shop_backend::Session {"owner", ListStoreFixture::shop, "owner", "token", false}, {}, {}};
    }
};

// A page as its records' kinds and ids, and its total.
Json registerIndexPage(const Json& records, std::int64_t total)
{
    // JSON arrays compare element by element, so two pages are equal only with the same records in
    // the same order and the same total.
    return {{"records", records}, {"total", total}};
}

} // namespace

class RegisterIndexTest : public QObject {
    Q_OBJECT

private slots:
    void shouldPageAsAReadingOfEveryRecordDoes()
    {
        ListStoreFixture store;
        // The routes start before the records are added, so this test covers records indexed as
        // they are written; the next one covers those already there.
        const shop_backend::RegisterRoutes routes(store.documents);
        fill(store);

        for (const Query& query : registerIndexQueries()) {
            const auto selection = shop_backend::RegisterQuery::selection(query);
            // Stops at a refused query by name, before std::get below would throw on the wrong
            // alternative.
            QVERIFY2(std::holds_alternative<DocumentStore::Selection>(selection), registerIndexAsked(query).c_str());
            for (const std::string& collection : {kOrderCollection, kRepairCollection}) {
                const Json answer = routes.list(OwnersRead {.path = collection, .query = query}.call(), collection).body;
                Json ids = Json::array();
                for (const Json& record : answer["data"])
                    ids.push_back(record["id"]);
                // The reference reading: the same selection put straight to the document store.
                // Stored documents call their id "_id", the route's answer "id".
                const DocumentStore::Page read = store.documents.select(
                    {ListStoreFixture::shop, collection}, std::get<DocumentStore::Selection>(selection));
                Json readIds = Json::array();
                for (const Json& document : read.documents)
                    readIds.push_back(document["_id"]);
                const Json now = registerIndexPage(ids, answer["total"].get<std::int64_t>());
                const Json then = registerIndexPage(readIds, read.total);
                QVERIFY2(now == then,
                    (collection + " " + registerIndexAsked(query) + "\nnow:  " + now.dump() + "\nthen: " + then.dump())
                        .c_str());
            }
            const Json answer = routes.listBoth(OwnersRead {.path = "/api/register", .query = query}.call()).body;
            Json records = Json::array();
            for (const Json& row : answer["data"])
                records.push_back({row["kind"], row["record"]["id"]});
            // The added SQL term is false for an order and true for a job, so the order comes
            // first where both kinds share a sort key.
            const auto acrossSelection = shop_backend::RegisterQuery::selection(query, "collection <> '" + kOrderCollection + "'");
            const DocumentStore::MixedPage read = store.documents.selectAcross(
                ListStoreFixture::shop, {kOrderCollection, kRepairCollection}, std::get<DocumentStore::Selection>(acrossSelection));
            Json readRecords = Json::array();
            // Maps the collection to the kind the route names in its rows. Each entry becomes a
            // pair such as ["repairing", id], so a record listed under the wrong kind fails as
            // well.
            for (const auto& [collection, document] : read.documents)
                readRecords.push_back({collection == kOrderCollection ? "prescriptions" : "repairing", document["_id"]});
            const Json now = registerIndexPage(records, answer["total"].get<std::int64_t>());
            const Json then = registerIndexPage(readRecords, read.total);
            QVERIFY2(now == then, ("both " + registerIndexAsked(query) + "\nnow:  " + now.dump() + "\nthen: " + then.dump()).c_str());
        }
    }

    // A database from before the trigram index: its records are found once the routes start.
    void shouldFindTheRecordsKeptBeforeTheIndex()
    {
        // The order of steps is the test: one order and one list entry are stored, then the routes
        // and the list step are built, then a second order is stored. Building them first would
        // leave nothing to catch up on.
        ListStoreFixture store;
        store.documents.create({ListStoreFixture::shop, kOrderCollection}, {{"name", "Kept Before"}, {"contact_number", "0300 9876"}});
        store.documents.create({ListStoreFixture::shop, "/list"}, {{"brand", "Older Brand"}});
        const shop_backend::RegisterRoutes routes(store.documents);
        const shop_backend::ListStep list(store.documents, "/list", {.searched = {"brand"}}, shop_backend::publicRow);
        store.documents.create({ListStoreFixture::shop, kOrderCollection}, {{"name", "Kept After"}, {"contact_number", "0300 9871"}});

        const OwnersRead searched {.path = kOrderCollection, .query = {{"q", "0300 987"}, {"sortBy", "name"}}};
        const Json answer = routes.list(searched.call(), kOrderCollection).body;
        // "0300 987" begins both 9876 and 9871, so the old and the new record must come from one
        // search. With no direction given, the names are expected ascending.
        QCOMPARE(answer["total"], Json(2));
        QCOMPARE(answer["data"][0]["name"], Json("Kept After"));
        QCOMPARE(answer["data"][1]["name"], Json("Kept Before"));
        QCOMPARE(list.answer(ListStoreFixture::shop, {{"q", "older"}}).body["pageInfo"]["total"], Json(1));
    }

    // Jobs made around today's local midnight on either side, in a zone far from UTC.
    void shouldCountTodaysRepairsAsAReadingOfEveryJob()
    {
        ListStoreFixture store;
        const shop_backend::RegisterRoutes registerRoutes(store.documents);
        const shop_backend::RepairRoutes routes(store.documents);
        const std::time_t now = std::time(nullptr);
        // 41 jobs, three hours apart, reach 60 hours to each side of now, so all of today and
        // parts of its neighbouring days are covered wherever local midnight falls.
        for (int hours = -60; hours <= 60; hours += 3) {
            const std::time_t when = now + static_cast<std::time_t>(hours) * 3600;
            std::tm utc {};
            gmtime_r(&when, &utc);
            std::array<char, 32> stamp {};
            std::strftime(stamp.data(), stamp.size(), "%Y-%m-%dT%H:%M:%S.000Z", &utc);
            store.documents.create({ListStoreFixture::shop, kRepairCollection},
                {{"name", "Job " + std::to_string(hours)}, {"total_amount", hours % 2 ? 10 : 5}}, stamp.data());
        }
        int expected = 0;
        for (Json& job : store.documents.list({ListStoreFixture::shop, kRepairCollection})) {
            // Counts from the record form, whose created_at is compared with the local date,
            // rather than from the stored UTC stamp. The job is moved out of the temporary list,
            // which is not read again.
            const Json read = shop_backend::RegisterRecord::from(std::move(job));
            // rfind with position 0 tests the start of the text alone, so this adds 1 when
            // created_at begins with today's date.
            expected += read["created_at"].get<std::string>().rfind(shop_backend::RegisterRecord::localToday(), 0) == 0;
        }

        const Json stats = routes.stats(OwnersRead {.path = kRepairCollection + "/stats", .query = {}}.call()).body;
        // A 24-hour day holds 8 of the jobs and a 23-hour day, when clocks go forward, at least 7.
        // It also keeps the comparisons below from passing on zero.
        QVERIFY(expected >= 7);
        QCOMPARE(stats["todayCount"], Json(expected));
        // With 41 jobs stored, a list of recent jobs from any day would reach 10; the expected 8
        // shows that it keeps to today's.
        QCOMPARE(stats["recent"].size(), std::size_t(std::min(expected, 10)));
    }

private:
    static void fill(ListStoreFixture& store)
    {
        // One transaction spans all 900 creates and is committed after the loop, before any page
        // is read.
        shop_backend::DatabaseTransaction filling(*store.database);
        for (int i = 0; i < kRegisterIndexRecords; ++i) {
            const std::string& collection = i % 3 ? kOrderCollection : kRepairCollection;
            // The day and the second both follow from the index modulo 20, so there are 20 stamps,
            // each shared by 15 jobs and 30 orders. Record 25 gets "2026-01-06T10:00:01.000Z".
            // Pages of 20 therefore cut through ties on created_at.
            store.documents.create({ListStoreFixture::shop, collection}, registerIndexRecord(i),
                "2026-01-" + registerIndexTwoDigits(i % 20 + 1) + "T10:00:0" + std::to_string(i % 2) + ".000Z");
        }
        filling.commit();
    }
};

ZZ_TEST_GUILESS_MAIN(register_index_test, RegisterIndexTest)
#include "register_index_test.moc"
