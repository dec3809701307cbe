// The suppliers of a shop as the order form's vendor search reads them, and the ledger
// entry an outsourced order posts.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

} // namespace

class VendorRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(QStringList {QStringLiteral("--seed-demo")}); }

    void init()
    {
        shops_->backend.reset();
        vendorId_ = shops_->created(shops_->ownToken, "/api/vendors", {{"name", "Lens Lab North"}, {"city", "Oslo"}});
        shops_->created(shops_->ownToken, "/api/vendors", {{"name", "Harbour Frames"}, {"phone", "+4755501"}});
        otherVendorId_ = shops_->created(shops_->otherToken, "/api/vendors", {{"name", "Lab of another shop"}});
        QVERIFY(!vendorId_.isEmpty() && !otherVendorId_.isEmpty());
    }

    void cleanupTestCase() { shops_.reset(); }

    void shouldListThePageOfTheShopsVendorsFound_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("total");

        QTest::newRow("every vendor") << "?user_id=shop-a&q=&page=1&limit=1000"
                                      << QStringList {"Lens Lab North", "Harbour Frames"} << 2;
        QTest::newRow("by name in any letter case") << "?q=LAB&page=1&limit=10" << QStringList {"Lens Lab North"} << 1;
        QTest::newRow("by city") << "?q=oslo" << QStringList {"Lens Lab North"} << 1;
        QTest::newRow("by phone") << "?q=55501" << QStringList {"Harbour Frames"} << 1;
        QTest::newRow("the second page of one each") << "?page=2&limit=1" << QStringList {"Harbour Frames"} << 2;
    }

    void shouldListThePageOfTheShopsVendorsFound()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        QFETCH(int, total);

        const Json body = shops_->callAs(shops_->ownToken, "GET", "/api/vendors" + query).json();

        QCOMPARE(ShopCalls::namesOf(body["data"]), names);
        QCOMPARE(body["total"], Json(total));
        for (const Json& vendor : body["data"])
            QVERIFY(vendor["id"].is_string());
    }

    void shouldGiveTheDemoShopThreeVendors()
    {
        const Json body = shops_->callAs(shops_->demoToken, "GET", "/api/vendors").json();
        QCOMPARE(body["data"].size(), std::size_t {3});
        QCOMPARE(body["total"], Json(3));
    }

    void shouldRefuseAnotherShopsList()
    {
        QCOMPARE(shops_->callAs(shops_->ownToken, "GET", "/api/vendors?user_id=shop-b").status, 403);
    }

    void shouldTakeLedgerEntriesOnlyForTheShopsOwnVendors_data()
    {
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("shop");
        QTest::addColumn<int>("status");

        QTest::newRow("the shop's vendor") << "own" << "shop-a" << 201;
        QTest::newRow("another shop's vendor") << "other" << "shop-a" << 404;
        QTest::newRow("an unknown vendor") << "424242" << "shop-a" << 404;
        QTest::newRow("no vendor") << "" << "shop-a" << 404;
        QTest::newRow("naming another shop") << "own" << "shop-b" << 403;
    }

    void shouldTakeLedgerEntriesOnlyForTheShopsOwnVendors()
    {
        QFETCH(QString, vendor);
        QFETCH(QString, shop);
        QFETCH(int, status);
        const QString vendorId = vendor == "own" ? vendorId_ : vendor == "other" ? otherVendorId_ : vendor;
        const Json entry {{"user_id", shop.toStdString()}, {"vendor_id", vendorId.toStdString()}, {"serial", "1001"},
            {"transaction_type", "Purchase"}, {"amount", 42.5}, {"tracking_id", "TRD-1001"},
            {"description", "Auto-linked: Outsourced order for customer 'Amira'"}};

        const HttpReply reply = shops_->callAs(shops_->ownToken, "POST", "/api/vendors/ledger", entry);

        QCOMPARE(reply.status, status);
        const Json ledger = shops_->callAs(shops_->ownToken, "GET", "/api/vendors/ledger").json()["data"];
        QCOMPARE(ledger.size(), std::size_t(status == 201 ? 1 : 0));
        if (status == 201)
            QCOMPARE(reply.json()["id"], ledger[0]["_id"]);
    }

private:
    std::unique_ptr<ShopCalls> shops_;
    QString vendorId_;
    QString otherVendorId_;
};

ZZ_TEST_GUILESS_MAIN(vendor_routes_test, VendorRoutesTest)
#include "vendor_routes_test.moc"
