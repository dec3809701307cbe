// The lens lines as the order form's lens picker asks for them: empty brand and type
// filters keep every line, a given one keeps its own, and "created_at" orders them by
// when they were added.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;


} // namespace

// Checks what the query of the lens list can ask for: brand and type filters, sorting, text search
// and filters by power. The brand and type counts come from the seeded demo shop; the other tests
// create a few lines in the own shop, which init() has just emptied, and read them back in the
// order or selection the query should give. Queries are appended to the path as they stand, so the
// data rows already hold spaces and plus signs percent-encoded.
class LensListRouteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(QStringList {QStringLiteral("--seed-demo")}); }

    void init() { shops_->backend.reset(); }
    void cleanupTestCase() { shops_.reset(); }

    void shouldFilterByBrandAndTypeOnlyWhenGiven_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("total");

        QTest::newRow("both empty") << "brand=&type=" << 264;
        QTest::newRow("a brand in another case") << "brand=clearsight&type=" << 132;
        QTest::newRow("a type") << "type=Blue%20Cut" << 132;
        // Both filters must match on the same line, so a brand that has no line of this type gives
        // an empty list rather than the lines of either.
        QTest::newRow("a brand without that type") << "brand=BlueShield&type=Single%20Vision" << 0;
        // The search alone narrows this to one line; the empty filters, the sort and the page sent
        // along must not change that count.
        QTest::newRow("as the picker asks") << "user_id=demo-owner&page=1&limit=20&q=5200010&brand=&type="
                                               "&sortBy=created_at&sortDir=DESC"
                                            << 1;
    }

    void shouldFilterByBrandAndTypeOnlyWhenGiven()
    {
        QFETCH(QString, query);
        QFETCH(int, total);

        const Json body = shops_->callAs(shops_->demoToken, "GET", kLenses + "?" + query).json();

        QCOMPARE(body["pageInfo"]["total"], Json(total));
    }

    void shouldPutTheNewestLineFirst()
    {
        shops_->created(shops_->ownToken, kLenses, {{"brand", "Older"}, {"sph", "-1.00"}});
        // The pause lets the two creation times differ. With equal times the order would not show
        // whether created_at was used.
        QTest::qWait(5);
        shops_->created(shops_->ownToken, kLenses, {{"brand", "Newer"}, {"sph", "-1.25"}});

        const Json body = shops_->callAs(shops_->ownToken, "GET", kLenses + "?sortBy=created_at&sortDir=DESC&limit=1").json();

        QCOMPARE(body["data"].size(), std::size_t {1});
        QCOMPARE(body["data"][0]["brand"], Json("Newer"));
        // The total counts both lines although the limit of 1 lets only one through.
        QCOMPARE(body["pageInfo"], (Json {{"page", 1}, {"limit", 1}, {"total", 2}}));
    }

    // The values are picked so that sorting them as text would give another order. The prices sort
    // as 9, 90, 100.5, 1000 by value but as 100.5, 1000, 9, 90 by text, and the negative cylinders
    // would come out reversed. The directions mix upper and lower case, which must make no
    // difference.
    void shouldSortPowersAndQuantitiesByValue_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("sph");

        QTest::newRow("sphere up") << "sortBy=sph&sortDir=ASC" << QStringList {"-2.25", "-0.50", "+0.00", "+1.00"};
        QTest::newRow("sphere down") << "sortBy=sph&sortDir=desc" << QStringList {"+1.00", "+0.00", "-0.50", "-2.25"};
        QTest::newRow("cylinder up") << "sortBy=cyl&sortDir=asc" << QStringList {"+0.00", "-2.25", "-0.50", "+1.00"};
        QTest::newRow("quantity down") << "sortBy=quantity&sortDir=Desc" << QStringList {"-0.50", "-2.25", "+1.00", "+0.00"};
        QTest::newRow("price up") << "sortBy=price&sortDir=asc" << QStringList {"+0.00", "+1.00", "-0.50", "-2.25"};
    }

    void shouldSortPowersAndQuantitiesByValue()
    {
        QFETCH(QString, query);
        // Each line has its own sph, which serves as its label: every expected order, whatever the
        // sort key, is written as a list of these.
        const Json lines[] = {
            {{"sph", "+1.00"}, {"cyl", "+0.25"}, {"quantity", 3}, {"price", 90}},
            {{"sph", "-0.50"}, {"cyl", "-0.75"}, {"quantity", 12}, {"price", 100.5}},
            {{"sph", "-2.25"}, {"cyl", "-1.00"}, {"quantity", 7}, {"price", 1000}},
            {{"sph", "+0.00"}, {"cyl", "-1.25"}, {"quantity", 0}, {"price", 9}},
        };
        for (const Json& line : lines)
            shops_->created(shops_->ownToken, kLenses, line);

        const Json body = shops_->callAs(shops_->ownToken, "GET", kLenses + "?" + query).json();

        QStringList sph;
        for (const Json& row : body["data"])
            sph << QString::fromStdString(row["sph"].get<std::string>());
        QTEST(sph, "sph");
    }

    void shouldFindALineByItsPowerOrBarcodeAsText()
    {
        shops_->created(shops_->ownToken, kLenses, {{"sph", "-2.25"}, {"cyl", "-0.50"}, {"barcode", "5301234"}});
        shops_->created(shops_->ownToken, kLenses, {{"sph", "+1.00"}, {"add_power", 2.25}, {"barcode", "5309999"}});

        const auto found = [this](const char* q) {
            const Json body = shops_->callAs(shops_->ownToken, "GET", kLenses + "?q=" + q).json();
            QStringList ids;
            for (const Json& row : body["data"])
                ids << QString::fromStdString(row["barcode"].get<std::string>());
            return ids;
        };
        QCOMPARE(found("-2.25"), QStringList {"5301234"});
        // The search matches part of a text, so 2.25 is found inside the sphere "-2.25" and also
        // in the add power stored as a number. With the minus sign, as above, only the first line
        // matches.
        QCOMPARE(found("2.25"), QStringList({"5301234", "5309999"}));
        QCOMPARE(found("01234"), QStringList {"5301234"});
    }

    void shouldKeepTheLinesOfAPowerAsANumber_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("barcodes");

        QTest::newRow("a sphere written otherwise") << "sph=-1.5" << 200 << QStringList {"A", "B"};
        // %2B is an encoded plus sign, as a bare one in a query may be read as a space. The empty
        // cyl filters nothing, and the sphere matches both the text "+1.00" and the number 1.
        QTest::newRow("a plus sign") << "sph=%2B1&cyl=" << 200 << QStringList {"C", "D"};
        QTest::newRow("both powers") << "sph=-1.50&cyl=-0.5" << 200 << QStringList {"B"};
        QTest::newRow("a cylinder stored as a number") << "cyl=-0.75" << 200 << QStringList {"D"};
        QTest::newRow("with a search") << "sph=1&q=lux" << 200 << QStringList {"C"};
        QTest::newRow("no such power") << "sph=-9" << 200 << QStringList {};
        QTest::newRow("not a number") << "sph=abc" << 400 << QStringList {};
        // A leading number is not enough: the whole text has to be one, or the request is refused.
        QTest::newRow("a number with text after it") << "cyl=-1x" << 400 << QStringList {};
    }

    void shouldKeepTheLinesOfAPowerAsANumber()
    {
        QFETCH(QString, query);
        QFETCH(int, status);
        const Json lines[] = {
            {{"barcode", "A"}, {"sph", "-1.50"}, {"cyl", "+0.00"}},
            {{"barcode", "B"}, {"sph", "-1.5"}, {"cyl", "-0.50"}},
            {{"barcode", "C"}, {"sph", "+1.00"}, {"cyl", "-0.25"}, {"brand", "Lux"}},
            {{"barcode", "D"}, {"sph", 1}, {"cyl", -0.75}},
        };
        for (const Json& line : lines)
            shops_->created(shops_->ownToken, kLenses, line);

        const auto reply = shops_->callAs(shops_->ownToken, "GET", kLenses + "?" + query);

        QCOMPARE(reply.status, status);
        QStringList barcodes;
        // A refused request has no rows to give, so value() falls back to an empty array and the
        // expected list is empty too. It returns a copy, which the loop keeps alive after the
        // temporary from json() is gone.
        for (const Json& row : reply.json().value("data", Json::array()))
            barcodes << QString::fromStdString(row["barcode"].get<std::string>());
        QTEST(barcodes, "barcodes");
    }

private:
    std::unique_ptr<ShopCalls> shops_;
};

ZZ_TEST_GUILESS_MAIN(lens_list_route_test, LensListRouteTest)
#include "lens_list_route_test.moc"
