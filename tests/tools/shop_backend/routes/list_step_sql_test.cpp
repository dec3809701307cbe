// The list step reads its pages by SQL; its answers must stay byte for byte those it gave
// when it searched, sorted and cut every row in memory, over values that tell the two
// apart: letter case, Arabic and accented text, absent and null members, numbers written
// as text in every way std::from_chars reads them or does not, flags, lists and maps.

#include "frame_row.h"
#include "in_memory_list.h"
#include "json_qtest.h"
#include "list_step.h"
#include "list_store_fixture.h"
#include "public_row.h"

#include <QTest>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using shop_backend::ListStep;
using Query = shop_backend::RouteCall::Query;

// In the order they are added; equal "createdAt"s tie.
const Json kLensDocuments = Json::array({
    {{"brand", "Zeiss"}, {"type", "Single Vision"}, {"sph", "-2.25"}, {"price", 120}, {"barcode", "A1"},
        {"createdAt", "2026-01-02T00:00:00.000Z"}},
    {{"id", "client-2"}, {"brand", "zeiss"}, {"type", "single vision"}, {"sph", "+1.50"}, {"price", "99.5"},
        {"barcode", 1234}, {"createdAt", "2026-01-01T00:00:00.000Z"}},
    {{"brand", "عدسة"}, {"sph", "-2.25"}, {"price", nullptr}, {"createdAt", "2026-01-02T00:00:00.000Z"}},
    {{"brand", nullptr}, {"sph", "1e1"}, {"price", 120.0}, {"last_updated", "2027-01-01"},
        {"createdAt", "2026-01-03T00:00:00.000Z"}},
    {{"type", "Blue Cut"}, {"sph", "abc"}, {"price", true}, {"createdAt", "2026-01-01T00:00:00.000Z"}},
    {{"id", 7}, {"brand", "ZEISS"}, {"sph", "-0"}, {"price", Json::array({1, 2})}, {"barcode", "a+b%_"},
        {"createdAt", "2026-01-02T00:00:00.000Z"}},
    {{"brand", "Éclat"}, {"sph", "+-1"}, {"price", {{"A", 1}}}, {"createdAt", "2026-01-04T00:00:00.000Z"}},
    {{"brand", "essilor"}, {"sph", ".5"}, {"price", -3}, {"createdAt", "2026-01-04T00:00:00.000Z"}},
    {{"brand", "Essilor"}, {"sph", "5."}, {"price", 7}, {"last_updated", nullptr},
        {"createdAt", "2026-01-05T00:00:00.000Z"}},
    {{"brand", "عدسة لاصقة"}, {"sph", "INF"}, {"price", false}, {"createdAt", "2026-01-05T00:00:00.000Z"}},
    {{"brand", "b"}, {"sph", "1e400"}, {"price", 1e300}, {"createdAt", "2026-01-06T00:00:00.000Z"}},
    {{"brand", "B"}, {"sph", "-1.5E-1"}, {"price", "12"}, {"createdAt", "2026-01-06T00:00:00.000Z"}},
    {{"brand", ""}, {"sph", ""}, {"price", 0}, {"createdAt", "2026-01-07T00:00:00.000Z"}},
    {{"brand", "Ray-Ban 5"}, {"sph", " 1"}, {"price", "+"}, {"createdAt", "2026-01-07T00:00:00.000Z"}},
    {{"brand", "x"}, {"sph", 2.25}, {"price", "1e"}, {"createdAt", "2026-01-08T00:00:00.000Z"}},
    {{"brand", 42}, {"sph", "-2.250"}, {"price", "1.2.3"}, {"type", "BLUE cut"},
        {"createdAt", "2026-01-08T00:00:00.000Z"}},
    {{"brand", "zeiß"}, {"sph", "-infinity"}, {"price", "-"}, {"createdAt", "2026-01-09T00:00:00.000Z"}},
});

// A list as the routes make one, and the same as the in-memory step took it.
struct Lists {
    ListStep::Fields fields;
    InMemoryList::Fields inMemory;
    ListStep::RowOf rowOf;
};

