// A shop's sales, driven over loopback the way the sale form, the till and the sales
// register write and read them.

#include "database.h"
#include "json_qtest.h"
#include "sales_collections.h"
#include "shop_calls.h"
#include "staff_pages.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <memory>
#include <utility>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;


QString itemOf(const std::string& id)
{
    return kSales + '/' + QString::fromStdString(id);
}

// Today as the month's totals count it (their day is the server's UTC day).
std::string today()
{
    // The hour is fixed and no zone is added, as in the dates a till sends; only the day changes
    // with the clock.
    return QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate).toStdString() + "T10:00:00.000";
}

// A sale as the till sends it: the form's record with the till's stamp.
Json stampedSale()
{
    // The members agree with each other: the offset of 180 minutes is the +03:00 of
    // client_created_at. The client_txn_id is constant, so a second post of this record in one
    // shop counts as a repeat unless the caller changes it.
    return {{"user_id", "shop-a"}, {"name", "Amira Haddad"}, {"serial", "S-0042"}, {"type", "product"},
        {"amount", 150.5}, {"payment_method", "Cash"}, {"date", "2026-12-01T10:15:00.000"},
        {"client_txn_id", "6f1c2f3e-8d4b-4b7a-9a51-0c2d3e4f5a6b"}, {"txn_kind", "sale"},
        {"client_created_at", "2026-12-01T10:15:00.000+03:00"}, {"business_date", "2026-12-01"},
        {"tz_offset_min", 180}, {"shift_uuid", "0b7e5c1a-2f4d-4e6b-8c9d-1a2b3c4d5e6f"}, {"terminal_seq", 17},
        {"actor_id", "kim"}, {"actor_name", "Kim"}, {"actor_role", "staff"}, {"terminal_id", "till-1"}};
}

// The items add up to the stamped sale's amount: 1 x 120.5 + 2 x 15 = 150.5. The second has a null
// id and inventory_type, so the tests also show that nulls come back as nulls.
const Json kItems = Json::array({{{"id", "41"}, {"inventory_type", "frame"}, {"product", "Rimless"}, {"amount", 120.5},
                                     {"quantity", 1}},
    {{"id", nullptr}, {"inventory_type", nullptr}, {"product", "Cleaning cloth"}, {"amount", 15}, {"quantity", 2}}});

// The register's fixture, posted in this order: serial, name, phone, remarks, type,
// amount, date. Amounts 9, 10 and 100 sort apart by value and as text.
const Json kRegister = Json::array({
    {{"serial", "R-1"}, {"name", "Amira Haddad"}, {"contact_number", "0300-1111111"}, {"remarks", "Deliver Friday"},
        {"type", "prescription"}, {"amount", 100}, {"date", "2026-03-01T00:00:00.000"}},
    {{"serial", "R-2"}, {"name", "bilal khan"}, {"contact_number", "0300-2222222"}, {"remarks", ""},
        {"type", "product"}, {"amount", 9}, {"date", "2026-03-01T23:59:59.400"}},
    {{"serial", "R-3"}, {"name", "Chen Wei"}, {"contact", "0311-3333333"}, {"remarks", "hinge 100% fixed \"asap\""},
        {"type", "repairing"}, {"amount", 10}, {"date", "2026-03-02T09:00:00.000"}},
    {{"serial", "R-4"}, {"name", "Shop Expense"}, {"contact_number", "N/A"}, {"remarks", "Tea"}, {"type", "expense"},
        {"amount", 25.5}, {"date", "2026-02-28T23:59:59.000"}},
    {{"serial", "R-5"}, {"name", "Dana"}, {"contact_number", "0300-5555555"}, {"remarks", "AMIRA's sister"},
        {"type", "product"}, {"amount", 10.25}, {"date", "2026-03-03"}},
});

} // namespace

