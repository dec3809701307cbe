// The owner's audit on the backend: the period a read covers, the discounts judged by the
// limit a sale was stored with and decided once, the void and edit history with its
// pages, and the shifts' cash and how their drawers were counted; driven over loopback
// with the bodies the till sends.

#include "json_qtest.h"
#include "staff_pages.h"
#include "till_fixture.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>
#include <memory>

#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kAuditRoot = QStringLiteral("/api/pos/audit/");

// A sale of the till as `actor` ("" for none) rang it up on till-1.
Json auditedSale(const char* txn, double discount, double gross, const char* actor = "sam")
{
    Json sale {{"user_id", "shop-a"}, {"name", "Amira Haddad"}, {"serial", txn}, {"type", "product"},
        {"subtotal", gross - discount}, {"discount", discount}, {"gross_amount", gross}, {"amount", gross - discount},
        {"payment_method", "Cash"}, {"client_txn_id", txn}, {"txn_kind", "sale"}, {"terminal_id", "till-1"}};
    if (*actor != '\0')
        sale.update(Json {{"actor_id", actor}, {"actor_name", actor}, {"actor_role", "staff"}});
    if (discount > 0)
        sale["discount_approval"] = "pending";
    return sale;
}

// The query with each "{n}" in it written as the day n days after `day`.
QString withDays(QString query, QDate day)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{(-?\\d+)\\}"));
    for (auto match = placeholder.match(query); match.hasMatch(); match = placeholder.match(query))
        query.replace(match.capturedStart(), match.capturedLength(),
            day.addDays(match.captured(1).toInt()).toString(Qt::ISODate));
    return query;
}

// The day `daysFromToday` after today in UTC: the shop's day at the offset 0 these tests send.
std::string utcDayFromToday(int daysFromToday)
{
    return QDateTime::currentDateTimeUtc().date().addDays(daysFromToday).toString(Qt::ISODate).toStdString();
}

} // namespace

class AuditRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        till_ = std::make_unique<TillFixture>();
        adamToken_ = till_->shops.backend.createToken("adam", "shop-a", "admin");
    }
    void init() { till_->prepare(); }
    void cleanupTestCase() { till_.reset(); }

    // A sale made now is today's when "as_of" is today, and yesterday's when the shop's
    // day is already tomorrow. The days ("{n}": n days from the sale's) are the shop's, here
    // at UTC: the sale's own time gives its day, whatever the machine's zone and the hour.
    void shouldCountARangeFromTheShopsDay_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("bills");

        QTest::newRow("today") << "range=today&as_of={0}" << 1;
        QTest::newRow("today, the day after") << "range=today&as_of={1}" << 0;
        QTest::newRow("yesterday, the day after") << "range=yesterday&as_of={1}" << 1;
        QTest::newRow("yesterday") << "range=yesterday&as_of={0}" << 0;
        QTest::newRow("last7, six days on") << "range=last7&as_of={6}" << 1;
        QTest::newRow("last7, a week on") << "range=last7&as_of={7}" << 0;
        QTest::newRow("custom, that day alone") << "range=custom&from={0}" << 1;
        QTest::newRow("custom, ending the day before") << "range=custom&from={-3}&to={-1}" << 0;
        QTest::newRow("custom dates under another range") << "range=yesterday&from={0}&to={0}&as_of={0}" << 0;
    }
    void shouldCountARangeFromTheShopsDay()
    {
        QFETCH(QString, query);
        QFETCH(int, bills);
        const HttpReply sold = till_->shops.callAs(till_->samToken, "POST", "/api/sales", auditedSale("t-1", 0, 100));
        QCOMPARE(sold.status, 201);
        const QDateTime soldAt = QDateTime::fromString(
            QString::fromStdString(sold.json()["data"].value("createdAt", std::string())), Qt::ISODateWithMs);
        QVERIFY(soldAt.isValid());

        const Json summary = read("staff-summary", withDays(query, soldAt.toUTC().date()) + "&tz_offset_min=0");

        QCOMPARE(summary["kpis"]["bills"], Json(bills));
    }

    // A sale counts on its business day, whenever it reached the backend: the till's trading
    // day, else the day of its own date, else the day it was stored.
    void shouldCountASaleOnItsBusinessDay_data()
    {
        QTest::addColumn<Json>("days");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("bills");

        const Json threeDaysAgo {{"business_date", utcDayFromToday(-3)}, {"date", utcDayFromToday(0)}};
        const Json lastMonth {{"date", utcDayFromToday(-35) + "T11:30:00.000"}};
        const auto onDay = [](int days) {
            return QString::fromStdString("range=custom&from=" + utcDayFromToday(days));
        };
        QTest::newRow("a trading day three days ago, not today") << threeDaysAgo << "range=today" << 0;
        QTest::newRow("a trading day three days ago, on that day") << threeDaysAgo << onDay(-3) << 1;
        QTest::newRow("dated last month, not today") << lastMonth << "range=today" << 0;
        QTest::newRow("dated last month, on that day") << lastMonth << onDay(-35) << 1;
        QTest::newRow("a trading day that is no day, by its date")
            << Json {{"business_date", "soon"}, {"date", utcDayFromToday(-3)}} << onDay(-3) << 1;
    }
    void shouldCountASaleOnItsBusinessDay()
    {
        QFETCH(Json, days);
        QFETCH(QString, query);
        QFETCH(int, bills);
        Json sale = auditedSale("t-1", 0, 100);
        sale.update(days);
        QCOMPARE(post(till_->samToken, sale), 201);

        const Json summary = read("staff-summary", query + "&as_of=" + QString::fromStdString(utcDayFromToday(0))
                + "&tz_offset_min=0");

        QCOMPARE(summary["kpis"]["bills"], Json(bills));
    }

    void shouldRefuseAPeriodOrPageThatDoesNotRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");

        QTest::newRow("no range") << "staff-summary?tz_offset_min=0" << 400;
        QTest::newRow("an unknown range") << "staff-summary?range=week" << 400;
        QTest::newRow("a custom range without from") << "shift-history?range=custom&to=2026-01-02" << 400;
        QTest::newRow("to before from") << "shift-history?range=custom&from=2026-01-02&to=2026-01-01" << 400;
        QTest::newRow("no such day") << "void-history?range=today&as_of=2026-02-30" << 400;
        QTest::newRow("an offset past the zones") << "void-history?range=today&tz_offset_min=900" << 400;
        QTest::newRow("page 0") << "void-history?range=today&page=0" << 400;
        QTest::newRow("201 a page") << "shift-history?range=today&limit=201" << 400;
        QTest::newRow("200 a page") << "shift-history?range=today&limit=200" << 200;
        QTest::newRow("flagged as yes") << "discount-leakage?range=today&only_flagged=yes" << 400;
        QTest::newRow("another shop") << "filters?user_id=shop-b" << 403;
    }
    void shouldRefuseAPeriodOrPageThatDoesNotRead()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QCOMPARE(till_->shops.call("GET", kAuditRoot + path).status, status);
    }

    // The limit in force when a sale is stored stays with it: lowering it later flags no
    // earlier sale, raising it clears none, and the till cannot send its own.
    void shouldJudgeADiscountByTheLimitItWasSoldUnder()
    {
        Json above = auditedSale("t-1", 15, 100);
        above["limit_pct"] = 50;
        QCOMPARE(post(till_->samToken, above), 201);
        QCOMPARE(post(till_->samToken, auditedSale("t-2", 8, 100)), 201);
        setPolicy("sam", {{"max_discount_pct", 5}});
        QCOMPARE(post(till_->samToken, auditedSale("t-3", 6, 100)), 201);
        setPolicy("sam", {{"max_discount_pct", 20}});

        const Json staff = read("discount-leakage", "range=today&only_flagged=1")["data"];

        QCOMPARE(staff.size(), std::size_t(1));
        QCOMPARE(staff[0]["actor_id"], Json("sam"));
        const Json& bills = staff[0]["bills"];
        QCOMPARE(bills.size(), std::size_t(2));
        QCOMPARE(bills[0]["serial"], Json("t-3"));
        QCOMPARE(bills[0]["limit_pct"], Json(5.0));
        QCOMPARE(bills[1]["serial"], Json("t-1"));
        QCOMPARE(bills[1]["limit_pct"], Json(10.0));
        QCOMPARE(bills[1]["discount_pct"], Json(15.0));
        QCOMPARE(bills[1]["approval"], Json("pending"));
        QCOMPARE(bills[1]["flagged"], Json(true));
        const Json kpis = read("staff-summary", "range=today")["kpis"];
        // 5 above t-1's 10 %, 1 above t-3's 5 %.
        QCOMPARE(kpis["discount_leaked"], Json(6.0));
        QCOMPARE(kpis["leaked_bills"], Json(2));
        QCOMPARE(kpis["total_discount"], Json(29.0));
    }

    // The owner approves one flagged discount and an admin rejects another; each stands
    // once made, the sale keeps what the till sent, and an approver only reads.
    void shouldDecideAFlaggedDiscountOnce()
    {
        const std::string approved = created(till_->samToken, auditedSale("t-1", 30, 100));
        const std::string rejected = created(till_->samToken, auditedSale("t-2", 20, 100));
        const std::string within = created(till_->samToken, auditedSale("t-3", 5, 100));
        Json online = auditedSale("t-4", 30, 100, "erin");
        online["discount_approval"] = "online";
        const std::string byOwner = created(till_->shops.ownToken, online);

        QCOMPARE(decide(till_->erinToken, approved, "approve").status, 403);
        QCOMPARE(decide(till_->samToken, approved, "approve").status, 403);
        QCOMPARE(decide(till_->shops.ownToken, approved, "maybe").status, 400);
        QCOMPARE(decide(till_->shops.otherToken, approved, "approve").status, 403);
        QCOMPARE(decide(till_->shops.otherToken, approved, "approve", "shop-b").status, 404);
        const HttpReply approval = decide(till_->shops.ownToken, approved, "approve");
        QCOMPARE(approval.status, 200);
        QCOMPARE(approval.json()["approval"], Json("approved"));
        QCOMPARE(decide(adamToken_, rejected, "reject").json()["approval"], Json("rejected"));
        QCOMPARE(decide(adamToken_, approved, "reject").status, 409);
        QCOMPARE(decide(till_->shops.ownToken, within, "approve").status, 409);
        QCOMPARE(decide(till_->shops.ownToken, byOwner, "approve").status, 409);
        QCOMPARE(decide(till_->shops.ownToken, "999999", "approve").status, 404);

        // The decided sales stay in sight, and so does a discount the owner's PIN approved
        // at the till.
        const HttpReply granted
            = till_->approve(till_->samToken, TillFixture::approvalBody("alice", "2468", "discount", 30, "sam"));
        QCOMPARE(granted.status, 200);
        Json approvedAtTill = auditedSale("t-5", 30, 100);
        approvedAtTill.update(
            {{"discount_approval", "online"}, {"discount_approval_id", granted.json()["approval_id"]}});
        QCOMPARE(post(till_->samToken, approvedAtTill), 201);
        const Json staff = read("discount-leakage", "range=today&only_flagged=1")["data"];
        QCOMPARE(staff.size(), std::size_t(1));
        const Json bills = staff[0]["bills"];
        QCOMPARE(bills.size(), std::size_t(3));
        QCOMPARE(bills[0]["serial"], Json("t-5"));
        QCOMPARE(bills[0]["approval"], Json("online"));
        QCOMPARE(bills[1]["approval"], Json("rejected"));
        QCOMPARE(bills[1]["decided_by"], Json("adam"));
        QCOMPARE(bills[2]["approval"], Json("approved"));
        QCOMPARE(bills[2]["decided_by"], Json("alice"));
        for (const Json& bill : bills)
            QCOMPARE(bill["flagged"], Json(false));
        const Json sale = till_->shops.call("GET", QString::fromStdString("/api/sales/" + approved)).json()["data"];
        QCOMPARE(sale["discount_approval"], Json("pending"));
        // Only the rejected discount leaked: 10 above sam's 10 %.
        QCOMPARE(read("staff-summary", "range=today")["kpis"]["discount_leaked"], Json(10.0));
    }

    // Deletions keep their reason, edits the sale as it stood and whether its shift had
    // closed; the history comes newest first, a page at a time.
    void shouldPageTheVoidAndEditHistory()
    {
        QCOMPARE(till_->openShift("shift-1").status, 200);
        Json inShift = auditedSale("t-1", 0, 100);
        inShift["shift_uuid"] = "shift-1";
        const std::string edited = created(till_->samToken, inShift);
        const std::string voided = created(till_->samToken, auditedSale("t-2", 0, 80, ""));
        QCOMPARE(change(edited, 90), 200);
        QCOMPARE(till_->shops
                     .call("DELETE", QString::fromStdString("/api/sales/" + voided + "?reason_code=wrong_price"
                                                            "&reason_note=Rang%20twice"))
                     .status,
            200);
        QCOMPARE(till_->closeShift("shift-1", 1, 190).status, 200);
        QCOMPARE(change(edited, 85), 200);

        const Json first = read("void-history", "range=today&limit=2");
        const Json second = read("void-history", "range=today&limit=2&page=2");

        QCOMPARE(first["hasMore"], Json(true));
        QCOMPARE(first["pageInfo"]["page"], Json(1));
        QCOMPARE(second["hasMore"], Json(false));
        QCOMPARE(second["pageInfo"]["page"], Json(2));
        const Json events = {first["data"][0], first["data"][1], second["data"][0]};
        QCOMPARE(events[0]["event_type"], Json("POST_CLOSE_EDIT"));
        QCOMPARE(events[0]["original_total"], Json(90.0));
        QCOMPARE(events[0]["new_total"], Json(85.0));
        QCOMPARE(events[0]["snapshot"]["amount"], Json(90.0));
        QCOMPARE(events[1]["event_type"], Json("SALE_VOIDED"));
        QCOMPARE(events[1]["reason_code"], Json("wrong_price"));
        QCOMPARE(events[1]["note"], Json("Rang twice"));
        QCOMPARE(events[1]["actor_id"], Json("alice"));
        QCOMPARE(events[1]["serial"], Json("t-2"));
        QCOMPARE(events[2]["event_type"], Json("SALE_EDITED"));
        QCOMPARE(events[2]["snapshot"]["amount"], Json(100.0));
        const Json kpis = read("staff-summary", "range=today")["kpis"];
        QCOMPARE(kpis["voids_count"], Json(1));
        QCOMPARE(kpis["voids_amount"], Json(80.0));
        QCOMPARE(read("void-history", "range=today&staff_id=sam")["data"], Json::array());
    }

    // "_unattributed" keeps the records that name nobody (only an owner's or admin's write
    // may: a staff member's names them); a staff id only that person's.
    void shouldNarrowToOnePersonOrNobody()
    {
        QCOMPARE(post(till_->samToken, auditedSale("t-1", 0, 100)), 201);
        QCOMPARE(post(till_->shops.ownToken, auditedSale("t-2", 0, 40, "")), 201);

        const Json sam = read("staff-summary", "range=today&staff_id=sam");
        const Json nobody = read("staff-summary", "range=today&staff_id=_unattributed")["leaderboard"];

        QCOMPARE(sam["kpis"]["total_revenue"], Json(100.0));
        QCOMPARE(sam["leaderboard"][0]["actor_id"], Json("sam"));
        QCOMPARE(nobody.size(), std::size_t(1));
        QVERIFY(!nobody[0].contains("actor_id"));
        QCOMPARE(nobody[0]["net"], Json(40.0));
    }

    // A staff member's order or repair job is written in their own name whoever the body
    // names, when made and when changed, and the leaderboard counts it as theirs.
    void shouldCountEachBookingForTheStaffMemberWhoWroteIt()
    {
        grantStaffPages(till_->shops.backend, till_->shops.ownToken, "sam", {"POS", "Add Customer", "Repairing"});
        const Json forged {{"user_id", "shop-a"}, {"name", "Amira Haddad"}, {"actor_id", "erin"},
            {"actor_name", "Erin"}, {"actor_role", "owner"}};
        const HttpReply order = till_->shops.callAs(till_->samToken, "POST", "/api/prescriptions", forged);
        const HttpReply repair = till_->shops.callAs(till_->samToken, "POST", "/api/repairing", forged);
        QCOMPARE(order.status, 201);
        QCOMPARE(repair.status, 201);
        const QString orderPath = "/api/prescriptions/" + QString::fromStdString(order.json()["id"].get<std::string>());
        const QString repairPath = "/api/repairing/" + QString::fromStdString(repair.json()["id"].get<std::string>());

        const Json board = read("staff-summary", "range=today")["leaderboard"];
        const Json changed = till_->shops.callAs(till_->samToken, "PUT", orderPath, {{"status", "ready"},
            {"actor_id", "erin"}}).json()["data"];
        const Json moved = till_->shops.callAs(till_->samToken, "PATCH", repairPath, {{"status", "ready"},
            {"actor_id", "erin"}}).json()["data"];

        QCOMPARE(board.size(), std::size_t(1));
        QCOMPARE(board[0]["actor_id"], Json("sam"));
        QCOMPARE(board[0]["rx_bookings"], Json(1));
        QCOMPARE(board[0]["repair_bookings"], Json(1));
        for (const Json& written : {order.json()["data"], repair.json()["data"], changed, moved}) {
            QCOMPARE(written["actor_id"], Json("sam"));
            QCOMPARE(written["actor_role"], Json("staff"));
        }
    }

    // Closed shifts of the period, newest first, with their counter and reconciliation.
    void shouldListTheShiftsWithTheirCash()
    {
        const Json label {{"user_id", "shop-a"}, {"label", "Front"}};
        QCOMPARE(till_->shops.call("PUT", "/api/pos/terminals/till-1", label).status, 200);
        QCOMPARE(till_->openShift("shift-1").status, 200);
        QCOMPARE(till_->closeShift("shift-1", 1, 90).status, 200);
        QCOMPARE(till_->openShift("shift-2").status, 200);
        QCOMPARE(till_->closeShift("shift-2", 2, 100).status, 200);
        const QString day = "range=custom&from=2026-12-01&to=2026-12-01";

        const Json shifts = read("shift-history", day)["data"];
        const Json other = read("shift-history", day + "&terminal_id=till-2")["data"];

        QCOMPARE(shifts.size(), std::size_t(2));
        QCOMPARE(shifts[0]["shift_uuid"], Json("shift-2"));
        QCOMPARE(shifts[0]["recon_status"], Json("balanced"));
        QCOMPARE(shifts[1]["recon_status"], Json("short"));
        QCOMPARE(shifts[1]["terminal_label"], Json("Front"));
        QVERIFY(shifts[1]["z_snapshot"].is_object());
        QCOMPARE(other, Json::array());
        const Json kpis = read("staff-summary", day)["kpis"];
        QCOMPARE(kpis["cash_discrepancy_net"], Json(-10.0));
        QCOMPARE(kpis["cash_short"], Json(10.0));
        QCOMPARE(kpis["discrepant_shifts"], Json(1));
    }

    // An open shift shows the cash its drawer should hold now, as the till's banner does.
    void shouldShowAnOpenShiftsDrawerAsItStands()
    {
        QCOMPARE(till_->openShift("shift-1").status, 200);
        Json sale = auditedSale("t-1", 0, 25);
        sale["shift_uuid"] = "shift-1";
        QCOMPARE(post(till_->samToken, sale), 201);

        const Json shifts = read("shift-history", "range=custom&from=2026-12-01&to=2026-12-01")["data"];

        QCOMPARE(shifts.size(), std::size_t(1));
        QCOMPARE(shifts[0]["status"], Json("open"));
        QCOMPARE(shifts[0]["expected_cash"], Json(125.0));
        QCOMPARE(shifts[0]["counted_cash"], Json());
    }

    // The till says whether its drawer was counted blind; a till that says nothing closed
    // in a way nobody recorded.
    void shouldReportHowEachShiftWasCounted_data()
    {
        QTest::addColumn<Json>("blind");
        QTest::addColumn<int>("status");
        QTest::addColumn<Json>("mode");

        QTest::newRow("blind") << Json(true) << 200 << Json("blind");
        QTest::newRow("figures shown") << Json(false) << 200 << Json("open");
        QTest::newRow("not said") << Json() << 200 << Json();
        QTest::newRow("a text") << Json("yes") << 400 << Json();
        QTest::newRow("a number") << Json(1) << 400 << Json();
    }
    void shouldReportHowEachShiftWasCounted()
    {
        QFETCH(Json, blind);
        QFETCH(int, status);
        QFETCH(Json, mode);
        QCOMPARE(till_->openShift("shift-1").status, 200);
        Json close = TillFixture::closeBody("shop-a", "shift-1", "till-1", 1, 100);
        close.erase("blind");
        if (!blind.is_null())
            close["blind"] = blind;

        QCOMPARE(till_->shops.call("POST", "/api/pos/shifts/close", close).status, status);

        const Json shifts = read("shift-history", "range=custom&from=2026-12-01&to=2026-12-01")["data"];
        QCOMPARE(shifts.size(), std::size_t(1));
        QCOMPARE(shifts[0]["status"], Json(status == 200 ? "closed" : "open"));
        QCOMPARE(shifts[0]["close_mode"], mode);
    }

