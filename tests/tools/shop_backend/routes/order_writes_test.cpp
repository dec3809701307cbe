// New and changed prescription orders: what the backend takes, what it refuses, and that
// a write sent again with its idempotency key is taken once.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;


// Builds a fresh, acceptable order on each call, so a test can spoil one member and know that the
// refusal is due to it. The amounts agree with each other: the balance is the discount less the
// advance, 900 - 300 = 600.
Json anOrder()
{
    return {{"user_id", "shop-a"}, {"name", "Amira Haddad"}, {"serial", "1001"}, {"subtotal", 1000.0},
        {"tax_rate", 0.0}, {"tax_amount", 0.0}, {"total_amount", 1000}, {"discount", 900}, {"advance_amount", 300},
        {"balance", 600}, {"eye_data", {{"RIGHT EYE SPH", "-1.25"}}}, {"status", "pending"}};
}

} // namespace

// Writes orders with the token of one shop or the other and then reads them back with the owner's
// token, so both the answer and what was stored are checked. The backend is shared by the whole
// class and emptied before each data row, which lets every row use the same serial and expect
// exact counts.
class OrderWritesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(); }
    // Without this, the serial 1001 of anOrder() would already be taken in the second row.
    void init() { shops_->backend.reset(); }
    void cleanupTestCase() { shops_.reset(); }

    void shouldAnswerTheIdOfANewOrder()
    {
        const HttpReply reply = shops_->callAs(shops_->ownToken, "POST", kOrders, anOrder());

        QCOMPARE(reply.status, 201);
        const Json body = reply.json();
        // Checked first because the conversion to text below throws when the id is a number.
        QVERIFY(body["id"].is_string());
        QCOMPARE(body["id"], body["data"]["_id"]);
        QCOMPARE(shops_->callAs(shops_->ownToken, "GET", kOrders + "/" + QString::fromStdString(body["id"]))
                     .json()["data"]["name"],
            Json("Amira Haddad"));
    }

    // Each refusal for both methods: a new order and a changed one.
    void shouldRefuseAnOrderItCannotKeep_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<Json>("value");
        QTest::addColumn<int>("status");

        QTest::newRow("an empty name") << "name" << Json("") << 422;
        QTest::newRow("a name of blanks") << "name" << Json("  \t") << 422;
        // The null only marks the row: for "name" the test leaves the member out of the new order.
        // The null balance below is really sent as null.
        QTest::newRow("no name") << "name" << Json() << 422;
        QTest::newRow("a name that is no text") << "name" << Json(7) << 422;
        QTest::newRow("a total written as text") << "total_amount" << Json("1000") << 422;
        QTest::newRow("an advance that is no number") << "advance_amount" << Json("abc") << 422;
        QTest::newRow("a null balance") << "balance" << Json(nullptr) << 422;
        QTest::newRow("a tax rate that is a list") << "tax_rate" << Json::array() << 422;
        QTest::newRow("another shop named") << "user_id" << Json("shop-b") << 403;
    }

    void shouldRefuseAnOrderItCannotKeep()
    {
        QFETCH(QString, member);
        QFETCH(Json, value);
        QFETCH(int, status);
        // A valid order must exist first, both to give the PUT a target and to show afterwards
        // that it was left alone.
        const QString id = shops_->created(shops_->ownToken, kOrders, anOrder());
        Json order = anOrder();
        if (member == "name" && value.is_null())
            order.erase(member.toStdString());
        else
            order[member.toStdString()] = value;

        // A change merges what it names, so it takes the name away only by naming it null.
        Json change = order;
        // Applies to the row without a name only; in the other rows the change is the same body as
        // the new order.
        if (!change.contains(member.toStdString()))
            change[member.toStdString()] = nullptr;
        for (const auto& [method, path, body] :
            {std::tuple {QByteArray("POST"), kOrders, order}, {"PUT", kOrders + "/" + id, change}}) {
            const HttpReply reply = shops_->callAs(shops_->ownToken, method, path, body);
            QCOMPARE(reply.status, status);
            QVERIFY(reply.json()["message"].is_string());
        }
        // One order with its first name left means that the POST added nothing and the PUT did not
        // rename it.
        const Json orders = shops_->callAs(shops_->ownToken, "GET", kOrders).json()["data"];
        QCOMPARE(orders.size(), std::size_t {1});
        QCOMPARE(orders[0]["name"], Json("Amira Haddad"));
    }

    void shouldChangeOnlyTheShopsOwnOrders_data()
    {
        QTest::addColumn<bool>("ownShop");
        QTest::addColumn<bool>("knownId");
        QTest::addColumn<int>("status");

        QTest::newRow("the shop's order") << true << true << 200;
        // The same 404 as for an unknown id, so the answer does not tell the other shop that the
        // order exists.
        QTest::newRow("another shop's order") << false << true << 404;
        QTest::newRow("an unknown order") << true << false << 404;
    }

    void shouldChangeOnlyTheShopsOwnOrders()
    {
        QFETCH(bool, ownShop);
        QFETCH(bool, knownId);
        QFETCH(int, status);
        const QString id = shops_->created(shops_->ownToken, kOrders, anOrder());
        Json changed = anOrder();
        changed["name"] = "Amira H.";
        // With user_id left in, the other shop's PUT would name shop-a and could be refused with
        // 403 for that, before its order id mattered.
        changed.erase("user_id");

        const HttpReply reply = shops_->callAs(ownShop ? shops_->ownToken : shops_->otherToken, "PUT",
            kOrders + "/" + (knownId ? id : QStringLiteral("999999")), changed);

        QCOMPARE(reply.status, status);
        // Read with the owner's token in every row, since the other shop would not be shown the
        // order.
        const Json stored = shops_->callAs(shops_->ownToken, "GET", kOrders + "/" + id).json()["data"];
        QCOMPARE(stored["name"], Json(status == 200 ? "Amira H." : "Amira Haddad"));
        if (status == 200)
            QCOMPARE(reply.json()["id"], Json(id.toStdString()));
    }

    // A serial belongs to one order of a shop, blanks around it or not; it is kept trimmed.
    void shouldKeepEachSerialToOneOrder()
    {
        Json order = anOrder();
        order["serial"] = "5001";
        QCOMPARE(shops_->callAs(shops_->ownToken, "POST", kOrders, order).status, 201);
        // A leading blank, a trailing tab and a number all come down to the text 5001, which the
        // first order holds.
        for (const Json& again : {Json(" 5001"), Json("5001\t"), Json(5001)}) {
            order["serial"] = again;
            const HttpReply refused = shops_->callAs(shops_->ownToken, "POST", kOrders, order);
            QCOMPARE(refused.status, 409);
            QCOMPARE(refused.json()["code"], Json("DUPLICATE_SERIAL"));
        }
        order["serial"] = " 5002 ";
        const HttpReply second = shops_->callAs(shops_->ownToken, "POST", kOrders, order);
        QCOMPARE(second.status, 201);
        QCOMPARE(second.json()["data"]["serial"], Json("5002"));
        const QString path = kOrders + "/" + QString::fromStdString(second.json()["id"].get<std::string>());
        // A change is held to the same rule: the second order may not take 5001 from the first,
        // even with a blank after it.
        QCOMPARE(shops_->callAs(shops_->ownToken, "PUT", path, {{"serial", "5001 "}}).status, 409);
    }

    void shouldTakeAnOrderSentAgainWithItsKeyOnce()
    {
        // The key has to go in as an extra header, so this test sends through the client itself
        // instead of callAs().
        HttpTestClient::Headers headers = ShopCalls::headers(shops_->ownToken);
        headers.append(std::pair {QByteArray("Idempotency-Key"), QByteArray("0123456789abcdef0123456789abcdef")});
        const QByteArray body = QByteArray::fromStdString(anOrder().dump());

        const HttpReply first = shops_->client.send("POST", shops_->backend.url(kOrders), body, headers);
        const HttpReply again = shops_->client.send("POST", shops_->backend.url(kOrders), body, headers);

        QCOMPARE(first.status, 201);
        QCOMPARE(again.status, 201);
        // The second send gets the first answer's id with a 201. Without the key, its repeated
        // serial 1001 would be refused with 409, as the serial test shows.
        QCOMPARE(again.json()["id"], first.json()["id"]);
        QCOMPARE(shops_->callAs(shops_->ownToken, "GET", kOrders).json()["data"].size(), std::size_t {1});
    }

private:
    std::unique_ptr<ShopCalls> shops_;
};

ZZ_TEST_GUILESS_MAIN(order_writes_test, OrderWritesTest)
#include "order_writes_test.moc"
