// Random shifts of a till against the backend: sales of every kind and tender, repair
// advances and cash movements with and without an approval, some voided during the shift,
// some reaching the backend only after the close (it was out of reach), some sent twice.
// Once every write has arrived, the backend expects what the till counted, to the minor
// unit, and has counted each write once.

#include "json_qtest.h"
#include "till_fixture.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// Opening float of each shift in minor units, 5000.00 when divided by 100 for the request body.
constexpr std::int64_t kShiftFloat = 500000;

// One write of the till's ledger and the cash it moves in the drawer, minor units.
struct ShiftWrite {
    QString path;
    Json body;
    // Token of whoever makes the write; a replay goes out under the same one.
    QString token;
    // Signed: positive into the drawer, negative out of it, zero for a card payment.
    std::int64_t cash = 0;
    // The outbox's key of the write, under which a replay is answered as the first send.
    QByteArray key {};
    // A sale that is voided during the shift.
    bool voided = false;
};

// Rounds instead of truncating, because decimal amounts are not exact in binary: 0.29 * 100 is
// slightly below 29 and would be cut to 28.
std::int64_t minorUnitsOf(const Json& amount)
{
    return std::llround(amount.get<double>() * 100);
}

// Makes the writes of one shift. The generator, the till and the sequence counter are held by
// reference, so they must outlive it, and the counter runs on from one shift to the next.
class RandomShift {
public:
    RandomShift(QRandomGenerator& random, TillFixture& till, std::string shiftUuid, std::int64_t& terminalSeq)
        : random_(random)
        , till_(till)
        , shiftUuid_(std::move(shiftUuid))
        , terminalSeq_(terminalSeq)
    {
    }

    // Half of the writes are sales. Of the other half a quarter are repair jobs and the rest cash
    // movements, so about 1/2, 1/8 and 3/8. The index must be unique within the shift, because the
    // ids and the outbox key are built from it: write 7 of "s-1" gets the key "key-s-1-7".
    ShiftWrite next(int index)
    {
        const std::string id = shiftUuid_ + "-" + std::to_string(index);
        ShiftWrite write = random_.bounded(10) < 5 ? sale(id) : random_.bounded(4) == 0 ? repairJob() : movement(id);
        write.body["user_id"] = "shop-a";
        write.body["shift_uuid"] = shiftUuid_;
        write.body["terminal_id"] = "till-1";
        // Counted up before use, so sequence numbers follow the order in which the till made the
        // writes, even for those that are sent much later.
        write.body["terminal_seq"] = ++terminalSeq_;
        write.key = QByteArray::fromStdString("key-" + id);
        return write;
    }

private:
    // A sale, an order's advance or balance, a return or an expense, paid in cash, by
    // card or split; the cash written in any letter case.
    ShiftWrite sale(const std::string& id)
    {
        static const char* const kinds[] = {"sale", "advance", "balance", "return", "expense"};
        static const char* const cashWords[] = {"Cash", "cash", "CASH"};
        const char* kind = kinds[random_.bounded(5)];
        // The upper bound is exclusive: 0.01 to 1999.99.
        const std::int64_t amount = random_.bounded(1, 200000);
        ShiftWrite write {"/api/sales", {}, till_.shops.ownToken};
        write.body = {{"client_txn_id", id}, {"txn_kind", kind}, {"amount", amount / 100.0}};
        std::int64_t cash = 0;
        switch (random_.bounded(3)) {
        case 0:
            write.body["payment_method"] = cashWords[random_.bounded(3)];
            cash = amount;
            break;
        case 1:
            write.body["payment_method"] = "Card";
            break;
        default:
            // The + 1 lets the cash part be the whole amount, and it may also be zero. With an
            // amount of 1050 and a cash part of 300 the tenders are 3.00 in cash and 7.50 by card,
            // which add up to the total.
            cash = random_.bounded(static_cast<int>(amount) + 1);
            write.body["payments"] = Json::array({{{"tender", "cash"}, {"amount", cash / 100.0}},
                {{"tender", "card"}, {"amount", (amount - cash) / 100.0}}});
        }
        // Only an expense takes cash out here. A return counts as cash coming in, like the other
        // kinds.
        write.cash = std::string(kind) == "expense" ? -cash : cash;
        // About one sale in six. Repair jobs and movements are never voided.
        write.voided = random_.bounded(6) == 0;
        return write;
    }

