// The suppliers of a shop and their ledgers: the searched and paged lists, the balance each
// entry moves, and what the routes refuse.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

#include <cmath>
#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// Gives a date as yyyy-MM-dd, counted in days from the machine's local today: day(0) is today and
// day(-1) yesterday. The ledger rows build their date filters with it, so they need no fixed
// calendar date.
QString day(int fromToday)
{
    return QDate::currentDate().addDays(fromToday).toString(Qt::ISODate);
}

} // namespace

// One ShopCalls serves the whole run, and init() brings the data back to the same start before
// each test and each data row: three suppliers in the caller's shop, the first owing from 500, and
// one supplier with one entry in the other shop. Qt Test calls a _data function before init() has
// run for its rows, so a row can't hold the ids of its own run; such rows carry "<vendor>" or
// "<entry>", which the test body swaps for the real id.
class VendorRoutesTest : public QObject {
    Q_OBJECT

private slots:
    // The demo data is asked for at the start because the last test reads the demo shop's
    // suppliers.
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(QStringList {QStringLiteral("--seed-demo")}); }

    void init()
    {
        // The reset comes before the suppliers are posted. Without it those of earlier tests would
        // stay, and the totals of 3 that many tests expect would grow.
        shops_->backend.reset();
        // This supplier names its shop in user_id while the next ones leave it out, so both forms
        // have to be accepted. Its opening balance of 500 is the base of the balance sums further
        // down.
        vendorId_ = vendorOf(shops_->ownToken,
            {{"user_id", "shop-a"}, {"name", "Lens Lab North"}, {"contact_number", "+4755501"},
                {"address", "Storgata 1, Oslo"}, {"opening_balance", 500.0}});
        // Empty texts here and absent members in the next supplier must both be accepted, as
        // neither is needed beside the name.
        vendorOf(shops_->ownToken, {{"name", "Harbour Frames"}, {"contact_number", ""}, {"address", ""}});
        vendorOf(shops_->ownToken, {{"name", "100% Optics_Lab"}});
        // The other shop's balance comes to 80 + 20 = 100, the figure that must still stand after
        // each attempt to reach it from outside.
        otherVendorId_ = vendorOf(shops_->otherToken, {{"name", "Lab of another shop"}, {"opening_balance", 80}});
        otherEntryId_ = entryOf(shops_->otherToken, otherVendorId_, "Purchase", 20);
        // The helpers return an empty id when a post was refused. A failure here stops the test
        // from running on a set-up that is not there.
        QVERIFY(!vendorId_.isEmpty() && !otherVendorId_.isEmpty() && !otherEntryId_.isEmpty());
    }

    void cleanupTestCase() { shops_.reset(); }

    void shouldListThePageOfTheShopsVendorsFound_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("total");

        // The names are compared in order, so the list must be sorted: the one starting with a
        // digit comes first, then H, then L. A limit of 1000 is the highest taken, as 1001 is
        // refused in a later test.
        QTest::newRow("every vendor by name") << "?user_id=shop-a&q=&page=1&limit=1000"
                                              << QStringList {"100% Optics_Lab", "Harbour Frames", "Lens Lab North"}
                                              << 3;
        // Page and limit have defaults, and these must be wide enough to show the three suppliers
        // at once.
        QTest::newRow("without parameters") << "" << QStringList {"100% Optics_Lab", "Harbour Frames", "Lens Lab North"}
                                            << 3;
        QTest::newRow("by name in any letter case")
            << "?q=LAB&page=1&limit=15" << QStringList {"100% Optics_Lab", "Lens Lab North"} << 2;
        // The search matches a part from anywhere in the value: 55501 is the tail of +4755501.
        QTest::newRow("by number") << "?q=55501" << QStringList {"Lens Lab North"} << 1;
        QTest::newRow("by address") << "?q=oslo" << QStringList {"Lens Lab North"} << 1;
        // %25 is the URL form of a percent sign. Taken as a wildcard it would match every name and
        // give 3 instead of 1.
        QTest::newRow("a percent sign as written") << "?q=%25" << QStringList {"100% Optics_Lab"} << 1;
        // As a wildcard, "s_l" would find "Lens Lab" too.
        QTest::newRow("an underscore as written") << "?q=s_l" << QStringList {"100% Optics_Lab"} << 1;
        QTest::newRow("nothing found") << "?q=zzz" << QStringList {} << 0;
        // The total counts what was found, not what the page holds. Page 2 with a limit of 1 skips
        // (2 - 1) * 1 = 1 supplier and shows the next, while the total stays 3.
        QTest::newRow("the second page of one each") << "?page=2&limit=1" << QStringList {"Harbour Frames"} << 3;
        // Going past the end is no error: the answer is 200 with an empty page and the full total.
        QTest::newRow("a page past the last") << "?page=9&limit=15" << QStringList {} << 3;
    }

    void shouldListThePageOfTheShopsVendorsFound()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        QFETCH(int, total);

        const HttpReply reply = shops_->call("GET", "/api/vendors" + query);

        QCOMPARE(reply.status, 200);
        const Json body = reply.json();
        QCOMPARE(ShopCalls::namesOf(body["data"]), names);
        QCOMPARE(body["total"], Json(total));
        for (const Json& vendor : body["data"])
            QVERIFY(vendor["id"].is_string());
    }

    // The current balance equals the opening balance while there are no entries. A supplier posted
    // without an opening balance starts at 0, which the last line checks.
    void shouldStartTheBalanceAtTheOpeningBalance()
    {
        const Json vendor = vendorNamed("Lens Lab North");
        // JSON numbers compare by value here, so 500 and 500.0 in an answer count as equal.
        QCOMPARE(vendor["opening_balance"], Json(500.0));
        QCOMPARE(vendor["current_balance"], Json(500.0));
        QCOMPARE(vendor["contact_number"], Json("+4755501"));
        QCOMPARE(vendor["address"], Json("Storgata 1, Oslo"));
        QCOMPARE(vendorNamed("100% Optics_Lab")["current_balance"], Json(0.0));
    }

    void shouldRefuseAQueryThatDoesNotRead_data()
    {
        QTest::addColumn<QString>("query");

        // Both lists must keep the same paging rules: a whole page number from 1 and a whole limit
        // from 1 to 1000. An empty value is refused too and doesn't fall back to the default.
        for (const char* list : {"vendors", "ledger"}) {
            for (const char* query : {"page=0", "page=-1", "page=x", "page=", "limit=0", "limit=1001", "limit=2.5"})
                QTest::addRow("%s %s", list, query) << QString::fromLatin1(list) + '?' + query;
        }
        // The type must match in letter case. Dates must be real days in the form yyyy-MM-dd: the
        // first one here has the right form but names a day February lacks, the second uses
        // another form, and the third lacks a leading zero in the month.
        for (const char* query :
            {"type=Bill", "type=purchase", "dateFrom=2026-02-30", "dateTo=12/01/2026", "dateFrom=2026-1-01"})
            QTest::addRow("ledger %s", query) << QStringLiteral("ledger?") + query;
    }

    void shouldRefuseAQueryThatDoesNotRead()
    {
        QFETCH(QString, query);
        // A row starting with "vendors" goes straight under /api/, while a ledger row gets the
        // supplier's id put in front: "ledger?page=0" becomes /api/vendors/<id>/ledger?page=0. The
        // supplier exists, so the refusal can only come from the query.
        const QString path = query.startsWith("vendors") ? "/api/" + query : "/api/vendors/" + vendorId_ + "/" + query;

        const HttpReply reply = shops_->call("GET", path);

        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.json()["code"], Json("BAD_REQUEST"));
    }

    // Every path that names a supplier or an entry finds nothing of another shop's, and
    // changes nothing there.
    void shouldFindNoVendorOrEntryOfAnotherShop_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Json>("body");

        // A JSON null stands for a request without a body. The test fills in an id only where the
        // body is an object.
        const Json none;
        QTest::newRow("ledger") << QByteArray("GET") << "/api/vendors/<vendor>/ledger" << none;
        QTest::newRow("deletion") << QByteArray("DELETE") << "/api/vendors/<vendor>" << none;
        QTest::newRow("entry") << QByteArray("POST") << "/api/vendors/ledger"
                               << Json {{"vendor_id", "<vendor>"}, {"transaction_type", "Payment"}, {"amount", 5}};
        QTest::newRow("entry deletion") << QByteArray("DELETE") << "/api/vendors/ledger/<entry>" << none;
        QTest::newRow("unknown ledger") << QByteArray("GET") << "/api/vendors/424242/ledger" << none;
        // An id that is no number is answered like one that is not known, with 404 and not 400.
        // The body's vendor_id "x1" below follows the same rule.
        QTest::newRow("ledger of no number") << QByteArray("GET") << "/api/vendors/abc/ledger" << none;
        QTest::newRow("unknown deletion") << QByteArray("DELETE") << "/api/vendors/0" << none;
        QTest::newRow("entry for no vendor")
            << QByteArray("POST") << "/api/vendors/ledger"
            << Json {{"vendor_id", "x1"}, {"transaction_type", "Payment"}, {"amount", 5}};
        QTest::newRow("unknown entry deletion") << QByteArray("DELETE") << "/api/vendors/ledger/424242" << none;
    }

    void shouldFindNoVendorOrEntryOfAnotherShop()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(Json, body);
        path.replace("<vendor>", otherVendorId_).replace("<entry>", otherEntryId_);
        // is_object() has to be asked first. Reading a member of a null Json with [] would turn it
        // into an object with a null vendor_id, and the rows without a body would then send one.
        if (body.is_object() && body["vendor_id"] == "<vendor>")
            body["vendor_id"] = otherVendorId_.toStdString();

        const HttpReply reply = shops_->call(method, path, body);

        QCOMPARE(reply.status, 404);
        QCOMPARE(reply.json()["code"], Json("NOT_FOUND"));
        // The check is made with the other shop's own token. Its supplier is still there, its
        // single entry too, and the balance is still 100; a payment of 5 that got through would
        // have left 95.
        const Json others = shops_->callAs(shops_->otherToken, "GET", "/api/vendors").json()["data"];
        QCOMPARE(others.size(), std::size_t {1});
        QCOMPARE(others[0]["current_balance"], Json(100.0));
        QCOMPARE(ledgerOf(shops_->otherToken, otherVendorId_)["total"], Json(1));
    }

    // Naming another shop in user_id is answered with 403, unlike an id of another shop, which is
    // answered with 404 as if it did not exist.
    void shouldRefuseNamingAnotherShop()
    {
        QCOMPARE(shops_->call("GET", "/api/vendors?user_id=shop-b").status, 403);
        QCOMPARE(shops_->call("POST", "/api/vendors", {{"user_id", "shop-b"}, {"name", "Lab"}}).status, 403);
        // The supplier is the caller's own and the rest of the entry is valid, so user_id alone
        // can cause the refusal. The ledger must stay empty afterwards.
        const Json entry {{"user_id", "shop-b"}, {"vendor_id", vendorId_.toStdString()},
            {"transaction_type", "Purchase"}, {"amount", 5}};
        QCOMPARE(shops_->call("POST", "/api/vendors/ledger", entry).status, 403);
        QCOMPARE(ledgerOf(shops_->ownToken, vendorId_)["total"], Json(0));
    }

    // Bills raise what the shop owes, payments lower it, a deletion moves it back; cents
    // add up exactly.
    void shouldMoveTheBalanceWithEachEntry()
    {
        // A payment of 200 takes the balance from 500 to 300. The id is kept for the deletions
        // below.
        const QString payment = entryOf(shops_->ownToken, vendorId_, "Payment", 200);
        QCOMPARE(vendorNamed("Lens Lab North")["current_balance"], Json(300.0));
        // As binary doubles 0.10 + 0.20 is not quite 0.30, so these three entries show up any sum
        // that drifts. The balance has to come back to exactly 300.
        for (const auto& [type, amount] : {std::pair {"Purchase", 0.10}, {"Purchase", 0.20}, {"Payment", 0.30}})
            entryOf(shops_->ownToken, vendorId_, type, amount);
        QCOMPARE(vendorNamed("Lens Lab North")["current_balance"], Json(300.0));

        // The deletion answers with the entry it removed, and taking away a payment of 200 raises
        // the balance from 300 to 500.
        const HttpReply removed = shops_->call("DELETE", "/api/vendors/ledger/" + payment);

        QCOMPARE(removed.status, 200);
        QCOMPARE(removed.json()["data"]["amount"], Json(200.0));
        QCOMPARE(vendorNamed("Lens Lab North")["current_balance"], Json(500.0));
        // A payment may exceed what is owed: 500 - 600 leaves -100, a credit for the shop.
        entryOf(shops_->ownToken, vendorId_, "Payment", 600);
        QCOMPARE(vendorNamed("Lens Lab North")["current_balance"], Json(-100.0));
        // The entry is already gone, so a second deletion without an idempotency key finds
        // nothing.
        QCOMPARE(shops_->call("DELETE", "/api/vendors/ledger/" + payment).status, 404);
    }

    void shouldRoundAmountsHalfAwayFromZero_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("kept");

        // 0.125 can be held exactly as a double, so this row is a true tie. Rounding half to even
        // would keep 0.12.
        QTest::newRow("an exact half") << 0.125 << 0.13;
        // Below the half as a double, at it as written.
        QTest::newRow("2.675") << 2.675 << 2.68;
        // 1.005 * 100 comes to 100.49999999999999 in doubles, so scaling and then rounding would
        // keep 1.00. The amount has to be rounded as its decimal text reads.
        QTest::newRow("1.005") << 1.005 << 1.01;
        QTest::newRow("below the half") << 12.344 << 12.34;
        QTest::newRow("a whole amount") << 450.0 << 450.0;
    }

    void shouldRoundAmountsHalfAwayFromZero()
    {
        QFETCH(double, amount);
        QFETCH(double, kept);
        const Json entry {{"vendor_id", vendorId_.toStdString()}, {"transaction_type", "Purchase"}, {"amount", amount}};

        const HttpReply reply = shops_->call("POST", "/api/vendors/ledger", entry);

        QCOMPARE(reply.status, 201);
        QCOMPARE(reply.json()["data"]["amount"], Json(kept));
        // The expected balance is added up in whole cents and divided once, so that it is the
        // double nearest to the decimal figure: for 0.13 it is (50000 + 13) / 100.0 = 500.13.
        // Adding 0.13 to 500.0 directly could end on a neighbouring double. llround clears the
        // small error that kept * 100 may carry.
        QCOMPARE(vendorNamed("Lens Lab North")["current_balance"], Json((50000 + std::llround(kept * 100)) / 100.0));
    }

    void shouldRefuseAnEntryOrVendorThatBreaksItsRules_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Json>("body");

        // Starts from a valid entry and replaces a single member, so each row breaks one rule and
        // the refusal can't come from elsewhere. Passing nullptr leaves the member in place with a
        // JSON null; it does not take it out.
        const auto entry = [](const char* member, const Json& value) {
            Json body {{"vendor_id", "<vendor>"}, {"transaction_type", "Purchase"}, {"amount", 10}};
            body[member] = value;
            return body;
        };
        // Does the same for a supplier, with a valid name and an opening balance of 0 as the
        // start.
        const auto vendor = [](const char* member, const Json& value) {
            Json body {{"name", "Lab"}, {"opening_balance", 0}};
            body[member] = value;
            return body;
        };
        QTest::newRow("a type in lower case") << "/api/vendors/ledger" << entry("transaction_type", "purchase");
        QTest::newRow("a refund") << "/api/vendors/ledger" << entry("transaction_type", "Refund");
        QTest::newRow("no type") << "/api/vendors/ledger" << entry("transaction_type", nullptr);
        QTest::newRow("an amount of 0") << "/api/vendors/ledger" << entry("amount", 0);
        QTest::newRow("an amount below 0") << "/api/vendors/ledger" << entry("amount", -5);
        // Greater than 0 as sent, but 0.00 once rounded to cents, so the rule must hold for the
        // rounded amount.
        QTest::newRow("an amount below a cent") << "/api/vendors/ledger" << entry("amount", 0.004);
        QTest::newRow("an amount as text") << "/api/vendors/ledger" << entry("amount", "12.5");
        // A finite double that overflows to infinity when it is multiplied by 100 for cents.
        QTest::newRow("an amount beyond any") << "/api/vendors/ledger" << entry("amount", 1e308);
        QTest::newRow("a supplier that is a map") << "/api/vendors/ledger" << entry("vendor_id", Json::object());
        QTest::newRow("a blank name") << "/api/vendors" << vendor("name", "  ");
        QTest::newRow("no name") << "/api/vendors" << vendor("name", nullptr);
        QTest::newRow("a name that is no text") << "/api/vendors" << vendor("name", 12);
        QTest::newRow("an opening balance below 0") << "/api/vendors" << vendor("opening_balance", -1);
        QTest::newRow("an opening balance as text") << "/api/vendors" << vendor("opening_balance", "abc");
        QTest::newRow("a number that is no text") << "/api/vendors" << vendor("contact_number", 555);
    }

    void shouldRefuseAnEntryOrVendorThatBreaksItsRules()
    {
        QFETCH(QString, path);
        QFETCH(Json, body);
        // value() reads without adding the member, so supplier bodies stay without a vendor_id.
        // The row whose vendor_id is a map does not equal the text and is sent as it is.
        if (body.value("vendor_id", Json()) == "<vendor>")
            body["vendor_id"] = vendorId_.toStdString();

        const HttpReply reply = shops_->call("POST", path, body);

        // The reply's body is shown on a failure, which tells a wrong status apart from a wrong
        // row at once.
        QVERIFY2(reply.status == 422, reply.body.constData());
        QCOMPARE(reply.json()["code"], Json("VALIDATION_ERROR"));
        // Both counts are checked whichever path was posted to: the three suppliers of init() and
        // no entry.
        QCOMPARE(shops_->call("GET", "/api/vendors").json()["total"], Json(3));
        QCOMPARE(ledgerOf(shops_->ownToken, vendorId_)["total"], Json(0));
    }

    void shouldListTheLedgerNewestFirstWithinWholeDays_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("listed"); // of the entries made, 0 the newest
        QTest::addColumn<int>("total");

        const QList<int> all {0, 1, 2};
        QTest::newRow("every entry") << "?page=1&limit=15&type=All" << all << 3;
        QTest::newRow("bills") << "?type=Purchase" << QList<int> {1, 2} << 2;
        QTest::newRow("payments") << "?type=Payment" << QList<int> {0} << 1;
        // The to date counts up to the end of its day. If it meant midnight at the start of it,
        // entries made just now would be left out.
        QTest::newRow("today, both ends counting") << "?dateFrom=" + day(0) + "&dateTo=" + day(0) << all << 3;
        QTest::newRow("from today on") << "?dateFrom=" + day(0) << all << 3;
        QTest::newRow("until yesterday") << "?dateTo=" + day(-1) << QList<int> {} << 0;
        QTest::newRow("from tomorrow") << "?dateFrom=" + day(1) << QList<int> {} << 0;
        // A range that runs backwards reads well and simply holds nothing, so it gives an empty
        // list and not a 400.
        QTest::newRow("a from date after the to date") << "?dateFrom=" + day(0) + "&dateTo=" + day(-1) << QList<int> {}
                                                       << 0;
        // With two to a page the second page skips entries 0 and 1 and shows only 2, the oldest,
        // beside the full total of 3.
        QTest::newRow("the second page") << "?page=2&limit=2" << QList<int> {2} << 3;
    }

    void shouldListTheLedgerNewestFirstWithinWholeDays()
    {
        QFETCH(QString, query);
        QFETCH(QList<int>, listed);
        QStringList made;
        // Each new id goes to the front, so made[0] is the payment of 30, made[1] the bill of 20
        // and made[2] the bill of 10. The entries follow each other at once, and the list must
        // keep their order even if their times are the same.
        for (const auto& [type, amount] : {std::pair {"Purchase", 10}, {"Purchase", 20}, {"Payment", 30}})
            made.prepend(entryOf(shops_->ownToken, vendorId_, type, amount));

        const HttpReply reply = shops_->call("GET", "/api/vendors/" + vendorId_ + "/ledger" + query);

        QCOMPARE(reply.status, 200);
        QStringList expected;
        for (const int i : listed)
            expected.append(made[i]);
        QStringList ids;
        const Json answer = reply.json();
        for (const Json& entry : answer["data"]) {
            ids.append(QString::fromStdString(entry["id"].get<std::string>()));
            const QString date = QString::fromStdString(entry["date"].get<std::string>());
            // The time must be given in UTC, marked by its final Z, and read as an ISO date.
            QVERIFY2(date.endsWith('Z') && QDateTime::fromString(date, Qt::ISODateWithMs).isValid(), qPrintable(date));
            QCOMPARE(entry["vendor_id"], Json(vendorId_.toStdString()));
        }
        QCOMPARE(ids, expected);
        QTEST(answer["total"].get<int>(), "total");
    }

    // A write sent again with its Idempotency-Key answers the first answer and moves the
    // balance once.
    void shouldMoveNothingTwiceOnAReplay()
    {
        const Json entry {{"user_id", "shop-a"}, {"vendor_id", vendorId_.toStdString()},
            {"transaction_type", "Purchase"}, {"amount", 75.5}, {"tracking_id", "TRK-12345"}, {"description", "Lenses"}};
        // 500 + 75.5 gives 575.5 after both calls; an entry made twice would give 651. The second
        // answer must match the first in full, its id included.
        const HttpReply first = keyed("POST", "/api/vendors/ledger", entry, "entry-1");
        const HttpReply again = keyed("POST", "/api/vendors/ledger", entry, "entry-1");
        QCOMPARE(first.status, 201);
        QCOMPARE(again.status, 201);
        QCOMPARE(again.json(), first.json());
        QCOMPARE(vendorNamed("Lens Lab North")["current_balance"], Json(575.5));
        QCOMPARE(ledgerOf(shops_->ownToken, vendorId_)["total"], Json(1));

        const QString path = "/api/vendors/ledger/" + QString::fromStdString(first.json()["id"].get<std::string>());
        // The repeated deletion answers 200 only because it carries the same key; without one it
        // would be a 404. It uses another key than the entry did, as it is a write of its own.
        QCOMPARE(keyed("DELETE", path, nullptr, "removal-1").status, 200);
        QCOMPARE(keyed("DELETE", path, nullptr, "removal-1").status, 200);
        QCOMPARE(vendorNamed("Lens Lab North")["current_balance"], Json(500.0));
    }

    // A supplier with entries can't be deleted and is refused with 409 and a message. The order
    // below matters: once the entry is removed the same deletion goes through, two suppliers are
    // left, and the ledger's path is no longer found.
    void shouldKeepAVendorWhileItHasEntries()
    {
        const QString entry = entryOf(shops_->ownToken, vendorId_, "Purchase", 10);

        const HttpReply refused = shops_->call("DELETE", "/api/vendors/" + vendorId_);

        QCOMPARE(refused.status, 409);
        QVERIFY(!refused.json()["message"].get<std::string>().empty());
        QCOMPARE(shops_->call("GET", "/api/vendors").json()["total"], Json(3));
        QCOMPARE(shops_->call("DELETE", "/api/vendors/ledger/" + entry).status, 200);
        QCOMPARE(shops_->call("DELETE", "/api/vendors/" + vendorId_).status, 200);
        QCOMPARE(shops_->call("GET", "/api/vendors").json()["total"], Json(2));
        QCOMPARE(shops_->call("GET", "/api/vendors/" + vendorId_ + "/ledger").status, 404);
    }

    // As the order form posts the lab bill of an outsourced order.
    void shouldKeepTheLabBillOfAnOrder()
    {
        // The members the test compares must come back as they were sent, among them serial, which
        // other entries here leave out. The whole number 450 is equal to the 450.0 checked below,
        // and the balance becomes 500 + 450 = 950.
        const Json bill {{"user_id", "shop-a"}, {"vendor_id", vendorId_.toStdString()}, {"serial", "1042"},
            {"transaction_type", "Purchase"}, {"amount", 450}, {"tracking_id", "TRD-1042"},
            {"description", "Auto-linked: Outsourced order for customer 'Amira'"}};

        QCOMPARE(shops_->call("POST", "/api/vendors/ledger", bill).status, 201);

        const Json entry = ledgerOf(shops_->ownToken, vendorId_)["data"][0];
        for (const char* member : {"serial", "tracking_id", "description", "transaction_type", "user_id"})
            QCOMPARE(entry[member], bill[member]);
        QCOMPARE(entry["amount"], Json(450.0));
        QCOMPARE(vendorNamed("Lens Lab North")["current_balance"], Json(950.0));
    }

    // init() has reset the backend before this test too, so the demo suppliers have to be there
    // after a reset and not only after the start.
    void shouldGiveTheDemoShopVendorsWithLedgers()
    {
        const Json vendors = shops_->callAs(shops_->demoToken, "GET", "/api/vendors?limit=15").json()["data"];
        // Kept by name so that the order of the list doesn't matter. A name that is absent gives a
        // JSON null, which equals none of the expected balances.
        QMap<QString, Json> balances;
        QMap<QString, QString> ids;
        for (const Json& vendor : vendors) {
            const QString name = QString::fromStdString(vendor["name"].get<std::string>());
            balances[name] = vendor["current_balance"];
            ids[name] = QString::fromStdString(vendor["id"].get<std::string>());
        }
        QCOMPARE(balances.value("Clear Vision Lab"), Json(133.5));
        QCOMPARE(balances.value("Optik Lab"), Json(0.0));
        QCOMPARE(balances.value("Harbour Frames Ltd"), Json(-100.0));

        const Json ledger = ledgerOf(shops_->demoToken, ids.value("Clear Vision Lab"));

        QCOMPARE(ledger["total"], Json(3));
        // The newest entry comes first, so index 2 of three is the oldest. The total is checked
        // before it because that entry has to exist.
        const Json oldest = ledger["data"][2];
        QCOMPARE(oldest["serial"], Json("1003"));
        QCOMPARE(oldest["tracking_id"], Json("TRD-1003"));
        QCOMPARE(ledger["data"][0]["transaction_type"], Json("Payment"));
    }

