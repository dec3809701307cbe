// Lens lines written, changed and removed under the id their client gave them, and their
// stock kept from going below 0.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;


// Builds the lens bodies for tests that create, read, change, remove and adjust lens lines on a
// backend reset before each case. The caller picks the id, so a test can put it straight into a
// later path, and the quantity, from which the stock checks count. Requests from a second shop go
// through callAsOther() and must get 404 for lines that exist. After a refused write the line is
// read again to show that it stayed as it was.
Json aLens(const std::string& id, int quantity)
{
    return {{"id", id}, {"user_id", "shop-a"}, {"sph", "-1.25"}, {"cyl", "-0.50"}, {"type", "Bifocal"},
        {"quantity", quantity}, {"price", 800.0}};
}

} // namespace

class LensWriteRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(); }

    void init() { shops_->backend.reset(); }

    void cleanupTestCase() { shops_.reset(); }

    void shouldKeepALensUnderItsClientsIdAndRefuseItTwice()
    {
        const HttpReply created = shops_->call("POST", kLenses + "?user_id=shop-a", aLens("1700000000001", 3));

        QCOMPARE(created.status, 201);
        QCOMPARE(created.json()["data"]["id"], Json("1700000000001"));
        // The second body asks for a quantity of 9, so the 3 read next shows that the refused
        // create did not overwrite the first line.
        QCOMPARE(shops_->call("POST", kLenses, aLens("1700000000001", 9)).status, 409);
        QCOMPARE(shops_->call("GET", kLenses + "/1700000000001").json()["data"]["quantity"], Json(3));
        QCOMPARE(callAsOther("GET", kLenses + "/1700000000001").status, 404);
    }

    void shouldMergeAChangeAndKeepTheId()
    {
        QCOMPARE(shops_->call("POST", kLenses, aLens("l-1", 3)).status, 201);

        // The body names only a new price and a different id: the price is taken, the id from the
        // path stays, and sph keeps its value because the change is merged, not put in place of
        // the line.
        const HttpReply changed = shops_->call("PUT", kLenses + "/l-1", {{"id", "l-2"}, {"price", 950.0}});

        QCOMPARE(changed.status, 200);
        const Json lens = changed.json()["data"];
        QCOMPARE(lens["id"], Json("l-1"));
        QCOMPARE(lens["price"], Json(950.0));
        QCOMPARE(lens["sph"], Json("-1.25"));
        QCOMPARE(shops_->call("PUT", kLenses + "/l-9", {{"price", 1.0}}).status, 404);
    }

    void shouldRemoveALensByItsId()
    {
        QCOMPARE(shops_->call("POST", kLenses, aLens("1700000000003", 3)).status, 201);

        // The other shop tries first, while the line still exists; had it removed the line, the
        // owner's delete would not get its 200.
        QCOMPARE(callAsOther("DELETE", kLenses + "/1700000000003").status, 404);
        QCOMPARE(shops_->call("DELETE", kLenses + "/1700000000003").status, 200);
        QCOMPARE(shops_->call("GET", kLenses + "/1700000000003").status, 404);
    }

    void shouldNeverTakeTheStockBelowZero_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("stock");

        // From a stock of 3, taking 3 leaves 0, which is allowed, while taking 4 would give -1 and
        // is refused with the 3 left in place.
        QTest::newRow("all out") << -3 << 200 << 0;
        QTest::newRow("one more than held") << -4 << 422 << 3;
        QTest::newRow("back in") << 2 << 200 << 5;
    }

    void shouldNeverTakeTheStockBelowZero()
    {
        QFETCH(int, delta);
        QFETCH(int, status);
        QCOMPARE(shops_->call("POST", kLenses, aLens("1700000000002", 3)).status, 201);

        const HttpReply reply = shops_->call(
            "POST", kLenses + "/adjust-stock", {{"lensId", "1700000000002"}, {"delta", delta}, {"user_id", "shop-a"}});

        QTEST(reply.status, "status");
        if (status == 200)
            QTEST(reply.json()["newQty"].get<int>(), "stock");
        // Read back for refused changes too, so the stored quantity is checked and not just the
        // reply.
        QTEST(shops_->call("GET", kLenses + "/1700000000002").json()["data"]["quantity"].get<int>(), "stock");
    }

private:
    HttpReply callAsOther(const QByteArray& method, const QString& path)
    {
        return shops_->callAs(shops_->otherToken, method, path);
    }

    std::unique_ptr<ShopCalls> shops_;
};

ZZ_TEST_GUILESS_MAIN(lens_write_routes_test, LensWriteRoutesTest)
#include "lens_write_routes_test.moc"
