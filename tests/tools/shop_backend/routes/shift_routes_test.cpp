// The till's shifts on the backend: opening one per terminal, cash in and out of the
// drawer under the caller's policy, closing under a Z number of the shop, and the cash
// the drawer should hold; driven over loopback with the bodies the till sends.

#include "json_qtest.h"
#include "till_fixture.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// A sale body for shift "s-1" as the till might send it, or one forged from it, with what
// it brings into the drawer when the backend takes it. Money in minor units.
struct RandomSale {
    Json body;
    // Decides whose token sends the sale, and with it how large a discount may be.
    bool byStaff = false;
    // Whether the backend has to take the sale (201) or refuse it (422).
    bool valid = true;
    // Not reset by forge(), so it only counts while valid is true.
    std::int64_t cash = 0;

    // Builds a consistent sale in whole minor units, divides by 100 only when writing the body,
    // and forges about one in three at the end. Working in integers keeps the expected sums exact.
    static RandomSale make(QRandomGenerator& random, const std::string& txn)
    {
        RandomSale sale;
        sale.byStaff = random.bounded(2) == 0;
        std::int64_t gross = 0;
        Json lines = Json::array();
        // One to three lines; the upper bounds of bounded() are exclusive, so quantities are one
        // to three as well.
        for (int line = random.bounded(1, 4); line > 0; --line) {
            const std::int64_t price = random.bounded(1, 200000);
            const int quantity = random.bounded(1, 4);
            lines.push_back({{"product", "Item"}, {"amount", price / 100.0}, {"quantity", quantity}});
            // The gross is the sum of price times quantity: 2.50 three times adds 750.
            gross += price * quantity;
        }
        // Within a staff member's 10 %, any for the owner.
        const std::int64_t discount = random.bounded(static_cast<int>(sale.byStaff ? gross / 10 : gross) + 1);
        // No tax on half of the sales, otherwise 0.01 to 99.99.
        const std::int64_t tax = random.bounded(2) == 0 ? 0 : random.bounded(1, 10000);
        // The equation that the backend checks: a gross of 100.00 less 10.00 discount plus 5.00
        // tax makes 95.00. Some forged bodies break just this.
        const std::int64_t amount = gross - discount + tax;
        sale.body = {{"user_id", "shop-a"}, {"type", "product"}, {"client_txn_id", txn}, {"shift_uuid", "s-1"},
            {"products", lines}, {"gross_amount", gross / 100.0}, {"discount", discount / 100.0},
            {"tax_amount", tax / 100.0}, {"amount", amount / 100.0}};
        const int paid = random.bounded(3);
        if (paid == 0) {
            sale.body["payment_method"] = "Cash";
            sale.cash = amount;
        } else if (paid == 1) {
            sale.body["payment_method"] = "Card";
        } else {
            // bounded() takes an int, so the amount is capped one below the largest int to leave
            // room for the + 1. That + 1 allows the cash part to be the whole amount.
            sale.cash = random.bounded(static_cast<int>(std::min<std::int64_t>(amount, INT32_MAX - 1)) + 1);
            sale.body["payments"] = Json::array({{{"tender", "cash"}, {"amount", sale.cash / 100.0}},
                {{"tender", "card"}, {"amount", (amount - sale.cash) / 100.0}}});
        }
        // Must come last, since forging alters fields that have to be complete by then.
        if (random.bounded(3) == 0)
            sale.forge(random);
        return sale;
    }

private:
    // Spoils one thing in an otherwise sound body, so that each refusal has a single cause to look
    // for. Payments set here are added to a body that may also name a payment method.
    void forge(QRandomGenerator& random)
    {
        valid = false;
        const Json amount = body["amount"];
        switch (random.bounded(8)) {
        // A negative cash tender, which would take money out of the drawer by way of a sale.
        case 0:
            body["payments"]
                = Json::array({{{"tender", "cash"}, {"amount", -5000}}, {{"tender", "card"}, {"amount", amount}}});
            break;
        // A tender that exceeds the amount by a single minor unit.
        case 1:
            body["payments"] = Json::array({{{"tender", "cash"}, {"amount", amount.get<double>() + 0.01}}});
            break;
        // Inside a payments list the tender has to be in lower case, although payment_method is
        // taken in any letter case.
        case 2:
            body["payments"] = Json::array({{{"tender", "Cash"}, {"amount", amount}}});
            break;
        // Without Json::array() the braces make one object, so payments is not a list here.
        case 3:
            body["payments"] = {{"tender", "cash"}, {"amount", amount}};
            break;
        // An amount given as text that is not a number.
        case 4:
            body["payments"] = Json::array({{{"tender", "cash"}, {"amount", "NaN"}}});
            break;
        // A gross a hundred times too large no longer agrees with the lines or with the amount.
        case 5:
            body["gross_amount"] = body["gross_amount"].get<double>() * 100;
            break;
        // Always below zero, even when there was no discount: 5 becomes -6 and 0 becomes -1.
        case 6:
            body["discount"] = -body["discount"].get<double>() - 1;
            break;
        // An amount one minor unit short of gross less discount plus tax.
        default:
            body["amount"] = amount.get<double>() - 0.01;
            break;
        }
    }
};

} // namespace

class ShiftRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { till_ = std::make_unique<TillFixture>(); }
    // Each test and each data row begins with a prepared till. The tests count on that: they
    // expect no open shift, and shift and Z numbers that begin at 1.
    void init() { till_->prepare(); }
    void cleanupTestCase() { till_.reset(); }

    void shouldRefuseAShopOrTerminalNotTheCallers_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Json>("payload");
        QTest::addColumn<int>("expectedStatus");

        // Adds the three rows that every writing route shares. The callback builds the route's own
        // body for a given shop and terminal; till-9 belongs to shop-b, and an empty terminal
        // stands for a missing one.
        const auto rows = [](const char* name, const QByteArray& method, const QString& path, auto payloadFor) {
            QTest::addRow("%s, another shop", name) << method << path << payloadFor("shop-b", "till-1") << 403;
            QTest::addRow("%s, another shop's terminal", name)
                << method << path << payloadFor("shop-a", "till-9") << 403;
            QTest::addRow("%s, no terminal", name) << method << path << payloadFor("shop-a", "") << 400;
        };
        rows("open", "POST", "/api/pos/shifts/open",
            [](const char* shop, const char* terminal) { return TillFixture::openBody(shop, "s-9", terminal); });
        rows("cash movement", "POST", "/api/pos/shifts/cash-movement", [](const char* shop, const char* terminal) {
            return TillFixture::movementBody(shop, "m-9", "s-1", "pay_in", 5, terminal);
        });
        rows("close", "POST", "/api/pos/shifts/close",
            [](const char* shop, const char* terminal) { return TillFixture::closeBody(shop, "s-1", terminal, 1, 0); });
        // The label route has the terminal in its path, so there is no row for a missing terminal.
        QTest::addRow("label, another shop")
            << QByteArray("PUT") << QStringLiteral("/api/pos/terminals/till-1")
            << Json({{"user_id", "shop-b"}, {"label", "Front"}}) << 403;
        QTest::addRow("label, another shop's terminal")
            << QByteArray("PUT") << QStringLiteral("/api/pos/terminals/till-9")
            << Json({{"user_id", "shop-a"}, {"label", "Front"}}) << 403;
        // The reading routes take shop and terminal from the query, hence the null payload.
        for (const char* path : {"/api/pos/shifts/current", "/api/pos/bootstrap"}) {
            const QString read = QString::fromLatin1(path);
            QTest::addRow("%s, another shop", path)
                << QByteArray("GET") << read + "?user_id=shop-b&terminal_id=till-1" << Json() << 403;
            QTest::addRow("%s, another shop's terminal", path)
                << QByteArray("GET") << read + "?user_id=shop-a&terminal_id=till-9" << Json() << 403;
            QTest::addRow("%s, no terminal", path) << QByteArray("GET") << read + "?user_id=shop-a" << Json() << 400;
        }
    }

    void shouldRefuseAShopOrTerminalNotTheCallers()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(Json, payload);
        QFETCH(int, expectedStatus);
        // A real open shift is needed as a target, so that a refused close or movement would have
        // something to damage.
        QCOMPARE(till_->openShift("s-1").status, 200);

        const HttpReply reply = till_->shops.call(method, path, payload);

        QCOMPARE(reply.status, expectedStatus);
        QCOMPARE(reply.json()["success"], Json(false));
        // The shift is still open and no cash was brought in, so the refused request left nothing
        // behind.
        const Json current = till_->currentShift();
        QCOMPARE(current["shift"]["shift_uuid"], Json("s-1"));
        QCOMPARE(current["summary"]["cash_movements"]["pay_in"], Json(0.0));
    }

    void shouldAnswerTheTerminalsOpenShift_whenAnotherIsOpened()
    {
        // Three opens on one terminal: a new shift, the same one sent again, and a different one
        // while the first is still open.
        const Json first = till_->openShift("s-1").json();
        const Json again = till_->openShift("s-1").json();
        const Json second = till_->openShift("s-2").json();

        QCOMPARE(first["shift"]["shift_uuid"], Json("s-1"));
        QCOMPARE(first["shift"]["status"], Json("open"));
        QCOMPARE(first["shift"]["opening_balance"], Json(100.0));
        // Repeating an open is not a conflict; it is answered with the same shift. Only a
        // different shift_uuid gets the "already_open" mark, and the shift returned is then the
        // one that stands.
        QVERIFY(!first.contains("conflict"));
        QVERIFY(!again.contains("conflict"));
        QCOMPARE(again["shift"], first["shift"]);
        QCOMPARE(second["conflict"], Json("already_open"));
        QCOMPARE(second["shift"], first["shift"]);
    }

    void shouldNumberShiftsPerShop()
    {
        const Json first = till_->openShift("s-1").json();
        // A second terminal of the same shop draws from the same sequence, so its first shift is
        // number 2.
        const Json otherTerminal = 
            till_->shops.call("POST", "/api/pos/shifts/open", TillFixture::openBody("shop-a", "s-2", "till-2")).json();
        // The uuid "s-1" is used in both shops on purpose: it identifies a shift only within its
        // shop.
        const Json otherShop = till_->shops.callAs(till_->shops.otherToken, "POST", "/api/pos/shifts/open",
            TillFixture::openBody("shop-b", "s-1", "till-9")).json();

        QCOMPARE(first["shift"]["shift_number"], Json(1));
        QCOMPARE(otherTerminal["shift"]["shift_number"], Json(2));
        QCOMPARE(otherShop["shift"]["shift_number"], Json(1));
        QCOMPARE(otherShop["shift"]["user_id"], Json("shop-b"));
    }

    void shouldNumberZReportsPerShop_andGiveAUsedNumberTheNextFree()
    {
        QCOMPARE(till_->openShift("s-1").status, 200);
        const Json first
            = till_->closeShift("s-1", 1, 100).json();
        QCOMPARE(till_->openShift("s-2").status, 200);
        // The till asks for number 1 again, although its first close has used it up.
        const Json reused
            = till_->closeShift("s-2", 1, 100).json();
        QCOMPARE(till_->shops.callAs(till_->shops.otherToken, "POST", "/api/pos/shifts/open",
                     TillFixture::openBody("shop-b", "s-1", "till-9"))
                     .status,
            200);
        // Shop-b has its own sequence, so the same number 1 is free there and is granted
        // unchanged.
        const Json otherShop = till_->shops.callAs(till_->shops.otherToken, "POST", "/api/pos/shifts/close",
            TillFixture::closeBody("shop-b", "s-1", "till-9", 1, 100)).json();

        QCOMPARE(first["z_seq"], Json(1));
        QCOMPARE(first["z_seq_reassigned"], Json(false));
        QCOMPARE(first["shift"]["status"], Json("closed"));
        // The next free number is given and marked as reassigned. It must also appear in the
        // stored snapshot, or the printed report would disagree with the shift.
        QCOMPARE(reused["z_seq"], Json(2));
        QCOMPARE(reused["z_seq_reassigned"], Json(true));
        QCOMPARE(reused["shift"]["z_seq"], Json(2));
        QCOMPARE(reused["shift"]["z_snapshot"]["header"]["z_seq"], Json(2));
        QCOMPARE(reused["shift"]["z_snapshot"]["header"]["counter"], Json("Front"));
        QCOMPARE(otherShop["z_seq"], Json(1));
        QCOMPARE(otherShop["z_seq_reassigned"], Json(false));
    }

    void shouldGoOnFromTheShopsLastZNumber()
    {
        // Puts the shop's counter at 41 without making 41 closes.
        till_->control("/__test/till/shop", {{"tenant_id", "shop-a"}, {"last_z_seq", 41}});
        QCOMPARE(till_->openShift("s-1").status, 200);

        // The hint of 41 is already used, so the close gets 41 + 1 = 42, and the bootstrap has to
        // report that number to the till.
        const Json closed
            = till_->closeShift("s-1", 41, 100).json();
        const Json bootstrap
            = till_->shops.call("GET", "/api/pos/bootstrap?user_id=shop-a&terminal_id=till-1").json();

        QCOMPARE(closed["z_seq"], Json(42));
        QCOMPARE(closed["z_seq_reassigned"], Json(true));
        QCOMPARE(bootstrap["terminal"]["last_z_seq"], Json(42));
        // Json() is null: after the close the terminal has no open shift.
        QCOMPARE(bootstrap["open_shift"], Json());
    }

    void shouldExpectTheFloatPlusTheShiftsCashSalesAndMovements()
    {
        QCOMPARE(till_->openShift("s-1").status, 200);
        // Posts a sale for shop-a and returns its id, which is empty when the answer holds none.
        const auto sale = [&](Json fields) {
            fields["user_id"] = "shop-a";
            const Json created = till_->shops.call("POST", "/api/sales", fields).json();
            return QString::fromStdString(created["data"].value("_id", std::string()));
        };
        sale({{"amount", 50}, {"payment_method", "Cash"}, {"shift_uuid", "s-1"}});
        sale({{"amount", 30}, {"payment_method", "Card"}, {"shift_uuid", "s-1"}});
        // Of a split payment only the cash tender counts: 20 of the 30.
        sale({{"amount", 30}, {"shift_uuid", "s-1"},
            {"payments", {{{"tender", "cash"}, {"amount", 20}}, {{"tender", "card"}, {"amount", 10}}}}});
        // An expense without a payment method is taken as cash and lowers cash_sales.
        sale({{"amount", 15}, {"type", "expense"}, {"shift_uuid", "s-1"}});
        // Stamped with another shift, so its 999 must not show in this one.
        sale({{"amount", 999}, {"payment_method", "Cash"}, {"shift_uuid", "s-other"}});
        // Deleted while the shift is open, so its 40 has to drop out again.
        const QString deleted = sale({{"amount", 40}, {"payment_method", "Cash"}, {"shift_uuid", "s-1"}});
        QCOMPARE(till_->shops.call("DELETE", "/api/sales/" + deleted).status, 200);
        // The kind doubles as the movement's id, which works because each kind occurs once.
        for (const auto& [kind, amount] : {std::pair {"pay_in", 10.0}, std::pair {"pay_out", 5.0},
                 std::pair {"petty_expense", 2.5}, std::pair {"safe_drop", 20.0}, std::pair {"owner_draw", 1.0}}) {
            const HttpReply moved = till_->shops.call("POST", "/api/pos/shifts/cash-movement",
                TillFixture::movementBody("shop-a", kind, "s-1", kind, amount));
            QCOMPARE(moved.status, 200);
        }

        const Json current = till_->currentShift();
        const Json closed
            = till_->closeShift("s-1", 1, 136.5).json();

        QCOMPARE(current["active"], Json(true));
        QCOMPARE(current["shift"]["shift_uuid"], Json("s-1"));
        // 100 + 50 + 20 - 15 (the expense) + 10 - 5 - 2.5 - 20 - 1
        QCOMPARE(current["summary"]["cash_sales"], Json(55.0));
        // Sales and movements are kept apart: cash_sales is 50 + 20 - 15 = 55, and the movements
        // add another -18.5 to the float of 100.
        QCOMPARE(current["summary"]["expected_cash"], Json(136.5));
        // Balanced because the close counted exactly the expected 136.5.
        QCOMPARE(closed["recon_status"], Json("balanced"));
        QCOMPARE(closed["shift"]["expected_cash"], Json(136.5));
    }

    // One sale reads alike in the shift's cash, the register's figures and the month's
    // totals: its tender in any letter case, the cash part of a split payment, and no
    // amount that a report would round its own way.
    void shouldReadASaleAlikeInEveryReport()
    {
        QCOMPARE(till_->openShift("s-1").status, 200);
        // The day is taken in UTC, and the sales carry it both as their date and as their business
        // day, so that they fall into the current month's totals.
        const std::string today = QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate).toStdString();
        const auto sale = [&](Json fields) {
            fields.update({{"user_id", "shop-a"}, {"shift_uuid", "s-1"}, {"date", today + "T10:00:00.000"},
                {"business_date", today}});
            return till_->shops.call("POST", "/api/sales", fields).status;
        };
        QCOMPARE(sale({{"amount", 10}, {"payment_method", "cash"}}), 201);
        // Spaces around the tender are ignored along with its letter case.
        QCOMPARE(sale({{"amount", 20}, {"payment_method", " CASH "}}), 201);
        QCOMPARE(sale({{"amount", 30},
                     {"payments", {{{"tender", "cash"}, {"amount", 12}}, {{"tender", "card"}, {"amount", 18}}}}}),
            201);
        QCOMPARE(sale({{"amount", 5}, {"payment_method", "Card"}}), 201);
        // 1.005 is not a whole number of minor units. It is refused with 422, so that no report
        // has to round it; sent ten times, a rounding difference would add up to visible amounts.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(sale({{"amount", 1.005}, {"payment_method", "Cash"}}), 422);

        const Json stats = till_->shops.call("GET", "/api/sales/stats?user_id=shop-a&type=all&from&to").json();
        const Json totals = till_->shops.call("GET", "/api/sales/totals?user_id=shop-a").json();
        const Json shift = till_->currentShift()["summary"];

        // The cash is 10 + 20 + 12 of the split payment = 42 in all three reports.
        QCOMPARE(stats["totalRevenue"], Json(42.0));
        QCOMPARE(totals["totalCashIn"], Json(42.0));
        QCOMPARE(shift["cash_sales"], Json(42.0));
        // The amounts sold include the card: 10 + 20 + 30 + 5 = 65.
        QCOMPARE(stats["totalAmountSold"], Json(65.0));
        QCOMPARE(totals["monthlyRevenue"], Json(65.0));
    }

    // The register's cash in hand counts the petty expenses the till paid out of its drawer,
    // on the day the till paid them, as the month's expenses do.
    void shouldCountTheTillsPettyExpensesInTheRegistersCash()
    {
        QCOMPARE(till_->openShift("s-1").status, 200);
        const QDate today = QDateTime::currentDateTimeUtc().date();
        // Gives a day relative to today as text. Forty days back is outside the current month
        // whatever the month, as none has more than 31 days.
        const auto day = [&](int days) { return today.addDays(days).toString(Qt::ISODate).toStdString(); };
        QCOMPARE(till_->shops
                     .call("POST", "/api/sales",
                         {{"user_id", "shop-a"}, {"amount", 100}, {"payment_method", "Cash"},
                             {"date", day(0) + "T10:00:00.000"}, {"shift_uuid", "s-1"}})
                     .status,
            201);
        for (const auto& [id, when] : {std::pair {"m-today", day(0)}, std::pair {"m-earlier", day(-40)}}) {
            Json petty = TillFixture::movementBody("shop-a", id, "s-1", "petty_expense", 15);
            // The till's own time decides the day, not the time of arrival. 11:00 at +05:00 is
            // 06:00 in UTC, so the date stays the same there.
            petty["client_created_at"] = when + "T11:00:00+05:00";
            QCOMPARE(till_->shops.call("POST", "/api/pos/shifts/cash-movement", petty).status, 200);
        }

        // Both bounds are today, so only one of the two petty expenses may be counted.
        const Json todays = till_->shops
                                .call("GET", QString::fromStdString("/api/sales/stats?user_id=shop-a&type=all&from="
                                                 + day(0) + "&to=" + day(0)))
                                .json();
        // A report on products alone has to leave the drawer's expenses out.
        const Json products
            = till_->shops.call("GET", "/api/sales/stats?user_id=shop-a&type=product&from&to").json();
        const Json month = till_->shops.call("GET", "/api/sales/totals?user_id=shop-a").json();

        QCOMPARE(todays["totalExpenses"], Json(15.0));
        // The cash sale of 100 less today's 15. Counting the earlier expense too would give 70.
        QCOMPARE(todays["netCashInHand"], Json(85.0));
        QCOMPARE(products["totalExpenses"], Json(0.0));
        // The month also holds a single expense, because the other one lies in an earlier month.
        QCOMPARE(month["storeExpenses"], Json(15.0));
    }

    // Sales of random bodies, some of them forged, and random movements: the drawer is
    // expected to hold the float and the cash of the sales the backend took, less what
    // went out, to the minor unit.
    void shouldExpectTheFloatPlusEveryValidCashTenderLessTheCashOut()
    {
        // The seed is new on each run and is printed with a failure, so that the same sales can be
        // made again.
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        const QByteArray where = "seed " + QByteArray::number(seed);
        QCOMPARE(till_->openShift("s-1").status, 200);
        // The opening float of 100.00 in minor units.
        std::int64_t expected = 10000;
        for (int sale = 0; sale < 60; ++sale) {
            const RandomSale made = RandomSale::make(random, "t-" + std::to_string(sale));
            const QString& token = made.byStaff ? till_->samToken : till_->shops.ownToken;
            const HttpReply reply = till_->shops.callAs(token, "POST", "/api/sales", made.body);
            // Each answer is checked at once. A wrongly taken or refused sale is thus reported
            // with its body, and not just as a wrong total at the end.
            QVERIFY2(reply.status == (made.valid ? 201 : 422),
                where + ": " + QByteArray::fromStdString(made.body.dump()) + " answered " + reply.body);
            // A forged sale adds nothing, even though its cash field still holds the sum from
            // before the forging.
            expected += made.valid ? made.cash : 0;
        }
        for (int movement = 0; movement < 10; ++movement) {
            // The kinds take turns: of the ten movements four are pay-ins, three are pay-outs and
            // three are safe drops.
            const char* kind = movement % 3 == 0 ? "pay_in" : movement % 3 == 1 ? "pay_out" : "safe_drop";
            // Up to 499.99, which is far above a staff member's limit, so these are not sent with
            // sam's token.
            const std::int64_t amount = random.bounded(1, 50000);
            const HttpReply moved = till_->shops.call("POST", "/api/pos/shifts/cash-movement",
                TillFixture::movementBody(
                    "shop-a", ("m-" + std::to_string(movement)).c_str(), "s-1", kind, amount / 100.0));
            QVERIFY2(moved.status == 200, where + ": " + moved.body);
            // Compared through a string_view, since comparing two char pointers would compare
            // addresses.
            expected += std::string_view(kind) == "pay_in" ? amount : -amount;
        }

        const Json summary = till_->currentShift()["summary"];

        // Compared in minor units after rounding, so that the binary form of the decimal does not
        // matter.
        QVERIFY2(std::llround(summary["expected_cash"].get<double>() * 100) == expected,
            where + ": " + QByteArray::fromStdString(summary.dump()) + " against " + QByteArray::number(expected));
    }

    // A repair job's advance is cash in the drawer, as the till counts it: taken in the
    // shift the job was stamped with, by its tender, and kept there whatever later changes
    // the job.
    void shouldCountARepairAdvanceInTheShiftItWasTakenIn()
    {
        QCOMPARE(till_->openShift("s-1").status, 200);
        // Names no payment method, and the advance then counts as cash.
        const Json job {{"user_id", "shop-a"}, {"name", "Omar Farouk"}, {"total_amount", "500"},
            {"advance_amount", "300"}, {"shift_uuid", "s-1"}};
        const HttpReply taken = till_->shops.call("POST", "/api/repairing", job);
        QCOMPARE(taken.status, 201);
        // Two jobs that must not count: one paid by card, and one without a shift.
        Json byCard = job;
        byCard["payment_method"] = "Card";
        Json noShift = job;
        noShift.erase("shift_uuid");
        for (const Json& other : {byCard, noShift})
            QCOMPARE(till_->shops.call("POST", "/api/repairing", other).status, 201);
        const QString path = "/api/repairing/" + QString::fromStdString(taken.json()["id"].get<std::string>());
        // Raises the advance and names another shift. The 300 taken in "s-1" must neither change
        // nor move, or the drawer would no longer match what was put into it.
        QCOMPARE(till_->shops
                     .call("PUT", path, {{"user_id", "shop-a"}, {"advance_amount", "450"}, {"shift_uuid", "s-2"}})
                     .status,
            200);

        const Json current = till_->currentShift();
        const Json closed = till_->closeShift("s-1", 1, 400).json();

        // The float of 100 plus the one cash advance of 300.
        QCOMPARE(current["summary"]["expected_cash"], Json(400.0));
        QCOMPARE(closed["shift"]["expected_cash"], Json(400.0));
        QCOMPARE(closed["recon_status"], Json("balanced"));
    }

    // A sale and a cash movement made during the shift that reach the backend after its
    // close (the till sent them from its outbox) are booked into the closed shift, once
    // each: its expected cash and variance count them. A movement the till wrote after the
    // close is refused.
    void shouldBookTheLateWritesOfAClosedShiftIntoIt()
    {
        QCOMPARE(till_->openShift("s-1").status, 200);
        Json close = TillFixture::closeBody("shop-a", "s-1", "till-1", 1, 130);
        // The close is the terminal's fourth write. What the till numbered below 4 was made during
        // the shift, whenever it arrives.
        close["terminal_seq"] = 4;
        const Json early = till_->shops.call("POST", "/api/pos/shifts/close", close).json();
        // Number 2 is below the close's 4, so the sale belongs to the closed shift.
        const Json sale {{"user_id", "shop-a"}, {"amount", 50}, {"payment_method", "Cash"}, {"shift_uuid", "s-1"},
            {"client_txn_id", "t-1"}, {"terminal_seq", 2}};
        Json payOut = TillFixture::movementBody("shop-a", "m-1", "s-1", "pay_out", 20);
        payOut["terminal_seq"] = 3;
        Json afterClose = TillFixture::movementBody("shop-a", "m-2", "s-1", "pay_out", 5);
        // Number 5 comes after the close, which is what gets this movement refused.
        afterClose["terminal_seq"] = 5;
        // Both writes are sent twice with the same ids. The repeat is answered like the first
        // send, but the figures below hold each of them once.
        for (int sent = 0; sent < 2; ++sent) {
            QCOMPARE(till_->shops.call("POST", "/api/sales", sale).status, 201);
            QCOMPARE(till_->shops.call("POST", "/api/pos/shifts/cash-movement", payOut).status, 200);
        }

        // Sent after the late writes were booked, so the refusal is due to its number and not to
        // the shift merely being closed.
        const HttpReply refused = till_->shops.call("POST", "/api/pos/shifts/cash-movement", afterClose);
        const Json row = till_->shops.call("GET", "/api/shifts?user_id=shop-a").json()["data"][0];
        const QString day = "range=custom&from=2026-12-01";
        const Json audited = till_->shops.call("GET", "/api/pos/audit/shift-history?" + day).json()["data"][0];
        const Json kpis = till_->shops.call("GET", "/api/pos/audit/staff-summary?" + day).json()["kpis"];

        // At the close the backend knew only the float: 130 counted less 100 expected leaves 30
        // over.
        QCOMPARE(early["shift"]["variance"], Json(30.0));
        QCOMPARE(refused.status, 409);
        QCOMPARE(refused.json()["code"], Json("SHIFT_CLOSED"));
        // 100 + 50 - 20 = 130, which equals the count, so the variance goes from 30 to 0.
        QCOMPARE(row["net_cash"], Json(130.0));
        QCOMPARE(row["total_sales"], Json(50.0));
        QCOMPARE(row["total_expenses"], Json(20.0));
        // The audit views must follow the late writes as well, not keep the figures from the
        // moment of the close.
        QCOMPARE(audited["expected_cash"], Json(130.0));
        QCOMPARE(audited["variance"], Json(0.0));
        QCOMPARE(audited["recon_status"], Json("balanced"));
        QCOMPARE(kpis["cash_discrepancy_net"], Json(0.0));
    }

    // A closed shift's figures are what was done during it: a sale voided after the close
    // stays in them (its void is in the shop's void history), while one voided during the
    // shift leaves them, as it leaves the till's.
    void shouldKeepAClosedShiftsFiguresWhenASaleIsVoidedLater()
    {
        QCOMPARE(till_->openShift("s-1").status, 200);
        // Makes a cash sale in "s-1" and returns its path, ready for voiding.
        const auto sale = [&](double amount) {
            const Json made = till_->shops
                                  .call("POST", "/api/sales",
                                      {{"user_id", "shop-a"}, {"amount", amount}, {"payment_method", "Cash"},
                                          {"shift_uuid", "s-1"}})
                                  .json();
            return "/api/sales/" + QString::fromStdString(made["id"].get<std::string>());
        };
        const QString kept = sale(50);
        // Voided while the shift is open, so its 30 leaves the figures and the close expects 100 +
        // 50 = 150.
        QCOMPARE(till_->shops.call("DELETE", sale(30) + "?reason_code=wrong_item").status, 200);
        const Json closed = till_->closeShift("s-1", 1, 150).json();
        // Voided after the close, so the closed shift has to keep this 50.
        QCOMPARE(till_->shops.call("DELETE", kept + "?reason_code=customer_cancelled").status, 200);

        const Json row = till_->shops.call("GET", "/api/shifts?user_id=shop-a").json()["data"][0];
        const Json voids = till_->shops.call("GET", "/api/pos/audit/void-history?range=today").json()["data"];

        QCOMPARE(closed["recon_status"], Json("balanced"));
        QCOMPARE(row["total_sales"], Json(50.0));
        QCOMPARE(row["net_cash"], Json(150.0));
        QCOMPARE(row["variance"], Json(0.0));
        // Both voids are in the history, whether made during the shift or after it. The latest
        // comes first, which is why the first entry is the sale of 50.
        QCOMPARE(voids.size(), std::size_t(2));
        QCOMPARE(voids[0]["event_type"], Json("SALE_VOIDED"));
        QCOMPARE(voids[0]["original_total"], Json(50.0));
    }

    // What the drawer should hold stays hidden from a staff member who closes blind while
    // the shift is open, in the current shift and in the shift list alike.
    void shouldKeepTheExpectedCashFromAStaffMemberWhoClosesBlind_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<Json>("policy");
        QTest::addColumn<Json>("settings");
        QTest::addColumn<bool>("sees");

        // With nothing set in the policy or in the shop, a staff member closes blind.
        QTest::newRow("staff, blind by default") << "sam" << Json::object() << Json::object() << false;
        // A null in the member's policy hands the decision to the shop's default, true in this row
        // and false in the next.
        QTest::newRow("staff, blind by the shop's default")
            << "sam" << Json {{"blind_close", nullptr}} << Json {{"blind_close_default", true}} << false;
        QTest::newRow("staff, not blind by the shop's default")
            << "sam" << Json {{"blind_close", nullptr}} << Json {{"blind_close_default", false}} << true;
        // The member's own 0 settles the matter without any shop default.
        QTest::newRow("staff who count with the figures shown")
            << "sam" << Json {{"blind_close", 0}} << Json::object() << true;
        // Being allowed to approve for others does not lift the blind close.
        QTest::newRow("an approver who closes blind") << "erin" << Json::object() << Json::object() << false;
        QTest::newRow("the owner") << "alice" << Json::object() << Json::object() << true;
    }
    void shouldKeepTheExpectedCashFromAStaffMemberWhoClosesBlind()
    {
        QFETCH(QString, caller);
        QFETCH(Json, policy);
        QFETCH(Json, settings);
        QFETCH(bool, sees);
        // Alice is the owner and has no staff policy to set.
        if (caller != "alice") {
            till_->control("/__test/till/staff",
                {{"tenant_id", "shop-a"}, {"user_id", caller.toStdString()}, {"policy", policy}});
        }
        till_->control("/__test/till/shop", {{"tenant_id", "shop-a"}, {"settings", settings}});
        QCOMPARE(till_->openShift("s-1").status, 200);

        const Json current = till_->shops
                                 .callAs(tokenOf(caller), "GET",
                                     "/api/pos/shifts/current?user_id=shop-a&terminal_id=till-1")
                                 .json();
        const Json listed = till_->shops.callAs(tokenOf(caller), "GET", "/api/shifts?user_id=shop-a").json();

        QCOMPARE(current["active"], Json(true));
        // Hidden means that the summary is not an object, so the figures do not reach the client
        // at all.
        QCOMPARE(current["summary"].is_object(), sees);
        // The shift list would otherwise give the same figure away by another route.
        QCOMPARE(listed["data"][0]["net_cash"].is_number(), sees);
        // The opening balance is no secret: it is shown to every caller in the rows.
        QCOMPARE(listed["data"][0]["opening_balance"], Json(100.0));
    }

    // The till's Z number is a hint: the shop numbers its closes one after the other, and
    // a number an earlier version took from a till no longer counts.
    void shouldNumberZReportsItselfWhateverTheTillAsks()
    {
        // Sets the largest 64-bit number as the last one used. The shop must neither count on from
        // it, which would overflow, nor stay stuck there.
        till_->control("/__test/till/shop", {{"tenant_id", "shop-a"}, {"last_z_seq", INT64_MAX}});
        QList<Json> closes;
        // Two hints far too high, then one that happens to be the number due: the third close
        // really is number 3.
        for (const std::int64_t hint : {INT64_MAX, std::int64_t {1000000}, std::int64_t {3}}) {
            // Named after the closes made so far: "s-0", "s-1" and "s-2".
            const std::string uuid = "s-" + std::to_string(closes.size());
            QCOMPARE(till_->openShift(uuid.c_str()).status, 200);
            closes.append(till_->closeShift(uuid.c_str(), hint, 100).json());
        }
        const Json bootstrap = till_->shops.call("GET", "/api/pos/bootstrap?user_id=shop-a&terminal_id=till-1").json();

        // The first close gets 1, so the stored number was disregarded. A hint is replaced and
        // marked as reassigned unless it equals the shop's next number.
        QCOMPARE(closes[0]["z_seq"], Json(1));
        QCOMPARE(closes[0]["z_seq_reassigned"], Json(true));
        QCOMPARE(closes[1]["z_seq"], Json(2));
        QCOMPARE(closes[1]["z_seq_reassigned"], Json(true));
        QCOMPARE(closes[2]["z_seq"], Json(3));
        // Here hint and next number are both 3, so nothing was reassigned.
        QCOMPARE(closes[2]["z_seq_reassigned"], Json(false));
        QCOMPARE(closes[2]["shift"]["z_snapshot"]["header"]["z_seq"], Json(3));
        // The till is told the shop's real last number, neither the stored one nor a hint.
        QCOMPARE(bootstrap["terminal"]["last_z_seq"], Json(3));
    }

    // A close sent again is answered as it was; another close of the same shift is refused
    // with the close that stands, and changes nothing.
    void shouldAnswerTheSameCloseAgain_andRefuseAnother()
    {
        QCOMPARE(till_->openShift("s-1").status, 200);
        // Counts 90 where 100 is expected, which makes this close easy to tell from the other one.
        const HttpReply first = till_->closeShift("s-1", 1, 90);

        // The same body again, as after an answer that got lost: the whole answer has to be equal,
        // with no new Z number.
        const HttpReply again = till_->closeShift("s-1", 1, 90);
        // Only the counted cash differs. That makes it another close, which must not overwrite the
        // first count.
        const HttpReply other = till_->closeShift("s-1", 1, 120);

        QCOMPARE(again.status, 200);
        QCOMPARE(again.json(), first.json());
        QCOMPARE(other.status, 409);
        QCOMPARE(other.json()["code"], Json("SHIFT_ALREADY_CLOSED"));
        // The refusal carries the shift as it was first closed, so that the till can take over
        // what stands.
        QCOMPARE(other.json()["shift"], first.json()["shift"]);
        QCOMPARE(first.json()["shift"]["counted_cash"], Json(90.0));
    }

    // A staff member opens and closes in their own name, whoever the body names; the owner
    // may record the person at the till.
    void shouldOpenAndCloseInTheStaffMembersOwnName()
    {
        Json open = TillFixture::openBody("shop-a", "s-1", "till-1");
        // Names erin although sam's token sends the request; the close below does the same.
        open.update({{"opened_by_id", "erin"}, {"opened_by_name", "Erin"}});
        Json close = TillFixture::closeBody("shop-a", "s-1", "till-1", 1, 100);
        close.update({{"closed_by_id", "erin"}, {"closed_by_name", "Erin"}});
        QCOMPARE(till_->shops.callAs(till_->samToken, "POST", "/api/pos/shifts/open", open).status, 200);
        const Json closed = till_->shops.callAs(till_->samToken, "POST", "/api/pos/shifts/close", close).json();
        // The same body under a new uuid, this time sent by the owner. The terminal is free again,
        // since "s-1" is closed.
        open["shift_uuid"] = "s-2";
        const Json byOwner = till_->shops.call("POST", "/api/pos/shifts/open", open).json();

        // Both the id and the name come from the signed-in account; the body's "erin" and "Erin"
        // are dropped.
        QCOMPARE(closed["shift"]["opened_by_id"], Json("sam"));
        QCOMPARE(closed["shift"]["opened_by"], Json("sam"));
        QCOMPARE(closed["shift"]["closed_by_id"], Json("sam"));
        QCOMPARE(closed["shift"]["closed_by"], Json("sam"));
        // From the owner the named person is accepted as given.
        QCOMPARE(byOwner["shift"]["opened_by_id"], Json("erin"));
    }

    void shouldAnswerNoShift_whenTheTerminalHasNoneOpen()
    {
        QCOMPARE(till_->openShift("s-1").status, 200);

        // Till-1 has an open shift, and it must not be shown for till-2. The query names no shop
        // here.
        const Json other = till_->shops.call("GET", "/api/pos/shifts/current?terminal_id=till-2").json();

        QCOMPARE(other["active"], Json(false));
        QCOMPARE(other["shift"], Json());
    }

    void shouldRefuseACashMovementItCannotTake_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<Json>("payload");
        QTest::addColumn<int>("expectedStatus");
        QTest::addColumn<QString>("expectedCode");

        // Fixes the id and the shift, so that a row differs only in kind and amount.
        const auto movement = [](const char* kind, double amount) {
            return TillFixture::movementBody("shop-a", "m-1", "s-1", kind, amount);
        };
        QTest::newRow("unknown kind") << "alice" << movement("refund", 5) << 400 << "BAD_REQUEST";
        QTest::newRow("no amount") << "alice" << movement("pay_in", 0) << 400 << "BAD_REQUEST";
        // 0.004 is above zero but rounds to no minor unit at all, so it is refused like a zero
        // amount.
        QTest::newRow("below a minor unit") << "alice" << movement("pay_in", 0.004) << 400 << "BAD_REQUEST";
        // A negative pay-out would in effect bring cash in, so the sign is not accepted in the
        // amount.
        QTest::newRow("negative amount") << "alice" << movement("pay_out", -5) << 400 << "BAD_REQUEST";
        QTest::newRow("unknown shift") << "alice"
                                       << TillFixture::movementBody("shop-a", "m-1", "s-x", "pay_in", 5) << 404
                                       << "SHIFT_NOT_FOUND";
        // The amount of 1 is well within the limit, so it can only be the kind that is refused.
        // Erin's right to approve does not help her either.
        QTest::newRow("owner draw by staff") << "sam" << movement("owner_draw", 1) << 422 << "OWNER_ONLY";
        QTest::newRow("owner draw by an approver") << "erin" << movement("owner_draw", 1) << 422 << "OWNER_ONLY";
        // One minor unit above the 20 that sam may take out without consent.
        QTest::newRow("staff above their limit") << "sam" << movement("pay_out", 20.01) << 422
                                                 << "CASH_OUT_ABOVE_LIMIT";
        QTest::newRow("staff safe drop above their limit") << "sam" << movement("safe_drop", 25) << 422
                                                           << "CASH_OUT_ABOVE_LIMIT";
        // 25 is above sam's limit, so the approval would be needed; an id that the shop does not
        // know gets its own code.
        QTest::newRow("an approval the shop never gave")
            << "sam" << [&] {
                   Json body = movement("pay_out", 25);
                   body["approval_id"] = "apr-unknown";
                   return body;
               }() << 422
            << "APPROVAL_NOT_FOUND";
    }

    void shouldRefuseACashMovementItCannotTake()
    {
        QFETCH(QString, caller);
        QFETCH(Json, payload);
        QFETCH(int, expectedStatus);
        QFETCH(QString, expectedCode);
        QCOMPARE(till_->openShift("s-1").status, 200);

        const HttpReply reply
            = till_->shops.callAs(tokenOf(caller), "POST", "/api/pos/shifts/cash-movement", payload);

        QCOMPARE(reply.status, expectedStatus);
        // An answer without a code is read as an empty text and fails the comparison.
        QCOMPARE(QString::fromStdString(reply.json().value("code", std::string())), expectedCode);
        const Json current = till_->currentShift();
        // Only the float is expected, so the refused movement was not booked.
        QCOMPARE(current["summary"]["expected_cash"], Json(100.0));
    }

    // The till holds an admin to the owner's rules, and so does the backend: no cash-out
    // or discount limit, and the owner's draw.
    void shouldHoldAnAdminToTheOwnersRules_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Json>("payload");
        QTest::addColumn<int>("expectedStatus");

        QTest::newRow("owner draw") << "/api/pos/shifts/cash-movement"
                                    << TillFixture::movementBody("shop-a", "m-1", "s-1", "owner_draw", 30) << 200;
        // The same kind is refused to a staff member above 20.
        QTest::newRow("a pay-out above any staff limit")
            << "/api/pos/shifts/cash-movement" << TillFixture::movementBody("shop-a", "m-1", "s-1", "pay_out", 2500)
            << 200;
        // 50 off a gross of 100 is half the price, while a staff member may give 10 %.
        QTest::newRow("half off without an approval")
            << "/api/sales"
            << Json {{"user_id", "shop-a"}, {"gross_amount", 100}, {"discount", 50}, {"amount", 50},
                   {"payment_method", "Cash"}, {"shift_uuid", "s-1"}}
            << 201;
    }
    void shouldHoldAnAdminToTheOwnersRules()
    {
        QFETCH(QString, path);
        QFETCH(Json, payload);
        QFETCH(int, expectedStatus);
        QCOMPARE(till_->openShift("s-1").status, 200);
        // An account made for this row alone, in the shop that owns till-1.
        const QString adminToken = till_->shops.backend.createToken("adam", "shop-a", "admin");

        const HttpReply reply = till_->shops.callAs(adminToken, "POST", path, payload);

        // The body of the answer goes into the failure message, since the status alone would not
        // name the rule that refused the request.
        QVERIFY2(reply.status == expectedStatus, reply.body.constData());
    }

    void shouldLetStaffTakeOutUpToTheirLimit_andBringInAnyAmount()
    {
        // Sets erin's limit to 0, which means no cash out at all and not an absent limit.
        till_->control("/__test/till/staff",
            {{"tenant_id", "shop-a"}, {"user_id", "erin"}, {"policy", {{"can_cash_out", 0}}}});
        QCOMPARE(till_->openShift("s-1").status, 200);
        const auto move = [&](const QString& token, const char* id, const char* kind, double amount) {
            return till_->shops
                .callAs(token, "POST", "/api/pos/shifts/cash-movement",
                    TillFixture::movementBody("shop-a", id, "s-1", kind, amount))
                .status;
        };

        // Exactly the limit is still allowed; 20.01 is not.
        QCOMPARE(move(till_->samToken, "m-1", "pay_out", 20), 200);
        // Far above sam's limit, but the limit applies only to cash going out.
        QCOMPARE(move(till_->samToken, "m-2", "pay_in", 5000), 200);
        // Even 1 is above a limit of 0, although sam could have taken it.
        QCOMPARE(move(till_->erinToken, "m-3", "pay_out", 1), 422);
        QCOMPARE(move(till_->shops.ownToken, "m-4", "owner_draw", 3000), 200);
        const Json current = till_->currentShift();
        // The three accepted movements make 2080; erin's refused one is missing from the sum.
        QCOMPARE(current["summary"]["expected_cash"], Json(100.0 - 20 + 5000 - 3000));
    }

    void shouldListTheShopsShiftsPageByPage()
    {
        // Each shift is closed before the next is opened, since they share one terminal.
        for (const char* uuid : {"s-1", "s-2", "s-3"}) {
            QCOMPARE(till_->openShift(uuid).status, 200);
            QCOMPARE(till_->closeShift(uuid, 1, 90).status, 200);
        }

        const Json first = till_->shops.call("GET", "/api/shifts?user_id=shop-a&page=1&limit=2").json();
        const Json second = till_->shops.call("GET", "/api/shifts?user_id=shop-a&page=2&limit=2").json();
        const Json otherShop = till_->shops.callAs(till_->shops.otherToken, "GET", "/api/shifts").json();

        // Three shifts at two per page: the first page is full and the second holds the remaining
        // one.
        QCOMPARE(first["data"].size(), 2u);
        // The newest shift is listed first.
        QCOMPARE(first["data"][0]["shift_uuid"], Json("s-3"));
        // net_cash is the expected cash of 100, not the 90 that was counted at the close.
        QCOMPARE(first["data"][0]["net_cash"], Json(100.0));
        QCOMPARE(first["hasMore"], Json(true));
        QCOMPARE(first["pageInfo"]["total"], Json(3));
        QCOMPARE(second["data"].size(), 1u);
        QCOMPARE(second["hasMore"], Json(false));
        // The other shop gets an empty list and none of these three shifts.
        QCOMPARE(otherShop["data"], Json::array());
    }

    void shouldListAShiftsFiguresFoldedWithTheTillsSignsAndItsTimesInUtcWithoutAZone()
    {
        QCOMPARE(till_->openShift("s-1").status, 200);
        // Each row tests one sign: a discounted cash sale, a card sale that stays out of the cash,
        // a return, an advance whose discount is not reported, and an expense. The loop takes
        // copies, because the shop and the shift are added to each.
        for (Json sale : {Json {{"amount", 50}, {"discount", 5}, {"payment_method", "Cash"}, {"txn_kind", "sale"}},
                 Json {{"amount", 30}, {"payment_method", "Card"}},
                 Json {{"amount", 8}, {"payment_method", "Cash"}, {"txn_kind", "return"}},
                 Json {{"amount", 20}, {"payment_method", "Cash"}, {"txn_kind", "advance"}, {"discount", 3}},
                 Json {{"amount", 12.5}, {"type", "expense"}}}) {
            sale["user_id"] = "shop-a";
            sale["shift_uuid"] = "s-1";
            QCOMPARE(till_->shops.call("POST", "/api/sales", sale).status, 201);
        }
        for (const auto& [kind, amount] :
            {std::pair {"pay_in", 10.0}, std::pair {"pay_out", 5.0}, std::pair {"petty_expense", 2.5}}) {
            QCOMPARE(till_->shops
                         .call("POST", "/api/pos/shifts/cash-movement",
                             TillFixture::movementBody("shop-a", kind, "s-1", kind, amount))
                         .status,
                200);
        }
        // Reads the newest row of the list, here the only shift of the shop.
        const auto listed = [&] { return till_->shops.call("GET", "/api/shifts?user_id=shop-a").json()["data"][0]; };

        // Read once while open and once after the close, because both rows have to show the same
        // cash figures.
        const Json open = listed();
        // Counts 160 where 168 is expected, so a net_cash taken from the count would be noticed.
        QCOMPARE(till_->closeShift("s-1", 1, 160).status, 200);
        const Json closed = listed();

        // The cash the sales took in before their discount: 50 + 5, a return counted as
        // the till counts it, and the advance; the plain sale's discount; 12.5 + 5 + 2.5
        // out of the drawer, 10 into it.
        QCOMPARE(open["total_sales"], Json(83.0));
        // Only the plain sale's 5 is listed; the 3 on the advance appears nowhere, and the advance
        // counts with its 20.
        QCOMPARE(open["total_discount"], Json(5.0));
        QCOMPARE(open["total_expenses"], Json(20.0));
        QCOMPARE(open["total_pay_in"], Json(10.0));
        // 100 + 50 + 8 + 20 - 12.5 + 10 - 5 - 2.5
        QCOMPARE(open["net_cash"], Json(168.0));
        QCOMPARE(open["closed_at"], Json());
        QCOMPARE(closed["net_cash"], Json(168.0));
        for (const Json& row : {open, closed}) {
            // Adds up the columns as a reader of the list would: 100 + 83 - 5 - 20 + 10 = 168. If
            // a discount were taken off twice or left out, the row would not add up.
            const double printed = row["opening_balance"].get<double>() + row["total_sales"].get<double>()
                - row["total_discount"].get<double>() - row["total_expenses"].get<double>()
                + row["total_pay_in"].get<double>();
            QCOMPARE(std::llround(printed * 100), std::llround(row["net_cash"].get<double>() * 100));
        }
        // A date and a time with a space between them, whole seconds and no "T", "Z" or offset.
        const QRegularExpression zoneless(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
        // Checked on the closed row, as closed_at is still null while the shift is open.
        for (const char* key : {"opened_at", "closed_at"}) {
            const QString time = QString::fromStdString(closed[key].get<std::string>());
            QVERIFY2(zoneless.match(time).hasMatch(), qPrintable(time));
        }
    }

private:
    // Any name other than sam and erin gets the owner's token, which is how "alice" works in the
    // data rows. A misspelt name would therefore run as the owner.
    QString tokenOf(const QString& name) const
    {
        if (name == "sam")
            return till_->samToken;
        return name == "erin" ? till_->erinToken : till_->shops.ownToken;
    }

    // One fixture for the whole class, created in initTestCase() and given up in
    // cleanupTestCase().
    std::unique_ptr<TillFixture> till_;
};

ZZ_TEST_GUILESS_MAIN(shift_routes_test, ShiftRoutesTest)
#include "shift_routes_test.moc"