// Each test talks to one running backend through shops_, as the owner of shop-a, the owner of
// shop-b or a staff member of shop-a. Sales go in through post and are read back through the
// routes; only the history of deleted sales, and the tables of an older database, are reached in
// the database file itself. The backend is started once and emptied before each test, so a test
// may count on finding only what it wrote.
class SaleRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The backend is shared by all tests, and the staff token is made once and used until the
        // end.
        shops_ = std::make_unique<ShopCalls>();
        staffToken_ = shops_->backend.createToken("kim", "shop-a", "staff");
    }

    // Qt Test calls this before each test and before each row of a data-driven one, so exact
    // counts and whole-list comparisons hold. The grant comes after the reset, so the staff member
    // can sell in every test.
    void init()
    {
        shops_->backend.reset();
        grantStaffPages(shops_->backend, shops_->ownToken, "kim", {"POS"});
    }
    void cleanupTestCase() { shops_.reset(); }

    // {own} stands for a sale of shop-a, {other} for one of shop-b.
    void shouldRefuseAndWriteNothing_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("status");
        // A text the refusal's message must contain, mostly the member at fault in quotes. An
        // empty one is found in any message, so those rows check the status alone.
        QTest::addColumn<QString>("named");

        QTest::newRow("a list, not an object") << "owner" << QByteArray("POST") << kSales
                                               << QByteArray(R"([{"amount": 10}])") << 400 << "";
        QTest::newRow("another shop's user_id") << "owner" << QByteArray("POST") << kSales
                                                << QByteArray(R"({"user_id": "shop-b", "amount": 10})") << 403 << "";
        // One minor unit below zero, the nearest amount that must be refused.
        QTest::newRow("a negative amount")
            << "owner" << QByteArray("POST") << kSales << QByteArray(R"({"amount": -0.01})") << 422 << "\"amount\"";
        QTest::newRow("an amount as text")
            << "owner" << QByteArray("POST") << kSales << QByteArray(R"({"amount": "10"})") << 422 << "\"amount\"";
        QTest::newRow("a null amount")
            << "owner" << QByteArray("POST") << kSales << QByteArray(R"({"amount": null})") << 422 << "\"amount\"";
        QTest::newRow("products that are no list") << "owner" << QByteArray("POST") << kSales
                                                   << QByteArray(R"({"products": {"product": "Rimless"}})") << 422
                                                   << "\"products\"";
        QTest::newRow("products_json that is no list's text")
            << "owner" << QByteArray("POST") << kSales << QByteArray(R"({"products_json": "Rimless x1"})") << 422
            << "\"products_json\"";
        // Every report reads a sale's money as whole minor units; a third decimal would be
        // rounded by each its own way.
        QTest::newRow("an amount of three decimals")
            << "owner" << QByteArray("POST") << kSales << QByteArray(R"({"amount": 1.005})") << 422 << "\"amount\"";
        // The figures fit together, 9 + 1.005 = 10.005, so the third decimal is what is left to
        // refuse, and it must be seen in a text as well as in a number.
        QTest::newRow("a discount of three decimals, as text")
            << "owner" << QByteArray("POST") << kSales
            << QByteArray(R"({"amount": 9, "discount": "1.005", "gross_amount": 10.005})") << 422 << "\"discount\"";
        // The sale's own amount has two decimals; only the price inside the list has three, so the
        // check has to go into the items.
        QTest::newRow("an item's price of three decimals")
            << "owner" << QByteArray("POST") << kSales
            << QByteArray(R"({"amount": 2.01, "products": [{"product": "Cloth", "amount": 2.005, "quantity": 1}]})")
            << 422 << "An item's \"amount\"";
        // The payments add up to the amount exactly, 1.995 + 0.005 = 2, so a check of their sum
        // alone would let them through.
        QTest::newRow("a payment of three decimals")
            << "owner" << QByteArray("POST") << kSales
            << QByteArray(R"({"amount": 2, "payments": [{"tender": "cash", "amount": 1.995},)"
                          R"( {"tender": "card", "amount": 0.005}]})")
            << 422 << "\"payments\"";
        QTest::newRow("a negative amount as a change")
            << "owner" << QByteArray("PATCH") << "{own}" << QByteArray(R"({"amount": -5})") << 422 << "\"amount\"";
        // The test makes the {own} sale with "txn-1", so this body would give a stored sale
        // another transaction.
        QTest::newRow("another client_txn_id as a change") << "owner" << QByteArray("PUT") << "{own}"
                                                           << QByteArray(R"({"client_txn_id": "txn-2"})") << 422
                                                           << "\"client_txn_id\"";
        // The staff member may sell and change sales, but deleting is refused with 403 even within
        // their own shop.
        QTest::newRow("staff deleting") << "staff" << QByteArray("DELETE") << "{own}" << QByteArray() << 403 << "";
        // An id of another shop must answer 404 just as an unknown one does, so the answer does
        // not tell that the sale exists. PUT carries a body that is fine in itself, which leaves
        // the id as the reason.
        for (const char* method : {"GET", "PUT", "DELETE"}) {
            const QByteArray payload = QByteArray(method) == "PUT" ? QByteArray(R"({"amount": 1})") : QByteArray();
            QTest::addRow("%s of an unknown id", method)
                << "owner" << QByteArray(method) << kSales + "/424242" << payload << 404 << "";
            QTest::addRow("%s of another shop's id", method)
                << "owner" << QByteArray(method) << "{other}" << payload << 404 << "";
        }
    }

    void shouldRefuseAndWriteNothing()
    {
        QFETCH(QString, caller);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, payload);
        QFETCH(int, status);
        QFETCH(QString, named);
        // Each shop gets one sale before the refused call, so there is something to change or
        // delete by mistake.
        const Json own = post(shops_->ownToken, {{"amount", 10}, {"client_txn_id", "txn-1"}});
        const Json other = post(shops_->otherToken, {{"amount", 20}});
        // Rows are built before any sale exists, so their marks can be filled in only here, once
        // the ids are known. A path without a mark stays as it is.
        path.replace("{own}", itemOf(own.at("_id"))).replace("{other}", itemOf(other.at("_id")));
        const QString& token = caller == QLatin1String("staff") ? staffToken_ : shops_->ownToken;

        const HttpReply reply
            = shops_->client.send(method, shops_->backend.url(path), payload, ShopCalls::headers(token));

        QCOMPARE(reply.status, status);
        QCOMPARE(reply.json().at("success"), Json(false));
        QVERIFY2(reply.json().at("message").get<std::string>().find(named.toStdString()) != std::string::npos,
            reply.body.constData());
        // The list must equal the sale as first answered, member for member, so a changed field
        // shows as well as an added or missing sale.
        QCOMPARE(sales(shops_->ownToken), Json::array({own}));
        QCOMPARE(sales(shops_->otherToken), Json::array({other}));
        // A refused delete must not leave an entry in the history either.
        QCOMPARE(deletedSales("shop-a").size(), std::size_t(0));
    }

    // A till that lost the answer posts the same sale again, maybe after it was changed.
    void shouldAnswerARepeatedTransactionWithTheFirstSale()
    {
        const HttpReply first = shops_->call("POST", kSales, {{"amount", 10}, {"client_txn_id", "txn-1"}});
        QCOMPARE(first.status, 201);
        const Json id = first.json().at("id");
        QCOMPARE(id, first.json().at("data").at("_id"));
        // The change between the two posts tells the stored sale apart from a copy of the first
        // answer: the repeat must show 12, neither the first 10 nor the 99 it sends.
        QCOMPARE(shops_->call("PUT", itemOf(id), {{"amount", 12}}).status, 200);

        const HttpReply again = shops_->call("POST", kSales, {{"amount", 99}, {"client_txn_id", "txn-1"}});
        // The same client_txn_id from another shop is a new sale, because the id is matched within
        // one shop only.
        const HttpReply elsewhere
            = shops_->callAs(shops_->otherToken, "POST", kSales, {{"amount", 30}, {"client_txn_id", "txn-1"}});

        // The repeat answers 201 like the first post, so a till that missed the first answer needs
        // no special case for it.
        QCOMPARE(again.status, 201);
        QCOMPARE(again.json().at("id"), id);
        QCOMPARE(again.json().at("data").at("amount"), Json(12));
        QCOMPARE(again.json().at("data").at("client_txn_id"), Json("txn-1"));
        QCOMPARE(sales(shops_->ownToken).size(), std::size_t(1));
        QCOMPARE(elsewhere.status, 201);
        QVERIFY(elsewhere.json().at("id") != id);
        QCOMPARE(sales(shops_->otherToken).at(0).at("amount"), Json(30));
    }

    void shouldKeepTheStampAndReadTheItemsBackAsAList_data()
    {
        QTest::addColumn<Json>("items");

        // Both rows carry the same items and must read back alike: whichever member was sent, the
        // sale answers with both products and products_json.
        QTest::newRow("items as a list") << Json {{"products", kItems}};
        QTest::newRow("items as the form's JSON text") << Json {{"products_json", kItems.dump()}};
    }

    void shouldKeepTheStampAndReadTheItemsBackAsAList()
    {
        QFETCH(Json, items);
        const Json stamped = stampedSale();
        Json sent = stamped;
        sent.update(items);

        const Json made = post(shops_->ownToken, sent);
        const Json read = shops_->call("GET", itemOf(made.at("_id"))).json().at("data");

        // The answer to the post must already be the sale as a later read gives it.
        QCOMPARE(read, made);
        // Each stamped member is compared by itself, since the stored sale has more members than
        // were sent, such as _id and createdAt.
        for (const auto& [name, value] : stamped.items())
            QCOMPARE(read.at(name), value);
        QCOMPARE(read.at("products"), kItems);
        // The text is parsed before it is compared, so its spacing does not matter, only the items
        // in it.
        QCOMPARE(Json::parse(read.at("products_json").get<std::string>()), kItems);
        QCOMPARE(sales(shops_->ownToken), Json::array({read}));
    }

    // A staff member sells and changes sales in their own name, whoever the body names; the
    // owner's write keeps the till's attribution as sent.
    void shouldNameTheStaffMemberAsTheActorWhateverTheBodyNames()
    {
        Json forged = stampedSale();
        forged.update({{"actor_id", "demo-staff-2"}, {"actor_name", "Colleague"}, {"actor_role", "owner"}});
        const Json byStaff = post(staffToken_, forged);
        // Without a new id the owner's post would repeat the staff member's transaction and be
        // answered with that sale, and the owner's case would go untested.
        forged["client_txn_id"] = "txn-owner";
        const Json byOwner = post(shops_->ownToken, forged);

        // The body names only actor_id, yet the name and the role the owner's write had stored
        // must be replaced as well.
        const HttpReply changed = shops_->callAs(staffToken_, "PATCH", itemOf(byOwner.at("_id")),
            {{"remarks", "Wrapped"}, {"actor_id", "demo-staff-2"}});

        // All three members come from the token: the name is the account's "kim", not the
        // "Colleague" of the body.
        for (const Json& sale : {byStaff, changed.json().at("data")}) {
            QCOMPARE(sale.at("actor_id"), Json("kim"));
            QCOMPARE(sale.at("actor_name"), Json("kim"));
            QCOMPARE(sale.at("actor_role"), Json("staff"));
        }
        QCOMPARE(byOwner.at("actor_id"), Json("demo-staff-2"));
        QCOMPARE(byOwner.at("actor_role"), Json("owner"));
    }

    void shouldKeepADeletedSaleWithItsReason()
    {
        const Json sale = post(shops_->ownToken, stampedSale());

        // The reason travels in the query, with its spaces written as %20, and must be stored
        // decoded.
        const HttpReply deleted = shops_->call(
            "DELETE", itemOf(sale.at("_id")) + "?reason_code=wrong_item&reason_note=Customer%20changed%20her%20mind");

        QCOMPARE(deleted.status, 200);
        // The answer gives back the sale as it stood, while the routes no longer find it.
        QCOMPARE(deleted.json().at("data"), sale);
        QCOMPARE(shops_->call("GET", itemOf(sale.at("_id"))).status, 404);
        QCOMPARE(sales(shops_->ownToken), Json::array());
        const Json history = deletedSales("shop-a");
        QCOMPARE(history.size(), std::size_t(1));
        const Json& entry = history.at(0);
        QCOMPARE(entry.at("sale_id"), sale.at("_id"));
        QCOMPARE(entry.at("reason_code"), Json("wrong_item"));
        QCOMPARE(entry.at("reason_note"), Json("Customer changed her mind"));
        // The history names who deleted the sale, here the owner, and not the actor the till
        // stamped on it.
        QCOMPARE(entry.at("actor_id"), Json("alice"));
        QCOMPARE(entry.at("actor_name"), Json("alice"));
        QCOMPARE(entry.at("actor_role"), Json("owner"));
        // The times are texts of one form, so comparing them as text compares them as times. Equal
        // is allowed, as both can fall within the same millisecond.
        QVERIFY(entry.at("createdAt").get<std::string>() >= sale.at("createdAt").get<std::string>());
        // The entry keeps the sale itself, so its figures can still be read after the sale is
        // gone.
        QCOMPARE(entry.at("sale").at("amount"), sale.at("amount"));
        QCOMPARE(entry.at("sale").at("client_txn_id"), sale.at("client_txn_id"));
        QCOMPARE(deletedSales("shop-b").size(), std::size_t(0));
    }

    void shouldCountTheSalesLeftInTheMonthsTotals()
    {
        // The amount is what was paid after the discount, so this sale counts as 100: neither
        // 150.5, what its items come to, nor 49.5, with the discount taken off again.
        post(shops_->ownToken,
            {{"amount", 100}, {"discount", 50.5}, {"payment_method", "Cash"}, {"date", today()}, {"products", kItems}});
        const Json card = post(shops_->ownToken, {{"amount", 50.5}, {"payment_method", "Card"}, {"date", today()}});
        // The expense and the other shop's sale must stay out of the revenue, which is 100 + 50.5
        // = 150.5.
        post(shops_->ownToken, {{"type", "expense"}, {"amount", 30}, {"date", today()}});
        post(shops_->otherToken, {{"amount", 1000}, {"date", today()}});
        QCOMPARE(monthsTotals().at("monthlyRevenue"), Json(150.5));

        // Deleting the card sale takes its 50.5 off the revenue. The cash figure is 100 because of
        // the one cash sale, and the expense stays.
        QCOMPARE(shops_->call("DELETE", itemOf(card.at("_id")) + "?reason_code=duplicate").status, 200);

        const Json totals = monthsTotals();
        QCOMPARE(totals.at("monthlyRevenue"), Json(100.0));
        QCOMPARE(totals.at("totalCashIn"), Json(100.0));
        QCOMPARE(totals.at("storeExpenses"), Json(30.0));
    }

    // Each row: the query after "/api/sales?", the serials of the page in order, the total.
    void shouldAnswerTheRegistersPage_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("serials");
        QTest::addColumn<int>("total");

        // The order of posting, which is also the order of a list without sortBy.
        const QStringList all {"R-1", "R-2", "R-3", "R-4", "R-5"};
        QTest::newRow("no parameters: every sale, oldest first") << "" << all << 5;
        // A bound may come without a value or even without its equals sign; both forms count as no
        // bound.
        QTest::newRow("bare and empty bounds are unset") << "user_id=shop-a&type=all&from&to=&search=" << all << 5;
        QTest::newRow("a day alone is that whole day") << "from=2026-03-01&to=2026-03-01" << QStringList {"R-1", "R-2"} << 2;
        // R-2 is from 23:59:59.400, after the bound as written, and still belongs to the day
        // because fractions of a second are left out of the comparison.
        QTest::newRow("the register's bounds, to the second")
            << "from=2026-03-01T00:00:00.000&to=2026-03-01T23:59:59.000" << QStringList {"R-1", "R-2"} << 2;
        // R-5 has a day without a time and must still be found by a bound that has one.
        QTest::newRow("a lower bound alone") << "from=2026-03-02T00:00:00.000&to" << QStringList {"R-3", "R-5"} << 2;
        // The bound is the very second of R-4, so the upper end is included.
        QTest::newRow("an upper bound alone") << "from&to=2026-02-28T23:59:59.000" << QStringList {"R-4"} << 1;
        QTest::newRow("a type") << "type=product" << QStringList {"R-2", "R-5"} << 2;
        // R-1 matches by its name, R-5 only by its remarks, so one search reads several members.
        QTest::newRow("search in the name, any case") << "search=AMIRA" << QStringList {"R-1", "R-5"} << 2;
        // R-3 is the one sale whose phone is stored under "contact" instead of "contact_number".
        QTest::newRow("search in the phone, either key") << "search=0311" << QStringList {"R-3"} << 1;
        QTest::newRow("search in the serial") << "search=r-4" << QStringList {"R-4"} << 1;
        // The %25 is a percent sign once decoded, and it has to match the one in R-3's remarks as
        // a plain character and not as a wildcard.
        QTest::newRow("search in the remarks, % as itself") << "search=100%25" << QStringList {"R-3"} << 1;
        // In the stored JSON the quotes of R-3's remarks are written with backslashes, so the
        // search has to run on the text they stand for.
        QTest::newRow("search with a quote, escaped where stored") << "search=%22ASAP%22" << QStringList {"R-3"} << 1;
        // Decoded, this is ' OR 1=1 --, which would match every sale if it became part of the
        // statement; as a search text it matches none.
        QTest::newRow("search text is never SQL") << "search=%27%20OR%201%3D1%20--" << QStringList {} << 0;
        // By value the order is 9, 10, 10.25, 25.5, 100; as text 9 would come last and 100 before
        // 25.5.
        QTest::newRow("amounts by value") << "sortBy=amount&sortDir=ASC" << QStringList {"R-2", "R-3", "R-5", "R-4", "R-1"} << 5;
        // With letter case counted, the lower-case "bilal khan" of R-2 would come first in a
        // descending order.
        QTest::newRow("names without letter case, descending")
            << "sortBy=name&sortDir=DESC" << QStringList {"R-4", "R-5", "R-3", "R-2", "R-1"} << 5;
        // R-3 takes its place by "contact", and the "N/A" of R-4 sorts after the digits.
        QTest::newRow("by the phone") << "sortBy=contact_number&sortDir=ASC" << QStringList {"R-1", "R-2", "R-5", "R-3", "R-4"} << 5;
        QTest::newRow("by the serial") << "sortBy=serial&sortDir=DESC" << QStringList {"R-5", "R-4", "R-3", "R-2", "R-1"} << 5;
        QTest::newRow("by the date") << "sortBy=date&sortDir=ASC" << QStringList {"R-4", "R-1", "R-2", "R-3", "R-5"} << 5;
        // R-2 and R-5 are both products, and the tie leaves them in the order of posting.
        QTest::newRow("by the type") << "sortBy=type&sortDir=ASC" << QStringList {"R-4", "R-1", "R-2", "R-5", "R-3"} << 5;
        // Newest first is R-5, R-4, R-3, R-2, R-1; the second page of two skips the first two of
        // these. The total counts all matches, not the rows of the page.
        QTest::newRow("newest first, second page of two")
            << "sortBy=created_at&sortDir=DESC&page=2&limit=2" << QStringList {"R-3", "R-2"} << 5;
        // Page 4 of two rows starts after six of the five sales, so it is empty and no error, and
        // the total stays 5.
        QTest::newRow("past the last page") << "page=4&limit=2" << QStringList {} << 5;
        // The products with an "a" are R-2 at 9 and R-5 at 10.25. The limit is the largest one
        // accepted; one row more is refused in a later test.
        QTest::newRow("everything filtered together")
            << "search=a&type=product&from=2026-03-01&to=2026-03-31&sortBy=amount&sortDir=DESC&page=1&limit=1000000"
            << QStringList {"R-5", "R-2"} << 2;
    }

    void shouldAnswerTheRegistersPage()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, serials);
        QFETCH(int, total);
        postRegister();

        const HttpReply reply = shops_->call("GET", kSales + "?" + query);

        QCOMPARE(reply.status, 200);
        const Json page = reply.json();
        QStringList shown;
        for (const Json& sale : page.at("data"))
            shown << QString::fromStdString(sale.at("serial").get<std::string>());
        QVERIFY2(shown == serials, reply.body.constData());
        QCOMPARE(page.at("pageInfo").at("total"), Json(total));
    }

    // What the register reads of a row besides the stored fields.
    void shouldGiveEachRowItsIdTimeAndItems()
    {
        Json sent = stampedSale();
        sent["products_json"] = kItems.dump();
        const Json made = post(shops_->ownToken, sent);

        const Json row = shops_->call("GET", kSales + "?page=1&limit=20").json().at("data").at(0);

        // A row carries its id and time under a second name each, id beside _id and created_at
        // beside createdAt, and the two must agree.
        QCOMPARE(row.at("id"), made.at("_id"));
        QCOMPARE(row.at("created_at"), made.at("createdAt"));
        const std::string time = row.at("created_at").get<std::string>();
        // The time has to state that it is UTC; without that mark it would be read as local time.
        QVERIFY2(QDateTime::fromString(QString::fromStdString(time), Qt::ISODateWithMs).timeSpec() == Qt::UTC, time.c_str());
        QCOMPARE(row.at("products"), kItems);
    }

    void shouldRefuseAQueryThatDoesNotRead_data()
    {
        QTest::addColumn<QString>("path");

        // The list and the figures take the same filters, so both must refuse the same ones.
        for (const QString& path : {kSales, kSales + "/stats"}) {
            QTest::addRow("%s: a bound that is no date", qPrintable(path)) << path + "?from=yesterday";
            QTest::addRow("%s: a bound with a zone", qPrintable(path)) << path + "?to=2026-03-01T10:00:00Z";
            QTest::addRow("%s: an unknown type", qPrintable(path)) << path + "?type=service";
            QTest::addRow("%s: another shop", qPrintable(path)) << path + "?user_id=shop-b";
        }
        QTest::newRow("a column the register has not") << kSales + "?sortBy=remarks";
        QTest::newRow("a direction") << kSales + "?sortBy=name&sortDir=up";
        // One above the largest limit, which the register's page test sends and gets answered.
        QTest::newRow("more than a million rows") << kSales + "?limit=1000001";
        QTest::newRow("page 0") << kSales + "?page=0&limit=10";
    }

    void shouldRefuseAQueryThatDoesNotRead()
    {
        QFETCH(QString, path);

        const HttpReply reply = shops_->call("GET", path);

        // Another shop's user_id is answered 403 and a query that cannot be read 400; the rows do
        // not say which they expect.
        QVERIFY2(reply.status == 400 || reply.status == 403, reply.body.constData());
        QCOMPARE(reply.json().at("success"), Json(false));
    }

    // The register's figures of a period count as the dashboard's month does.
    void shouldCountAPeriodsFiguresAsTheMonthsTotals()
    {
        // The sales of this month sum to 100.1 + 50.2 + 0.3 = 150.6 and their tax to 13.05 + 6.55
        // = 19.6. Sums of binary fractions can miss such figures in the last digit, and the
        // comparisons below are exact.
        post(shops_->ownToken, {{"amount", 100.1}, {"payment_method", "Cash"}, {"tax_amount", 13.05}, {"date", today()}});
        post(shops_->ownToken, {{"amount", 50.2}, {"payment_method", "Card"}, {"tax_amount", 6.55}, {"type", "prescription"},
                                   {"date", today()}});
        // This sale names no payment method and counts as cash: 100.1 + 0.3 = 100.4.
        post(shops_->ownToken, {{"amount", 0.3}, {"type", "repairing"}, {"date", today()}});
        post(shops_->ownToken, {{"type", "expense"}, {"amount", 130.45}, {"date", today()}});
        // A prescription of long ago, outside the month's bounds but inside the figures of all
        // time.
        post(shops_->ownToken, {{"type", "prescription"}, {"amount", 999}, {"date", "2000-01-01T10:00:00.000"}});
        post(shops_->otherToken, {{"amount", 1000}, {"date", today()}});
        const std::string month = today().substr(0, 7);

        // The first seven characters of today are the year and month. Day 31 is sent whatever the
        // month, so its length need not be worked out here.
        const Json stats = shops_->call("GET", kSales + "/stats?user_id=shop-a&type=all&from=" + QString::fromStdString(month)
                                           + "-01T00:00:00.000&to=" + QString::fromStdString(month) + "-31")
                               .json();
        const Json totals = monthsTotals();

        // The two routes name the same figures differently; each pair must be equal before the
        // values themselves are checked.
        QCOMPARE(stats.at("totalAmountSold"), totals.at("monthlyRevenue"));
        QCOMPARE(stats.at("totalRevenue"), totals.at("totalCashIn"));
        QCOMPARE(stats.at("totalExpenses"), totals.at("storeExpenses"));
        QCOMPARE(stats.at("totalAmountSold"), Json(150.6));
        QCOMPARE(stats.at("totalRevenue"), Json(100.4));
        QCOMPARE(stats.at("totalTaxCollected"), Json(19.6));
        QCOMPARE(stats.at("totalExpenses"), Json(130.45));
        // Cash taken less expenses, 100.4 - 130.45, which may fall below zero.
        QCOMPARE(stats.at("netCashInHand"), Json(-30.05));
        // The expense is a stored sale too but is not counted as one.
        QCOMPARE(stats.at("totalSalesCount"), Json(3));
        QCOMPARE(stats.at("prescriptions"), Json(1));
        // Without bounds the old prescription joins in: four sales, two of them prescriptions.
        const Json allTime = shops_->call("GET", kSales + "/stats?type=all&from&to").json();
        QCOMPARE(allTime.at("totalSalesCount"), Json(4));
        QCOMPARE(allTime.at("prescriptions"), Json(2));
        // The page that lets the staff member sell does not open the figures to them.
        QCOMPARE(shops_->callAs(staffToken_, "GET", kSales + "/stats").status, 403);
    }

    // The register filters and sums a sale as it stands after each change, and a database
    // written before the register kept its sales' facts answers the same once reopened.
    void shouldFilterAndSumEachSaleAsItNowStands()
    {
        const Json sale = post(shops_->ownToken, {{"name", "Amira Haddad"}, {"type", "product"}, {"amount", 40},
                                                     {"payment_method", "Cash"}, {"date", "2026-03-01T10:00:00.000"}});
        post(shops_->ownToken, {{"name", "Rent"}, {"type", "expense"}, {"amount", 5}, {"date", "2026-03-02"}});
        // The change touches each thing the register filters or sums by, and writes the date with
        // a space instead of a T, which the filter by day must still read.
        QCOMPARE(shops_->call("PATCH", itemOf(sale.at("_id")),
                           {{"name", "Chen Wei"}, {"type", "prescription"}, {"amount", 60.25},
                               {"date", "2026-04-01 09:00:00"}})
                     .status,
            200);
        const auto names = [this](const QString& query) {
            return ShopCalls::namesOf(shops_->call("GET", kSales + "?" + query).json().at("data"));
        };
        // The same checks run before and after the reopening, so both states are held to one
        // expectation. The macros return from the lambda only; a failure is still recorded for the
        // test.
        const auto expectChanged = [&] {
            QCOMPARE(names("search=amira"), QStringList());
            QCOMPARE(names("search=CHEN&type=prescription&from=2026-04-01&to=2026-04-01"), QStringList {"Chen Wei"});
            // The changed sale has moved to April, so March is left with the expense.
            QCOMPARE(names("from=2026-03-01&to=2026-03-31"), QStringList {"Rent"});
            const Json stats = shops_->call("GET", kSales + "/stats?type=all&from&to").json();
            QCOMPARE(stats.at("totalAmountSold"), Json(60.25));
            QCOMPARE(stats.at("totalRevenue"), Json(60.25));
            QCOMPARE(stats.at("totalExpenses"), Json(5.0));
            QCOMPARE(stats.at("prescriptions"), Json(1));
        };
        expectChanged();

        // The backend has to be down before its file is altered from here; exit code 0 shows that
        // it ended in good order.
        QCOMPARE(shops_->backend.stop(SIGTERM), 0);
        // The database object is a temporary and closes the file at the end of this statement,
        // before the backend opens it again.
        shop_backend::Database(shops_->backend.databasePath().toStdString()).execute("DROP TABLE sale_facts");
        shops_->backend.restartOnSamePort();
        expectChanged();

        // The deleted sale must leave the search and the sums together; only the expense remains,
        // and it adds nothing to the amount sold.
        QCOMPARE(shops_->call("DELETE", itemOf(sale.at("_id")) + "?reason_code=duplicate").status, 200);
        QCOMPARE(names("search=chen"), QStringList());
        QCOMPARE(shops_->call("GET", kSales + "/stats?from&to").json().at("totalAmountSold"), Json(0.0));
    }

    // A sale's place in each order follows its changes, and facts kept by an earlier
    // version, without the order keys, are made again from the sales when the backend opens.
    void shouldOrderEachSaleAsItNowStands()
    {
        const Json first = post(shops_->ownToken, {{"name", "Amira Haddad"}, {"amount", 10}, {"date", "2026-03-01"}});
        post(shops_->ownToken, {{"name", "Bilal Khan"}, {"amount", 20}, {"date", "2026-03-02"}});
        // Before the change the first sale comes first by name and by amount, 10 against 20; after
        // it, it comes last by both, so a place kept from before would show.
        QCOMPARE(shops_->call("PATCH", itemOf(first.at("_id")), {{"name", "Zara Ali"}, {"amount", 30}}).status, 200);
        const auto names = [this](const QString& query) {
            return ShopCalls::namesOf(shops_->call("GET", kSales + "?" + query).json().at("data"));
        };
        const auto expectChanged = [&] {
            QCOMPARE(names("sortBy=amount&sortDir=ASC"), (QStringList {"Bilal Khan", "Zara Ali"}));
            QCOMPARE(names("sortBy=name&sortDir=DESC"), (QStringList {"Zara Ali", "Bilal Khan"}));
            // The time of creation does not move with a change: newest first, the changed sale is
            // still second, which makes it page 2 of one row. Both names contain an "a".
            QCOMPARE(names("sortBy=created_at&sortDir=DESC&search=a&page=2&limit=1"), QStringList {"Zara Ali"});
        };
        expectChanged();

        QCOMPARE(shops_->backend.stop(SIGTERM), 0);
        // The older table gets a row for each sale, but with the time key, type and searched text
        // left null and no columns for the order keys. Finding a row for every sale is therefore
        // no sign that the facts are usable.
        shop_backend::Database(shops_->backend.databasePath().toStdString())
            .execute("DROP TABLE sale_facts; CREATE TABLE sale_facts (document_id INTEGER PRIMARY KEY, tenant_id NOT "
                     "NULL, time_key, type, searched); INSERT INTO sale_facts (document_id, tenant_id) SELECT id, "
                     "tenant_id FROM documents WHERE collection = '/api/sales'");
        shops_->backend.restartOnSamePort();
        expectChanged();
        // A sale written after the facts were made again must take its place among them: 30, 25,
        // 20.
        post(shops_->ownToken, {{"name", "Chen Wei"}, {"amount", 25}, {"date", "2026-03-03"}});
        QCOMPARE(names("sortBy=amount&sortDir=DESC"), (QStringList {"Zara Ali", "Chen Wei", "Bilal Khan"}));
    }

    // The searched members are kept in one text, apart by char(31): a search across that
    // separator finds nothing, though a member holding the character itself is found.
    void shouldFindASearchWithinOneMemberOnly()
    {
        post(shops_->ownToken, {{"name", "Ab"}, {"contact_number", "Cd"}, {"amount", 1}, {"date", "2026-03-01"}});
        // The escape ends at the "y", which is no hexadecimal digit, so the name is three
        // characters with the separator in the middle.
        post(shops_->ownToken, {{"name", "x\x1fy"}, {"amount", 2}, {"date", "2026-03-01"}});
        const auto found = [this](const QString& search) {
            const Json page = shops_->call("GET", kSales + "?search=" + search).json();
            // The rows and the total are checked together, so a match may not be counted without
            // being shown, nor shown without being counted.
            return std::pair {ShopCalls::namesOf(page.at("data")), page.at("pageInfo").at("total").get<int>()};
        };

        QCOMPARE(found("b%1Fc"), (std::pair {QStringList {}, 0}));
        // The capital letters show that a search holding the separator still ignores letter case.
        QCOMPARE(found("X%1FY"), (std::pair {QStringList {"x\x1fy"}, 1}));
        QCOMPARE(found("b"), (std::pair {QStringList {"Ab"}, 1}));
    }