private:
    // Posts a supplier for the shop of the token and returns its id, or an empty text when the
    // answer has none, as after a refusal. It checks no status itself; init() tests the ids it
    // needs.
    QString vendorOf(const QString& token, const Json& body)
    {
        const Json answer = shops_->callAs(token, "POST", "/api/vendors", body).json();
        return QString::fromStdString(answer.value("id", std::string()));
    }

    // Adds one entry and returns its id, empty if it was refused. The amount is given as positive,
    // and the type decides which way the balance moves.
    QString entryOf(const QString& token, const QString& vendorId, const char* type, double amount)
    {
        const Json body {{"vendor_id", vendorId.toStdString()}, {"transaction_type", type}, {"amount", amount},
            {"tracking_id", ""}, {"description", ""}};
        const Json answer = shops_->callAs(token, "POST", "/api/vendors/ledger", body).json();
        return QString::fromStdString(answer.value("id", std::string()));
    }

    // Reads the first page of up to 15 entries of any type. The total covers the whole ledger even
    // when data does not.
    Json ledgerOf(const QString& token, const QString& vendorId)
    {
        return shops_->callAs(token, "GET", "/api/vendors/" + vendorId + "/ledger?page=1&limit=15&type=All").json();
    }

    // Reads the list afresh on each call, so a balance taken after a write shows that write. It
    // looks only at the first page of default size and gives a JSON null when no supplier has the
    // name.
    Json vendorNamed(const QString& name)
    {
        const Json vendors = shops_->call("GET", "/api/vendors").json()["data"];
        for (const Json& vendor : vendors) {
            if (vendor["name"] == name.toStdString())
                return vendor;
        }
        return nullptr;
    }

    // Sends a write with an Idempotency-Key beside the usual headers of the caller's shop. A null
    // body is sent as no bytes at all, since dump() would turn it into the text "null".
    HttpReply keyed(const QByteArray& method, const QString& path, const Json& body, const QByteArray& key)
    {
        HttpTestClient::Headers headers = ShopCalls::headers(shops_->ownToken);
        headers.append({"Idempotency-Key", key});
        const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
        return shops_->client.send(method, shops_->backend.url(path), payload, headers);
    }

    std::unique_ptr<ShopCalls> shops_;
    QString vendorId_;
    QString otherVendorId_;
    QString otherEntryId_;
};

ZZ_TEST_GUILESS_MAIN(vendor_routes_test, VendorRoutesTest)
#include "vendor_routes_test.moc"
