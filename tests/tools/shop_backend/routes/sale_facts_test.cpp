// The register's pages, counted, ordered and cut from the sales' facts, must be the pages
// the list step cut from the sales themselves, for every order, filter and search, whether
// a page's matches are few or many.

#include "database_transaction.h"
#include "json_qtest.h"
#include "list_paging.h"
#include "list_step.h"
#include "list_store_fixture.h"
#include "sale_facts.h"
#include "sale_filter.h"
#include "sale_record.h"
#include "sales_collections.h"

#include <QTest>

#include <string>
#include <variant>
#include <vector>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Query = shop_backend::RouteCall::Query;
using shop_backend::DocumentStore;

// The fixture's values repeat in short cycles of i, so 1200 sales leave each value on many of them
// and still fill several pages of twenty.
constexpr int kSaleFactsFixtureSales = 1200;

std::string saleFactsTwoDigits(int number)
{
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// Keys that sort apart in each way: letter case, amounts as numbers, as text and absent,
// either phone key, ties on every key.
Json saleFactsFixtureSale(int i)
{
    // For i = 3 this gives "Name 3", product, "S-3" and 2026-03-04; for i = 4 it gives "name 4",
    // expense, "S-4" and 2026-03-05.
    Json sale {{"name", i % 3 ? "name " + std::to_string(i % 50) : "Name " + std::to_string(i % 7)},
        {"type", i % 4 ? "product" : "expense"}, {"serial", "S-" + std::to_string(i % 200)},
        {"date", "2026-03-" + saleFactsTwoDigits(i % 28 + 1)}};
    // Of each five sales one has its amount as text, one has none and three have a number: i = 10
    // gives "10.5", i = 11 leaves the member out and i = 12 gives 12.
    if (i % 5 == 0)
        sale["amount"] = std::to_string(i % 13) + ".5";
    else if (i % 5 != 1)
        sale["amount"] = i % 40;
    sale[i % 2 ? "contact_number" : "contact"] = "0300-" + std::to_string(i % 90);
    return sale;
}

} // namespace

class SaleFactsTest : public QObject {
    Q_OBJECT

private slots:
    // Both ways answer the same queries over the same stored sales. The sales are written through
    // the document store alone, so the facts' pages depend on the facts following those writes.
    void shouldPageAsTheSalesThemselvesDid()
    {
        ListStoreFixture store;
        shop_backend::SaleFacts facts(*store.database, store.documents);
        const std::string sales(shop_backend::sales_collections::sales);
        shop_backend::DatabaseTransaction filling(*store.database);
        for (int i = 0; i < kSaleFactsFixtureSales; ++i) {
            // The creation times run over 20 days, so 60 sales share each one and the order by
            // created_at has ties to settle as well.
            store.documents.create({ListStoreFixture::shop, sales}, saleFactsFixtureSale(i),
                "2026-01-" + saleFactsTwoDigits(i % 20 + 1) + "T10:00:00.000Z");
        }
        filling.commit();
        // The register's list as it read the sales themselves.
        const shop_backend::ListStep before(store.documents, sales,
            {.searched = shop_backend::SaleFacts::searchedMembers(),
                .sortNames = {{"created_at", {"createdAt"}}, {"contact_number", {"contact_number", "contact"}}},
                .numericTexts = {"amount"},
                .searchParameter = "search",
                .mostPerPage = 1000000},
            shop_backend::SaleRecord::read);

        // The query must carry a type, since the iterator is read without a check; each query
        // built below does.
        const auto then = [&](const Query& query) {
            const std::string type = query.find("type")->second;
            const DocumentStore::Selection ofType = type == "all"
                ? DocumentStore::Selection {}
                : DocumentStore::Selection {.where = "json_extract(body, '$.type') = ?3", .values = {type}};
            return before.answer(ListStoreFixture::shop, query, ofType).body.dump();
        };
        // As the register's route reads it now.
        const auto now = [&](const Query& query) {
            // Either std::get throws if the query was refused, so a refusal ends the test instead
            // of passing as a page.
            auto selection = std::get<DocumentStore::Selection>(shop_backend::SaleFilter::listNarrowing(query));
            const auto paging = std::get<shop_backend::ListPaging>(shop_backend::ListPaging::of(query, 1000000));
            // The order and the cut go into the selection before select runs, so select gives back
            // the page and not every match.
            paging.arrange(selection, shop_backend::SaleFacts::keyOf, "document_id");
            return paging.answer(facts.select(ListStoreFixture::shop, selection), shop_backend::SaleRecord::read)
                .body.dump();
        };

        std::vector<std::string> sortBys = shop_backend::SaleFacts::sortNames();
        // The empty name asks for the order a list has when no sortBy is chosen.
        sortBys.emplace_back();
        std::vector<Query> queries;
        // Every sale or most, and a few of them.
        for (const std::string search : {"", "s-", "name 1", "0300-8"}) {
            for (const std::string type : {"all", "expense"}) {
                for (const std::string& sortBy : sortBys) {
                    for (const char* direction : {"asc", "desc"}) {
                        // Page 4 of 20 starts after 60 matches, so it tells a full count from a
                        // narrow search that has run out by then.
                        for (const auto& [page, limit] : {std::pair {"1", "20"}, {"4", "20"}}) {
                            queries.push_back({{"search", search}, {"type", type}, {"sortBy", sortBy},
                                {"sortDir", direction}, {"page", page}, {"limit", limit}});
                        }
                    }
                }
            }
        }
        for (const Query& query : queries) {
            std::string asked;
            for (const auto& [name, value] : query)
                asked += name + "=" + value + " ";
            const std::string answered = now(query);
            const std::string expected = then(query);
            // The bodies are compared as text, so the total and the order of members must agree
            // too, not the rows alone. The first difference ends the test and names its query.
            QVERIFY2(answered == expected, (asked + "\nnow:  " + answered + "\nthen: " + expected).c_str());
        }
    }
};

ZZ_TEST_GUILESS_MAIN(sale_facts_test, SaleFactsTest)
#include "sale_facts_test.moc"