const std::vector<std::string> kSortBys {"brand", "type", "sph", "price", "barcode", "id", "_id", "createdAt",
    "created_at", "date_added", "last_updated", "missing", "with space"};
const std::vector<std::string> kSearches {"", "zeiss", "2.2", "عدسة", "A+B%_", "120", "e", "ß"};
const std::vector<std::pair<std::string, std::string>> kPages {{"", ""}, {"2", "4"}, {"5", "4"}, {"2", ""}};

} // namespace

class ListStepSqlTest : public QObject {
    Q_OBJECT

private slots:
    void shouldAnswerAsTheInMemoryStepDid_data()
    {
        QTest::addColumn<Lists>("lists");
        // Powers sorted by value, "created_at" read from "createdAt"; some keys indexed.
        QTest::newRow("lens lines") << Lists {{.searched = {"brand", "type", "barcode", "sph"},
                                                  .sortNames = {{"created_at", {"createdAt"}}},
                                                  .numericTexts = {"sph", "price"},
                                                  .indexedSorts = {"brand", "sph", "created_at"}},
            {{"brand", "type", "barcode", "sph"}, {{"created_at", "createdAt"}}, {"sph", "price"}}, shop_backend::publicRow};
        // Members the rows make of others: "date_added" always the creation, "last_updated"
        // the creation until a change stamps it.
        QTest::newRow("frames") << Lists {{.searched = {"brand", "barcode"},
                                              .sortNames = {{"date_added", {"createdAt"}},
                                                  {"last_updated", {"last_updated", "createdAt"}}},
                                              .indexedSorts = {"brand", "price", "last_updated"}},
            {{"brand", "barcode"}}, shop_backend::frameRow};
    }

    void shouldAnswerAsTheInMemoryStepDid()
    {
        QFETCH(Lists, lists);
        ListStoreFixture store;
        const ListStep list(store.documents, "/list", lists.fields, lists.rowOf);
        Json rows = Json::array();
        for (const Json& document : kLensDocuments) {
            rows.push_back(lists.rowOf(store.documents.create(
                {ListStoreFixture::shop, "/list"}, document, document["createdAt"].get<std::string>())));
        }

        for (const std::string& sortBy : kSortBys) {
            for (const char* direction : {"asc", "DESC"}) {
                for (const std::string& q : kSearches) {
                    for (const auto& [page, limit] : kPages) {
                        Query query {{"sortBy", sortBy}, {"sortDir", direction}, {"q", q}};
                        if (!page.empty())
                            query.emplace("page", page);
                        if (!limit.empty())
                            query.emplace("limit", limit);
                        const std::string asked = "sortBy=" + sortBy + " sortDir=" + direction + " q=" + q
                            + " page=" + page + " limit=" + limit;
                        const std::string before = InMemoryList::answer(rows, query, lists.inMemory).body.dump();
                        const std::string now = list.answer(ListStoreFixture::shop, query).body.dump();
                        QVERIFY2(now == before, (asked + "\nnow:    " + now + "\nbefore: " + before).c_str());
                    }
                }
            }
        }
    }

    // Another shop's documents, and the shop's other collections, stay out of its lists.
    void shouldListOnlyTheShopsOwnCollection()
    {
        ListStoreFixture store;
        store.accounts.addTenantIfMissing("other", "Other");
        const ListStep list(store.documents, "/list", {.searched = {"brand"}, .indexedSorts = {"brand"}},
            shop_backend::publicRow);
        store.documents.create({ListStoreFixture::shop, "/list"}, {{"brand", "Own"}});
        store.documents.create({"other", "/list"}, {{"brand", "Own too"}});
        store.documents.create({ListStoreFixture::shop, "/elsewhere"}, {{"brand", "Own three"}});

        const Json body = list.answer(ListStoreFixture::shop, {{"q", "own"}, {"sortBy", "brand"}}).body;

        QCOMPARE(body["pageInfo"]["total"], Json(1));
        QCOMPARE(body["data"][0]["brand"], Json("Own"));
    }
};

ZZ_TEST_GUILESS_MAIN(list_step_sql_test, ListStepSqlTest)
#include "list_step_sql_test.moc"
