// The list step every list route of the backend shares: search, order, page and count.

#include "database.h"
#include "json_qtest.h"
#include "list_step.h"
#include "list_store_fixture.h"
#include "sqlite_statement.h"

#include <QTest>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using shop_backend::DocumentStore;
using shop_backend::ListStep;
using Query = shop_backend::RouteCall::Query;

// Five documents in the order they were added (ids "1" to "5"), each with the
// "createdAt" the server stamped.
const Json kDocuments = Json::array({
    {{"name", "Ayesha Khan"}, {"serial", "ORD-1001"}, {"price", 120}, {"createdAt", "2026-01-03T10:00:00.000Z"}},
    {{"name", "bilal ahmed"}, {"serial", 1002}, {"price", 80.5}, {"createdAt", "2026-01-01T10:00:00.000Z"}},
    {{"name", "Chloé a+b"}, {"serial", "ORD-1003"}, {"createdAt", "2026-01-02T10:00:00.000Z"}},
    {{"name", nullptr}, {"serial", "ORD-1004"}, {"price", 120}, {"createdAt", "2026-01-02T10:00:00.000Z"}},
    {{"name", "Khalid"}, {"serial", "X"}, {"price", 9}, {"createdAt", "2026-01-05T10:00:00.000Z"}},
});

// The five documents in a store, listed as they are stored.
struct FiveDocuments : ListStoreFixture {
    // The fixture base is built before `list`, so the database, the shop and the document store
    // already exist when the list step is given them. The braces name the two members `q`
    // searches, `name` and `serial`, then the extra sort name `created_at`, which stands for the
    // stored `createdAt`. The lambda hands each document back unchanged, so the tests read the
    // stored members as they are.
    FiveDocuments()
        : list(documents, "/list", {{"name", "serial"}, {{"created_at", {"createdAt"}}}},
              [](const Json& document) { return document; })
    {
        // Documents go in one at a time and in array order, because the ids the test rows expect
        // follow the order of creation. The third argument sets the creation time, so sorting by
        // date doesn't depend on when the test runs.
        for (const Json& document : kDocuments)
            documents.create({shop, "/list"}, document, document["createdAt"].get<std::string>());
    }

    [[nodiscard]] shop_backend::Answer answer(const Query& query) const { return list.answer(shop, query); }

    ListStep list;
};

// Keeps the page's order, so comparing the result with an expected list checks the sorting as well
// as which documents were kept.
QStringList idsOf(const Json& page)
{
    QStringList ids;
    for (const Json& document : page)
        ids.append(QString::fromStdString(document["_id"].get<std::string>()));
    return ids;
}

} // namespace

class ListStepTest : public QObject {
    Q_OBJECT

private slots:
    void shouldFilterSortAndCutThePage_data()
    {
        // QFETCH finds a column by its name and type, so these must agree with the three fetches
        // in the test function below.
        QTest::addColumn<Query>("query");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("total");

        QTest::newRow("nothing asked: all, as added") << Query {} << QStringList {"1", "2", "3", "4", "5"} << 5;
        QTest::newRow("q in any letter case") << Query {{"q", "KHA"}} << QStringList {"1", "5"} << 2;
        // Document 2 holds its serial as the number 1002, so the search has to look at the
        // number's text. Document 5, with serial "X", is the one left out.
        QTest::newRow("q in a numeric member") << Query {{"q", "100"}} << QStringList {"1", "2", "3", "4"} << 4;
        QTest::newRow("q with a plus") << Query {{"q", "a+b"}} << QStringList {"3"} << 1;
        QTest::newRow("q matching nothing") << Query {{"q", "zz"}} << QStringList {} << 0;
        QTest::newRow("an empty q keeps all") << Query {{"q", ""}} << QStringList {"1", "2", "3", "4", "5"} << 5;
        // Documents 3 and 4 share a `createdAt`. Descending gives 4 before 3 and ascending gives 3
        // before 4, so one direction is the exact reverse of the other, ties included.
        QTest::newRow("newest first by another name")
            << Query {{"sortBy", "created_at"}, {"sortDir", "DESC"}} << QStringList {"5", "1", "4", "3", "2"} << 5;
        QTest::newRow("oldest first, direction in any case")
            << Query {{"sortBy", "created_at"}, {"sortDir", "Asc"}} << QStringList {"2", "3", "4", "1", "5"} << 5;
        QTest::newRow("ascending when no direction")
            << Query {{"sortBy", "createdAt"}} << QStringList {"2", "3", "4", "1", "5"} << 5;
        // Document 3 has no price and leads, then come 9, 80.5 and the two of 120 in the order
        // added. Compared as text, "120" would come before "80.5" and "9".
        QTest::newRow("numbers by value, absent first")
            << Query {{"sortBy", "price"}} << QStringList {"3", "5", "2", "1", "4"} << 5;
        // A comparison by letter case would put "bilal ahmed" after "Khalid", since capitals sort
        // before small letters.
        QTest::newRow("texts without case, null first")
            << Query {{"sortBy", "name"}} << QStringList {"4", "1", "2", "3", "5"} << 5;
        QTest::newRow("limit cuts, total counts all")
            << Query {{"sortBy", "created_at"}, {"sortDir", "desc"}, {"limit", "2"}} << QStringList {"5", "1"} << 5;
        // Pages count from 1: page 2 with a limit of 2 skips (2 - 1) * 2 = 2 documents and shows
        // the third and fourth.
        QTest::newRow("second page") << Query {{"limit", "2"}, {"page", "2"}} << QStringList {"3", "4"} << 5;
        QTest::newRow("last page part full") << Query {{"limit", "2"}, {"page", "3"}} << QStringList {"5"} << 5;
        // A page beyond the end is still answered with 200 and an empty list, and the total still
        // says 5.
        QTest::newRow("past the last page") << Query {{"limit", "2"}, {"page", "4"}} << QStringList {} << 5;
        // "ord-" matches documents 1, 3 and 4, so the total is 3 and the second page of two holds
        // just 4. Cutting the page first would have searched documents 3 and 4 and found both.
        QTest::newRow("filter before paging")
            << Query {{"q", "ord-"}, {"limit", "2"}, {"page", "2"}} << QStringList {"4"} << 3;
    }

