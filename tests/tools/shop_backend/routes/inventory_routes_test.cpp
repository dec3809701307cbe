// The frame and lens stock of a shop as the order form and the stock lists read it, and
// the stock adjustments an edited order posts.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QDate>
#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;


} // namespace

// Sends requests to a backend started with demo data and checks its replies about frame and lens
// stock. One ShopCalls serves the whole class; before each test, and before each data row, init()
// resets the backend and creates one frame and one lens line, so a case never sees the stock
// another case left. The larger lists and the reports are read from the demo shop, while stock is
// changed in the own shop. The other shop's token shows that neither reading nor adjusting crosses
// between shops.
class InventoryRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(QStringList {QStringLiteral("--seed-demo")}); }

    // The reset comes first, since it would otherwise throw away the items made here. It leaves
    // the demo shop filled: the row counts expected below are read after it.
    void init()
    {
        shops_->backend.reset();
        frameId_ = shops_->created(shops_->ownToken, kFrames,
            {{"brand", "Lumen"}, {"model_number", "LM-1"}, {"purchase_price", 40.0}, {"selling_price", 110.0},
                {"stock_quantity", 5}});
        // Written by hand as text: it still counts.
        lensId_ = shops_->created(shops_->ownToken, kLenses, {{"sph", "-1.00"}, {"quantity", "3"}});
        // Qt Test skips the test function when a check fails in init(), so no case runs with an
        // empty id in its path or body.
        QVERIFY(!frameId_.isEmpty() && !lensId_.isEmpty());
    }

    void cleanupTestCase() { shops_.reset(); }

    void shouldAnswerEveryRowWithoutAPage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("rows");

        QTest::newRow("thirty demo frames") << kFrames << 30;
        QTest::newRow("a few hundred demo lens lines") << kLenses << 264;
    }

    void shouldAnswerEveryRowWithoutAPage()
    {
        QFETCH(QString, path);
        QFETCH(int, rows);

        const Json body = shops_->callAs(shops_->demoToken, "GET", path + "?user_id=demo-owner").json();

        QCOMPARE(body["data"].size(), std::size_t(rows));
        QCOMPARE(body["pageInfo"]["total"], Json(rows));
        for (const Json& row : body["data"])
            QVERIFY2(row["id"].is_string() && !row["id"].get<std::string>().empty(), row.dump().c_str());
    }

    void shouldGiveFrameRowsTheDatesTheFrameRecordsRead()
    {
        const Json row = shops_->callAs(shops_->ownToken, "GET", kFrames).json()["data"].at(0);

        QCOMPARE(row["id"], Json(frameId_.toStdString()));
        QVERIFY(row["date_added"].is_string());
        // A frame that was never changed has its creation time in both fields, so the two are
        // compared with each other and not with a clock.
        QCOMPARE(row["last_updated"], row["date_added"]);
    }

    void shouldPageThroughTheListStepWhenAsked()
    {
        const Json body = shops_->callAs(shops_->demoToken, "GET", kFrames + "?page=3&limit=12").json();

        // With 30 frames at 12 a page, pages 1 and 2 hold 24, which leaves 6 for page 3; the total
        // still counts all 30.
        QCOMPARE(body["data"].size(), std::size_t {6});
        QCOMPARE(body["pageInfo"]["total"], Json(30));
        QCOMPARE(shops_->callAs(shops_->demoToken, "GET", kLenses + "?limit=0").status, 400);
    }

    void shouldKeepEachShopsStockToItself()
    {
        // A shop without frames gets an empty array, not null or an error. Naming another shop in
        // user_id is refused with 403, even with a token that works for the sender's own shop.
        QCOMPARE(shops_->callAs(shops_->otherToken, "GET", kFrames).json()["data"], Json::array());
        QCOMPARE(shops_->callAs(shops_->ownToken, "GET", kLenses + "?user_id=shop-b").status, 403);
    }

    // Each row gives the request, whether the items' own shop sends it, the expected status and,
    // for 200, the new quantity. The ids are placeholders because Qt Test calls this function
    // once, before init() has run for the first row.
    void shouldAdjustTheStockOfTheShopsOwnItems_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("ownShop");
        QTest::addColumn<Json>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<Json>("newQty");

        const QString frameAdjust = kFrames + "/adjust-stock";
        const QString lensAdjust = kLenses + "/adjust-stock";
        // "<frame>" and "<lens>" stand for the ids made in init().
        QTest::newRow("a frame back into stock") << frameAdjust << true << Json {{"frameId", "<frame>"}, {"delta", 1}}
                                                 << 200 << Json(6);
        QTest::newRow("a frame out") << frameAdjust << true << Json {{"frameId", "<frame>"}, {"delta", -1}} << 200
                                     << Json(4);
        // The stock was stored as the text "3", yet the reply must hold the number 2: Json(2) does
        // not equal the string "2".
        QTest::newRow("a lens out, its stock written as text")
            << lensAdjust << true << Json {{"lensId", "<lens>"}, {"delta", -1}, {"user_id", "shop-a"}} << 200
            << Json(2);
        QTest::newRow("an unknown frame") << frameAdjust << true << Json {{"frameId", "999999"}, {"delta", 1}} << 404
                                          << Json();
        QTest::newRow("an unknown lens") << lensAdjust << true << Json {{"lensId", "abc"}, {"delta", 1}} << 404
                                         << Json();
        // The other shop gets 404, the same answer as for an id that does not exist.
        QTest::newRow("another shop's lens") << lensAdjust << false << Json {{"lensId", "<lens>"}, {"delta", 1}}
                                             << 404 << Json();
        // The sender owns this lens, so the 403 comes from the user_id alone.
        QTest::newRow("naming another shop") << lensAdjust << true
                                             << Json {{"lensId", "<lens>"}, {"delta", 1}, {"user_id", "shop-b"}}
                                             << 403 << Json();
        // The value is a valid lens id and only the key is wrong for this path, which makes it 422
        // and not 404.
        QTest::newRow("a lens named by the frame's key")
            << lensAdjust << true << Json {{"frameId", "<lens>"}, {"delta", 1}} << 422 << Json();
        QTest::newRow("a change written as text") << frameAdjust << true
                                                  << Json {{"frameId", "<frame>"}, {"delta", "1"}} << 422 << Json();
        QTest::newRow("a change that is no whole number")
            << frameAdjust << true << Json {{"frameId", "<frame>"}, {"delta", 0.5}} << 422 << Json();
        // Read as -1 and as an overflow before they were bounded.
        QTest::newRow("a change of 2^64 - 1") << frameAdjust << true
                                              << Json {{"frameId", "<frame>"}, {"delta", 18446744073709551615ULL}}
                                              << 422 << Json();
        QTest::newRow("a change of 2^63 - 1") << frameAdjust << true
                                              << Json {{"frameId", "<frame>"}, {"delta", 9223372036854775807LL}}
                                              << 422 << Json();
        // Written as a subtraction because 9223372036854775808 does not fit a signed long long,
        // and the minus sign is not part of a C++ literal.
        QTest::newRow("a change of -2^63") << frameAdjust << true
                                           << Json {{"frameId", "<frame>"}, {"delta", (-9223372036854775807LL - 1)}}
                                           << 422 << Json();
        // This row and the next sit on each side of the limit: 5 + 999999996 = 1000000001 is
        // refused, while 5 + 999999995 = 1000000000 is accepted, so the largest stock itself is
        // allowed.
        QTest::newRow("a stock past the largest") << frameAdjust << true
                                                  << Json {{"frameId", "<frame>"}, {"delta", 999999996}} << 422
                                                  << Json();
        QTest::newRow("up to the largest stock") << frameAdjust << true
                                                 << Json {{"frameId", "<frame>"}, {"delta", 999999995}} << 200
                                                 << Json(1000000000);
    }

    void shouldAdjustTheStockOfTheShopsOwnItems()
    {
        QFETCH(QString, path);
        QFETCH(bool, ownShop);
        QFETCH(Json, body);
        QFETCH(int, status);
        QFETCH(Json, newQty);
        // body is this row's own copy and value refers into it, so the assignment puts the real id
        // into the request. Only a value that equals the whole placeholder is replaced; a number
        // such as delta never equals a string.
        for (auto& [key, value] : body.items()) {
            if (value == "<frame>")
                value = frameId_.toStdString();
            if (value == "<lens>")
                value = lensId_.toStdString();
        }

        const HttpReply reply = shops_->callAs(ownShop ? shops_->ownToken : shops_->otherToken, "POST", path, body);

        QCOMPARE(reply.status, status);
        if (status == 200)
            QCOMPARE(reply.json()["newQty"], newQty);
        else
            QVERIFY(reply.json()["message"].is_string());
    }

    void shouldAdjustAFrameByTheIdItsClientGaveIt()
    {
        QCOMPARE(shops_->callAs(shops_->ownToken, "POST", kFrames,
                     {{"id", "3f1c-uuid"}, {"brand", "Vista"}, {"model_number", "VS-8"}, {"purchase_price", 55.0},
                         {"selling_price", 145.0}, {"stock_quantity", 2}})
                     .status,
            201);

        const HttpReply reply = shops_->callAs(
            shops_->ownToken, "POST", kFrames + "/adjust-stock", {{"frameId", "3f1c-uuid"}, {"delta", -1}});

        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json()["newQty"], Json(1));
    }

    // If the backend read and wrote the stock in separate steps, two requests could both read 5
    // and both write 6, losing one. All 20 requests are therefore started before the first is
    // waited for, and the final stock must be 5 + 20 = 25.
    void shouldLoseNoAdjustmentMadeAtTheSameTime()
    {
        constexpr int kAdjustments = 20;
        const QByteArray body = QByteArray::fromStdString(Json {{"frameId", frameId_.toStdString()}, {"delta", 1}}.dump());
        QList<QNetworkReply*> inFlight;
        for (int i = 0; i < kAdjustments; ++i)
            inFlight.append(shops_->client.start(
                "POST", shops_->backend.url(kFrames + "/adjust-stock"), body, ShopCalls::headers(shops_->ownToken)));
        // Every reply is waited for before the frame is read, or the stock could still lack some
        // of the changes.
        for (QNetworkReply* reply : inFlight)
            QCOMPARE(HttpTestClient::finish(reply).status, 200);

        const Json frame = shops_->callAs(shops_->ownToken, "GET", kFrames + "/" + frameId_).json()["data"];
        QCOMPARE(frame["stock_quantity"], Json(5 + kAdjustments));
    }

    // The demo shop holds what each stock report has a place for: stock of every kind, low,
    // out of stock, below zero and without a cost, and the sales of its last 90 days.
    void shouldGiveTheDemoShopsStockReportsSomethingToShow()
    {
        const Json insights
            = shops_->callAs(shops_->demoToken, "GET", "/api/inventory/stock-insights?user_id=demo-owner").json();
        for (const auto& [kind, category] : insights.at("valuation").at("categories").items())
            QVERIFY2(category.at("skus").get<int>() > 0, kind.c_str());
        for (const char* alert : {"low_stock", "out_of_stock"})
            QVERIFY2(insights.at("alerts").at(alert).at("count").get<int>() > 0, alert);
        for (const char* check : {"missing_cost", "negative_stock"})
            QVERIFY2(insights.at("data_health").at(check).at("count").get<int>() > 0, check);
        QVERIFY(insights.at("slow_movers").at("count").get<int>() > 0);
        QVERIFY(insights.at("last_30_days").at("totals").at("units").get<double>() > 0);
        QVERIFY(insights.at("last_30_days").at("best_by_value").is_object());

        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // Both ends count, so going back 89 days gives 90 days with today.
        const QString since = QDate::currentDate().addDays(-89).toString(Qt::ISODate);
        const Json sold = shops_->callAs(shops_->demoToken, "GET",
            "/api/inventory/stock-performance?user_id=demo-owner&from=" + since + "&to=" + today).json();
        QCOMPARE(sold.at("by_category").size(), 4U);
        for (const auto& [kind, category] : sold.at("by_category").items())
            QVERIFY2(category.at("units").get<double>() > 0, kind.c_str());
        // Daily bars over 62 days and more come by month: at least three of them.
        QVERIFY(sold.at("trend").size() >= 3U);
        // At least two bills a day over those 90 days, 180 in all.
        QVERIFY(sold.at("totals").at("pos_bills").get<int>() >= 2 * 90);
    }

private:
    std::unique_ptr<ShopCalls> shops_;
    QString frameId_;
    QString lensId_;
};

ZZ_TEST_GUILESS_MAIN(inventory_routes_test, InventoryRoutesTest)
#include "inventory_routes_test.moc"