private:
    Json read(const char* path, const QString& query)
    {
        const HttpReply reply = till_->shops.call("GET", kAuditRoot + path + "?" + query);
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        return reply.json();
    }

    int post(const QString& token, const Json& sale)
    {
        return till_->shops.callAs(token, "POST", "/api/sales", sale).status;
    }

    std::string created(const QString& token, const Json& sale)
    {
        const HttpReply reply = till_->shops.callAs(token, "POST", "/api/sales", sale);
        [&] { QCOMPARE(reply.status, 201); }();
        return reply.json().value("id", std::string());
    }

    // A new price for a sale without a discount: its gross changes with its amount.
    int change(const std::string& id, double amount)
    {
        return till_->shops
            .call("PATCH", QString::fromStdString("/api/sales/" + id),
                {{"amount", amount}, {"gross_amount", amount}, {"subtotal", amount}})
            .status;
    }

    HttpReply decide(const QString& token, const std::string& saleId, const char* decision, const char* shop = "shop-a")
    {
        return till_->shops.callAs(token, "POST", kAuditRoot + "approvals/" + QString::fromStdString(saleId),
            {{"user_id", shop}, {"decision", decision}});
    }

    void setPolicy(const char* staff, const Json& change)
    {
        const HttpReply reply = till_->shops.call("PUT", QStringLiteral("/api/pos/staff/%1/policy").arg(staff), change);
        QCOMPARE(reply.status, 200);
    }

    std::unique_ptr<TillFixture> till_;
    QString adamToken_;
};

ZZ_TEST_GUILESS_MAIN(audit_routes_test, AuditRoutesTest)
#include "audit_routes_test.moc"
