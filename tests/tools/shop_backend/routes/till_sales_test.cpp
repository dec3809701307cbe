// The last number a terminal gave a sale, read from the terminal's index of numbers, must
// be the one a plain reading of every sale finds: the highest whole "terminal_seq" of the
// terminal's sales up to the till's largest number.

#include "list_store_fixture.h"
#include "sale_facts.h"
#include "sales_collections.h"
#include "till_numbers.h"
#include "till_sales.h"

#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using Numbers = std::vector<Json>;

const std::string kSales(shop_backend::sales_collections::sales);

// The terminal's last number as a reading of every sale finds it.
std::optional<std::int64_t> plainLastNumber(shop_backend::DocumentStore& documents, const std::string& terminal)
{
    // Stays empty until a number qualifies, which keeps "no sale" apart from a last number of 0 or
    // below.
    std::optional<std::int64_t> last;
    for (const Json& sale : documents.list({ListStoreFixture::shop, kSales})) {
        const Json seq = sale.value("terminal_seq", Json());
        // A sale without a terminal_id yields null here, which differs from any terminal name, so
        // it is skipped. Text, fractions and null fail the whole-number check before get is
        // called.
        if (sale.value("terminal_id", Json()) != terminal || !seq.is_number_integer())
            continue;
        const std::int64_t number = seq.get<std::int64_t>();
        // The limit is tested before the comparison, so a number past it cannot hide a lower valid
        // one. For 3, 40, 12 the result goes from 3 to 40 and stays there.
        if (number <= shop_backend::kMostTillNumber && (!last || number > *last))
            last = number;
    }
    return last;
}

} // namespace

// QtTest stores table columns as QVariant, so the vector type must be known to the meta-type
// system for addColumn and QFETCH.
Q_DECLARE_METATYPE(Numbers)

class TillSalesTest : public QObject {
    Q_OBJECT

private slots:
    void shouldReadTheTerminalsLastNumberAsEverySaleGivesIt_data()
    {
        QTest::addColumn<Numbers>("numbers");
        QTest::addColumn<int>("removed");
        QTest::addColumn<Json>("expected");
        QTest::newRow("no sale") << Numbers {} << -1 << Json();
        QTest::newRow("whole numbers in any order") << Numbers {3, 40, 12} << -1 << Json(40);
        // The removed column is an index into the numbers, with -1 for no removal. Index 1 takes
        // away 40, so the answer must fall back to 12.
        QTest::newRow("the highest removed") << Numbers {3, 40, 12} << 1 << Json(12);
        // Both "90" and 77.5 are above 5, so counting either by mistake would change the answer.
        QTest::newRow("text, fractions and nothing are no number")
            << Numbers {5, "90", 77.5, nullptr, Json::object()} << -1 << Json(5);
        QTest::newRow("past the till's largest number")
            << Numbers {8, Json(shop_backend::kMostTillNumber), Json(shop_backend::kMostTillNumber + 1)} << -1
            << Json(shop_backend::kMostTillNumber);
        QTest::newRow("below one, as an earlier version kept") << Numbers {-4, 0} << -1 << Json(0);
        QTest::newRow("only other kinds of value") << Numbers {"7", 2.5} << -1 << Json();
    }

    void shouldReadTheTerminalsLastNumberAsEverySaleGivesIt()
    {
        QFETCH(Numbers, numbers);
        QFETCH(int, removed);
        QFETCH(Json, expected);
        ListStoreFixture store;
        shop_backend::SaleFacts facts(*store.database, store.documents);
        // The reader is built before any sale is stored, so its answer has to take in the later
        // creates and the removal.
        const shop_backend::TillSales sales(store.documents, facts);
        const shop_backend::DocumentStore::Scope scope {ListStoreFixture::shop, kSales};
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            // The ids are kept in the order of the numbers, which lets the removed index pick the
            // matching sale.
            ids.push_back(store.documents
                              .create(scope, {{"type", "product"}, {"amount", 10}, {"terminal_id", "till-1"},
                                                 {"terminal_seq", numbers[i]}})
                              .at("_id")
                              .get<std::string>());
            // Another terminal's higher numbers and a sale without a terminal around each.
            store.documents.create(scope, {{"terminal_id", "till-2"}, {"terminal_seq", 1000 + i}});
            store.documents.create(scope, {{"terminal_seq", 2000 + i}});
        }
        if (removed >= 0)
            QVERIFY(store.documents.remove(scope, ids.at(static_cast<std::size_t>(removed))));

        const auto last = sales.lastTerminalSeq(ListStoreFixture::shop, "till-1");

        // The first check compares with the plain reading and the second with the value written in
        // the table, so a mistake shared by both readings still shows. A missing number is
        // compared as null.
        QCOMPARE(last, plainLastNumber(store.documents, "till-1"));
        QCOMPARE(last ? Json(*last) : Json(), expected);
    }
};

ZZ_TEST_GUILESS_MAIN(till_sales_test, TillSalesTest)
#include "till_sales_test.moc"