    void shouldFilterSortAndCutThePage()
    {
        QFETCH(Query, query);
        QFETCH(QStringList, ids);
        QFETCH(int, total);

        // Each row gets a new store and database, which last until the end of this statement; the
        // answer is kept in its own variable.
        const shop_backend::Answer answer = FiveDocuments().answer(query);

        QCOMPARE(answer.status, 200);
        QCOMPARE(idsOf(answer.body["data"]), ids);
        QCOMPARE(answer.body["pageInfo"]["total"].get<int>(), total);
    }

    void shouldRefuseParametersThatDoNotRead_data()
    {
        QTest::addColumn<Query>("query");
        QTest::newRow("limit 0") << Query {{"limit", "0"}};
        QTest::newRow("limit of letters") << Query {{"limit", "ten"}};
        // The ceiling holds for a limit that is asked for: 1001 is refused, though an answer to a
        // query without a limit reports 10000.
        QTest::newRow("limit too large") << Query {{"limit", "1001"}};
        QTest::newRow("negative page") << Query {{"page", "-1"}};
        QTest::newRow("page with a fraction") << Query {{"page", "1.5"}};
        // `sortBy` is a valid name here, so the direction alone can cause the refusal.
        QTest::newRow("sideways") << Query {{"sortBy", "name"}, {"sortDir", "up"}};
    }

    void shouldRefuseParametersThatDoNotRead()
    {
        QFETCH(Query, query);
        QCOMPARE(FiveDocuments().answer(query).status, 400);
    }

    void shouldTellThePageAndItsSize()
    {
        const FiveDocuments shop;
        const Json paged = shop.answer({{"limit", "2"}, {"page", "2"}}).body;
        // The object needs its own parentheses, or the macro would split it at its commas. Ordered
        // JSON compares members in sequence, so page, limit and total must also come in this
        // order.
        QCOMPARE(paged["pageInfo"], (Json {{"page", 2}, {"limit", 2}, {"total", 5}}));
        const Json whole = shop.answer({}).body;
        QCOMPARE(whole["pageInfo"], (Json {{"page", 1}, {"limit", 10000}, {"total", 5}}));
        QCOMPARE(whole["success"], Json(true));
    }

    // A whole list's total is kept as its documents come and go, whoever writes them, and a
    // database written before it was kept is counted once when a store opens it.
    void shouldCountAWholeListAsItsDocumentsComeAndGo()
    {
        FiveDocuments store;
        const DocumentStore::Scope list {ListStoreFixture::shop, "/list"};
        // Asks the list step itself, afresh on each call. The `auto` return type makes the result
        // a copy, which outlives the temporary answer.
        const auto total = [&store] { return store.answer({}).body["pageInfo"]["total"]; };
        // Counts the rows in the table directly, as a check that doesn't lean on the kept total.
        const auto counted = [&store] {
            auto count = store.database->prepare(
                "SELECT count(*) FROM documents WHERE tenant_id = ?1 AND collection = '/list'");
            count.bind(1, ListStoreFixture::shop);
            count.step();
            return Json(count.integer(0));
        };
        // Neither a document of another shop under the same path nor one of this shop under
        // another path may change the total.
        store.accounts.addTenantIfMissing("other-shop", "Other Shop");
        store.documents.create({"other-shop", "/list"}, {{"name", "Another shop's"}});
        store.documents.create({ListStoreFixture::shop, "/other"}, {{"name", "Another list's"}});
        QCOMPARE(total(), Json(5));

        // One removed, one changed in place and two added: 5 - 1 + 0 + 2 = 6.
        QVERIFY(store.documents.remove(list, "2"));
        QVERIFY(store.documents.merge(list, "3", {{"price", 1}}));
        store.documents.createAll(list, {{{"name", "Added"}}, {{"name", "Added too"}}});
        QCOMPARE(total(), Json(6));
        // Moves a document out of the list with plain SQL, past the document store, so the total
        // can follow only if the database itself keeps it.
        store.database->execute("UPDATE documents SET collection = '/other' WHERE id = 1");
        QCOMPARE(total(), Json(5));
        QCOMPARE(total(), counted());

        // One document is added and one removed after the seed is kept, then `clear` goes back to
        // the five that were kept. Had it emptied the list, the total would be 0.
        store.documents.keepAsSeed();
        store.documents.create(list, {{"name", "After the seed"}});
        QVERIFY(store.documents.remove(list, "4"));
        store.documents.clear();
        QCOMPARE(total(), Json(5));

        // Takes away the table and triggers that keep the sizes, which leaves the database as it
        // was before sizes were kept. The next document is then written with nothing counting it.
        store.database->execute("DROP TRIGGER collection_sizes_added; DROP TRIGGER collection_sizes_removed; "
                                "DROP TRIGGER collection_sizes_moved; DROP TABLE collection_sizes;");
        store.documents.create(list, {{"name", "Written before sizes were kept"}});
        // Must come after the write above: opening this store is what counts the six documents.
        // The list step still reads through the first store, and sees the new count because both
        // share one database.
        const DocumentStore reopened(*store.database);
        QCOMPARE(total(), Json(6));
        QCOMPARE(total(), counted());
    }
};

ZZ_TEST_GUILESS_MAIN(list_step_test, ListStepTest)
#include "list_step_test.moc"
