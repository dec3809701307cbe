// The frames of a shop as the frame list, the frame form and the stock dialog use them.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;


// Model number and barcode are made from the id, so frames of different ids differ in these too:
// "f-3" gets "M-f-3" and "70f-3".
Json aFrame(const std::string& id, const std::string& brand, double price, int stock)
{
    return {{"id", id}, {"user_id", "shop-a"}, {"brand", brand}, {"model_number", "M-" + id}, {"barcode", "70" + id},
        {"color", "Black"}, {"frame_type", "Full Rim"}, {"purchase_price", 10.0}, {"selling_price", price},
        {"stock_quantity", stock}, {"min_stock_level", 2}};
}

QStringList idsOf(const Json& body)
{
    QStringList ids;
    for (const Json& row : body["data"])
        ids << QString::fromStdString(row["id"].get<std::string>());
    return ids;
}

} // namespace

class FrameRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(); }

    void init()
    {
        // QTest calls init() before each data row as well, so each starts from the same three
        // frames, whatever the row before stored, changed or deleted.
        shops_->backend.reset();
        Json second = aFrame("f-2", "Corta", 90.0, 0);
        second["frame_type"] = "Rimless";
        second["color"] = "Gold+Rose";
        // The order of adding matters: the rows "as added" and "a page past the first" expect f-1,
        // f-2, f-3 in this order of age. A failed comparison here makes QTest skip the test
        // function that would follow.
        for (const Json& frame : {aFrame("f-1", "Lumen", 1500.0, 4), second, aFrame("f-3", "aurum", 200.0, 12)})
            QCOMPARE(shops_->callAs(shops_->ownToken, "POST", kFrames, frame).status, 201);
    }

    void cleanupTestCase() { shops_.reset(); }

    void shouldAnswerTheQueriedPage_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("total");

        QTest::newRow("as added") << "" << QStringList {"f-1", "f-2", "f-3"} << 3;
        // The prices are 1500, 90 and 200. Sorted as texts, "1500.0" would come before "200.0" and
        // "90.0", giving f-1, f-3, f-2 instead.
        QTest::newRow("prices as numbers, not texts") << "sortBy=selling_price&sortDir=asc"
                                                      << QStringList {"f-2", "f-3", "f-1"} << 3;
        QTest::newRow("direction in any case") << "sortBy=stock_quantity&sortDir=DESC"
                                               << QStringList {"f-3", "f-1", "f-2"} << 3;
        // Compared byte by byte, the small "a" of "aurum" would sort behind "Corta" and "Lumen";
        // without letter case it comes first.
        QTest::newRow("brand without letter case") << "sortBy=brand&sortDir=asc" << QStringList {"f-3", "f-2", "f-1"}
                                                   << 3;
        QTest::newRow("search by brand") << "q=LUM" << QStringList {"f-1"} << 1;
        QTest::newRow("search by barcode") << "q=70f-3" << QStringList {"f-3"} << 1;
        // A bare + in a query can be read as a space, so it is sent as %2B; the search text is
        // then "gold+rose" and finds the colour "Gold+Rose".
        QTest::newRow("search by colour, + encoded") << "q=gold%2Brose" << QStringList {"f-2"} << 1;
        QTest::newRow("one type") << "frame_type=full%20rim" << QStringList {"f-1", "f-3"} << 2;
        // Newest first is f-3, f-2, f-1. In pages of two, the second holds f-1 alone, while the
        // total still counts all three matches.
        QTest::newRow("a page past the first") << "page=2&limit=2&sortBy=date_added&sortDir=desc"
                                               << QStringList {"f-1"} << 3;
    }

    void shouldAnswerTheQueriedPage()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, ids);
        QFETCH(int, total);

        const Json body = shops_->callAs(shops_->ownToken, "GET", kFrames + "?user_id=shop-a&" + query).json();

        QCOMPARE(idsOf(body), ids);
        // The total stands in the answer twice, beside the rows and inside "pageInfo", and both
        // must count the matches before paging.
        QCOMPARE(body["total"], Json(total));
        QCOMPARE(body["pageInfo"]["total"], Json(total));
    }

    void shouldRefuseAFrameItCannotKeep_data()
    {
        QTest::addColumn<Json>("changes");
        QTest::addColumn<int>("status");

        // init() has stored f-1 already, so its id clashes.
        QTest::newRow("a known id") << Json {{"id", "f-1"}} << 409;
        QTest::newRow("a blank brand") << Json {{"brand", "  "}} << 422;
        // A null here is an instruction to the test: the member is left out of the request, not
        // sent as null.
        QTest::newRow("no model number") << Json {{"model_number", nullptr}} << 422;
        QTest::newRow("a free price") << Json {{"selling_price", 0}} << 422;
        QTest::newRow("a price as text") << Json {{"purchase_price", "10"}} << 422;
        QTest::newRow("a negative stock") << Json {{"stock_quantity", -1}} << 422;
        QTest::newRow("a stock that is no whole number") << Json {{"stock_quantity", 1.5}} << 422;
        QTest::newRow("another shop") << Json {{"user_id", "shop-b"}} << 403;
        // The one row that must succeed: it shows that the unchanged base frame is valid, so the
        // refusals above come from their changes, and that a stock of 0 is allowed.
        QTest::newRow("a frame it keeps") << Json {{"stock_quantity", 0}} << 201;
    }

    void shouldRefuseAFrameItCannotKeep()
    {
        QFETCH(Json, changes);
        QFETCH(int, status);
        Json frame = aFrame("f-9", "Vista", 50.0, 1);
        for (const auto& [name, value] : changes.items()) {
            if (value.is_null())
                frame.erase(name);
            else
                frame[name] = value;
        }

        const HttpReply reply = shops_->callAs(shops_->ownToken, "POST", kFrames, frame);

        QCOMPARE(reply.status, status);
        // The status alone does not show that nothing was stored, so the frame is looked up too.
        // It is f-9 in the refused rows as well; where the id was changed to f-1, f-9 must still
        // be unknown.
        QCOMPARE(shops_->callAs(shops_->ownToken, "GET", kFrames + "/f-9").status, status == 201 ? 200 : 404);
    }

    void shouldMergeAChangeIntoTheFrameItNames()
    {
        // Only the barcode is sent; the comparisons below show that the members not named keep
        // their values.
        const HttpReply reply = shops_->callAs(shops_->ownToken, "PUT", kFrames + "/f-1", {{"barcode", "1234567"}});

        QCOMPARE(reply.status, 200);
        const Json row = shops_->callAs(shops_->ownToken, "GET", kFrames + "/f-1").json()["data"];
        QCOMPARE(row["id"], Json("f-1"));
        QCOMPARE(row["barcode"], Json("1234567"));
        QCOMPARE(row["brand"], Json("Lumen"));
        QCOMPARE(row["selling_price"], Json(1500.0));
        QCOMPARE(shops_->callAs(shops_->ownToken, "PUT", kFrames + "/f-1", {{"selling_price", -5}}).status, 422);
        // The other shop gets 404, the same answer as for a frame that does not exist, so it does
        // not learn that f-1 is there.
        QCOMPARE(shops_->callAs(shops_->otherToken, "PUT", kFrames + "/f-1", {{"barcode", "1"}}).status, 404);
    }

    void shouldSetTheStockToAWholeNumberFromZero_data()
    {
        QTest::addColumn<Json>("quantity");
        QTest::addColumn<int>("status");

        QTest::newRow("none left") << Json(0) << 200;
        // The upper bound is inclusive: 1,000,000,000 is kept and one more is refused.
        QTest::newRow("the largest stock") << Json(1000000000LL) << 200;
        QTest::newRow("past the largest stock") << Json(1000000001LL) << 422;
        QTest::newRow("below none") << Json(-1) << 422;
        QTest::newRow("as text") << Json("4") << 422;
        QTest::newRow("a fraction") << Json(2.5) << 422;
    }

    void shouldSetTheStockToAWholeNumberFromZero()
    {
        QFETCH(Json, quantity);
        QFETCH(int, status);

        const HttpReply reply
            = shops_->callAs(shops_->ownToken, "PATCH", kFrames + "/f-1/stock", {{"stock_quantity", quantity}});

        QCOMPARE(reply.status, status);
        const Json row = shops_->callAs(shops_->ownToken, "GET", kFrames + "/f-1").json()["data"];
        // After a refusal the stock must still be the 4 that init() gave f-1.
        QCOMPARE(row["stock_quantity"], status == 200 ? quantity : Json(4));
        // A successful change answers with the whole frame, equal to what a GET returns
        // afterwards.
        if (status == 200)
            QCOMPARE(reply.json()["data"], row);
    }

    void shouldDeleteOnlyTheShopsOwnFrame()
    {
        // The other shop tries first. The 200 on the next line then also proves that its attempt
        // left the frame in place.
        QCOMPARE(shops_->callAs(shops_->otherToken, "DELETE", kFrames + "/f-2").status, 404);
        QCOMPARE(shops_->callAs(shops_->ownToken, "DELETE", kFrames + "/f-2").status, 200);
        QCOMPARE(idsOf(shops_->callAs(shops_->ownToken, "GET", kFrames).json()), (QStringList {"f-1", "f-3"}));
        // A frame already deleted is unknown, so deleting it again gives 404 and not a second
        // success.
        QCOMPARE(shops_->callAs(shops_->ownToken, "DELETE", kFrames + "/f-2").status, 404);
    }

private:
    std::unique_ptr<ShopCalls> shops_;
};

ZZ_TEST_GUILESS_MAIN(frame_routes_test, FrameRoutesTest)
#include "frame_routes_test.moc"
