// The lens lines as the order form's lens picker asks for them: empty brand and type
// filters keep every line, a given one keeps its own, and "created_at" orders them by
// when they were added.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QTest>

#include <memory>

namespace {

using Json = nlohmann::ordered_json;

const QString kLenses = QStringLiteral("/api/inventory/lens");

} // namespace

class LensListRouteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        shops_ = std::make_unique<ShopCalls>(QStringList {QStringLiteral("--seed-demo")});
        QVERIFY(shops_->backend.isRunning());
    }

    void init() { shops_->backend.reset(); }
    void cleanupTestCase() { shops_.reset(); }

    void shouldFilterByBrandAndTypeOnlyWhenGiven_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("total");

        QTest::newRow("both empty") << "brand=&type=" << 264;
        QTest::newRow("a brand in another case") << "brand=clearsight&type=" << 132;
        QTest::newRow("a type") << "type=Blue%20Cut" << 132;
        QTest::newRow("a brand without that type") << "brand=BlueShield&type=Single%20Vision" << 0;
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
        QTest::qWait(5);
        shops_->created(shops_->ownToken, kLenses, {{"brand", "Newer"}, {"sph", "-1.25"}});

        const Json body = shops_->callAs(shops_->ownToken, "GET", kLenses + "?sortBy=created_at&sortDir=DESC&limit=1").json();

        QCOMPARE(body["data"].size(), std::size_t {1});
        QCOMPARE(body["data"][0]["brand"], Json("Newer"));
        QCOMPARE(body["pageInfo"], (Json {{"page", 1}, {"limit", 1}, {"total", 2}}));
    }

private:
    std::unique_ptr<ShopCalls> shops_;
};

QTEST_GUILESS_MAIN(LensListRouteTest)
#include "lens_list_route_test.moc"