private:
    void postRegister()
    {
        // Each sale is copied, because the loop adds the shop to it and the fixture itself is
        // constant.
        for (Json sale : kRegister) {
            sale["user_id"] = "shop-a";
            post(shops_->ownToken, sale);
        }
        // The other shop's sale bears the same name as R-1, so it would turn up in the search by
        // name and in every total if the shops were mixed.
        post(shops_->otherToken, {{"serial", "B-1"}, {"name", "Amira Haddad"}, {"amount", 5}, {"date", "2026-03-01"}});
    }

    // The sale as the server made it.
    Json post(const QString& token, const Json& sale)
    {
        const HttpReply reply = shops_->callAs(token, "POST", kSales, sale);
        // A refused post may have no data to read below, so its status and body are put in the log
        // first to show why a test stopped here.
        if (reply.status != 201)
            qWarning("POST %s answered %d: %s", qPrintable(kSales), reply.status, reply.body.constData());
        return reply.json().at("data");
    }

    // Asks without parameters, which lists every sale of the token's shop, oldest first.
    Json sales(const QString& token) { return shops_->callAs(token, "GET", kSales).json().at("data"); }

    Json monthsTotals() { return shops_->call("GET", kSales + "/totals?user_id=shop-a").json(); }

    // The shop's void history, read from the backend's database: no route lists it.
    Json deletedSales(const std::string& shop)
    {
        // Opens the backend's file a second time while the backend runs, and closes it when the
        // method returns.
        shop_backend::Database database(shops_->backend.databasePath().toStdString());
        auto select
            = database.prepare("SELECT body FROM documents WHERE tenant_id = ?1 AND collection = ?2 ORDER BY id");
        // The shop is bound first and the collection second, as the statement numbers them;
        // ordering by id gives the entries as they were written.
        select.bind(1, shop).bind(2, std::string(shop_backend::sales_collections::deletedSales));
        Json entries = Json::array();
        while (select.step())
            entries.push_back(Json::parse(select.text(0)));
        return entries;
    }

    // Made in initTestCase and released in cleanupTestCase, so the backend lives as long as the
    // tests and not as long as this object.
    std::unique_ptr<ShopCalls> shops_;
    QString staffToken_;
};

ZZ_TEST_GUILESS_MAIN(sale_routes_test, SaleRoutesTest)
#include "sale_routes_test.moc"