    // Unlike a sale or a movement, the body carries no id made from the index; only the outbox key
    // added in next() does.
    ShiftWrite repairJob()
    {
        const std::int64_t advance = random_.bounded(1, 50000);
        const bool byCash = random_.bounded(2) == 0;
        ShiftWrite write {"/api/repairing", {}, till_.shops.ownToken};
        char advanceText[24];
        // The advance goes out as text with two decimals, so 12345 becomes "123.45".
        std::snprintf(advanceText, sizeof advanceText, "%.2f", advance / 100.0);
        write.body = {{"name", "Omar Farouk"}, {"total_amount", "900"}, {"advance_amount", advanceText},
            {"payment_method", byCash ? "Cash" : "Card"}};
        // An advance paid by card never reaches the drawer, so it must not change the expected
        // cash.
        write.cash = byCash ? advance : 0;
        return write;
    }

    // A movement by the owner, or by a staff member within their limit or above it with
    // an approver's consent.
    ShiftWrite movement(const std::string& id)
    {
        static const char* const kinds[] = {"pay_in", "pay_out", "petty_expense", "safe_drop", "owner_draw"};
        const char* kind = kinds[random_.bounded(5)];
        const bool in = std::string(kind) == "pay_in";
        // A staff member may not make an owner's draw at all, so that kind stays with the owner.
        const bool byStaff = std::string(kind) != "owner_draw" && random_.bounded(2) == 0;
        // Consent is only asked for cash that a staff member takes out; bringing cash in has no
        // limit.
        const bool approved = byStaff && !in && random_.bounded(2) == 0;
        // Without consent a staff member's cash-out stays at 0.01 to 20.00, within the limit. All
        // other movements go up to 49.99, so an approved one may lie above the limit or below it.
        const std::int64_t amount = byStaff && !in && !approved ? random_.bounded(1, 2001) : random_.bounded(1, 5000);
        ShiftWrite write {"/api/pos/shifts/cash-movement", {}, byStaff ? till_.samToken : till_.shops.ownToken};
        write.body = TillFixture::movementBody("shop-a", id.c_str(), shiftUuid_.c_str(), kind, amount / 100.0);
        if (approved) {
            // The consent is fetched while the write is being made, for the same amount that the
            // movement will carry. The movement itself may reach the backend only after the close.
            const HttpReply consent = till_.approve(
                till_.samToken, TillFixture::approvalBody("erin", "5555", "cash_out", amount / 100.0, "sam"));
            // A refused consent shows as the movement's refusal.
            write.body["approval_id"] = consent.json()["approval_id"];
            write.body["approved_by"] = "erin";
        }
        write.cash = in ? amount : -amount;
        return write;
    }

    QRandomGenerator& random_;
    TillFixture& till_;
    std::string shiftUuid_;
    std::int64_t& terminalSeq_;
};

} // namespace

class ShiftAgreementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { till_ = std::make_unique<TillFixture>(); }
    // Starts the test from a prepared till, without shifts left over.
    void init() { till_->prepare(); }
    void cleanupTestCase() { till_.reset(); }

    void shouldExpectWhatTheTillCountedOnceEveryWriteHasArrived()
    {
        // A new seed on each run. It is part of the failure messages, so a failing run can be
        // repeated by putting that number in its place.
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        const QByteArray where = "seed " + QByteArray::number(seed);
        // Shared by all six shifts and never set back, since the shifts belong to one terminal.
        std::int64_t terminalSeq = 1;
        // Each shift is closed before the next one opens, because a terminal holds only one open
        // shift at a time.
        for (int shift = 1; shift <= 6; ++shift) {
            const std::string shiftUuid = "s-" + std::to_string(shift);
            const QByteArray which = where + ", shift " + QByteArray::number(shift);
            QCOMPARE(till_->shops
                         .call("POST", "/api/pos/shifts/open",
                             TillFixture::openBody("shop-a", shiftUuid.c_str(), "till-1", kShiftFloat / 100.0))
                         .status,
                200);
            RandomShift writes(random, *till_, shiftUuid, terminalSeq);
            std::vector<ShiftWrite> late;
            // What the till counts: every write that is not voided, whether or not the backend has
            // it yet.
            std::int64_t drawer = kShiftFloat;
            // What the backend can know before the close: only the writes already sent. The gap
            // between the two sums is the cash of the writes held back.
            std::int64_t reached = kShiftFloat;
            // 6 to 15 writes. The index runs downwards, which is fine as it only has to be unique.
            for (int index = random.bounded(6, 16); index > 0; --index) {
                ShiftWrite write = writes.next(index);
                drawer += write.voided ? 0 : write.cash;
                // About a quarter of the writes are held back until after the close. Voided sales
                // are left out, since voiding needs the id from the backend's answer.
                if (!write.voided && random.bounded(4) == 0) {
                    late.push_back(std::move(write));
                    continue;
                }
                const HttpReply sent = send(write);
                QVERIFY2(taken(sent), which + ": " + write.body.dump().c_str() + " answered " + sent.body);
                if (write.voided) {
                    const QString path = "/api/sales/" + QString::fromStdString(sent.json()["id"].get<std::string>());
                    QCOMPARE(till_->shops.call("DELETE", path + "?reason_code=wrong_item").status, 200);
                } else {
                    reached += write.cash;
                }
                // About a fifth of the writes already sent are queued a second time. Their cash is
                // in both sums already, so the replay must not add anything.
                if (!write.voided && random.bounded(5) == 0)
                    late.push_back(std::move(write));
            }
            const Json current = till_->currentShift();
            // Before the close the backend must agree with the sent writes alone, or an error here
            // could later be hidden by the late ones.
            QVERIFY2(minorUnitsOf(current["summary"]["expected_cash"]) == reached,
                which + ": " + current.dump().c_str());

            // The till closes with its full count, including cash from writes that the backend has
            // not seen.
            Json close = TillFixture::closeBody("shop-a", shiftUuid.c_str(), "till-1", shift, drawer / 100.0);
            // Taken after all the writes were made, so even the late ones carry a lower number
            // than the close and count as made during the shift.
            close["terminal_seq"] = ++terminalSeq;
            const Json closed = till_->shops.call("POST", "/api/pos/shifts/close", close).json();
            for (const ShiftWrite& write : late) {
                const HttpReply sent = send(write);
                QVERIFY2(taken(sent), which + ": " + write.body.dump().c_str() + " answered " + sent.body);
            }

            // The answer to the close predates the late writes. With 5100.00 reached and another
            // 30.00 held back, the till counts 5130.00 and the variance is 30.00.
            QVERIFY2(minorUnitsOf(closed["shift"]["variance"]) == drawer - reached,
                which + ": " + closed.dump().c_str());
            // Read again after the late writes: the expected cash has caught up with the count and
            // the variance is gone. A replay counted twice would show here as a difference.
            Json row = listed(shiftUuid);
            QVERIFY2(minorUnitsOf(row["expected_cash"]) == drawer && minorUnitsOf(row["net_cash"]) == drawer
                    && minorUnitsOf(row["variance"]) == 0 && row["recon_status"] == "balanced",
                which + ": " + row.dump().c_str() + " against " + QByteArray::number(drawer));
        }
    }

private:
    // As the till's outbox sends a write.
    HttpReply send(const ShiftWrite& write)
    {
        // The key is built once per write, so sending the same write again repeats both the key
        // and the body.
        auto headers = ShopCalls::headers(write.token);
        headers.append(std::pair {QByteArray("Idempotency-Key"), write.key});
        return till_->shops.client.send("POST", till_->shops.backend.url(write.path),
            QByteArray::fromStdString(write.body.dump()), headers);
    }

    // Movements are answered with 200, sales and repair jobs with 201.
    static bool taken(const HttpReply& reply) { return reply.status == 200 || reply.status == 201; }

    Json listed(const std::string& shiftUuid)
    {
        // The limit is well above the six shifts, so all of them fit on one page.
        const Json shifts = till_->shops.call("GET", "/api/shifts?user_id=shop-a&limit=50").json();
        for (const Json& row : shifts["data"]) {
            if (row["shift_uuid"] == shiftUuid)
                return row;
        }
        // An empty object stands for a shift that is not listed.
        return Json::object();
    }

    std::unique_ptr<TillFixture> till_;
};

ZZ_TEST_GUILESS_MAIN(shift_agreement_test, ShiftAgreementTest)
#include "shift_agreement_test.moc"
