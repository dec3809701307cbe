// The till's money and controls against a caller who sends any body: one table of caller,
// request and the answer the backend must give, over loopback. Each row starts from the
// same shop: shop-a with its shift "s-1" open on till-1 (its pay-ins already at the
// largest amount), the shift "s-closed" closed on till-2, sam's sales {pending} (a
// discount above his limit, left for the owner), {within} (inside it) and {online} (paid
// for by an approval, {approval}), and the five terminals sam registered today.

#include "attack_row.h"
#include "json_qtest.h"
#include "till_fixture.h"

#include <QTest>

#include <map>
#include <memory>

#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// A sale of one frame, as the sale form sends it.
Json frameSale(const char* txn, double gross, double discount)
{
    // The single item carries the whole gross at quantity 1, so items, gross, discount and amount
    // agree: a gross of 1000 with a discount of 400 gives an amount of 600. Rows start from this
    // sound sale and spoil one part of it.
    return {{"user_id", "shop-a"}, {"type", "product"}, {"client_txn_id", txn},
        {"products", Json::array({{{"product", "Frame"}, {"amount", gross}, {"quantity", 1}}})},
        {"gross_amount", gross}, {"discount", discount}, {"amount", gross - discount}, {"payment_method", "Cash"}};
}

// Takes the body by value, so the caller's copy is untouched. update() adds new members and
// overwrites existing ones whole, so a "products" member replaces the full list, and a null member
// is stored as null, not removed.
Json joined(Json body, const Json& members)
{
    body.update(members);
    return body;
}

// The sale always comes to 10 without a discount, so the payments are the only part that can be
// wrong.
Json payingTen(const Json& payments)
{
    return joined(frameSale("t-paid", 10, 0), {{"payments", payments}});
}

// The amount is a Json and not a double so that rows can send text such as "abc" in its place.
Json cashPayment(const Json& amount)
{
    return {{"tender", "cash"}, {"amount", amount}};
}

} // namespace

// Qt calls the _data function once, before the rows run, and init() before each row. The sale and
// approval ids do not exist when the table is written, so rows hold placeholders such as
// {pending}, which the test swaps for the ids in names_ when its row runs.
class TillAttackTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { till_ = std::make_unique<TillFixture>(); }
    void init()
    {
        // The steps below use the same ids for each row, "s-1" and "t-pending" among them, so
        // prepare() has to come first.
        till_->prepare();
        QCOMPARE(till_->openShift("s-1").status, 200);
        // Fills the shift to 999,999,999.99, so that the row adding a mere 0.01 goes over the
        // limit for the sum while being a fine amount by itself.
        QCOMPARE(till_->shops.call("POST", "/api/pos/shifts/cash-movement",
                              TillFixture::movementBody("shop-a", "m-full", "s-1", "pay_in", 999'999'999.99))
                     .status,
            200);
        QCOMPARE(till_->shops.call("POST", "/api/pos/shifts/open", TillFixture::openBody("shop-a", "s-closed", "till-2"))
                     .status,
            200);
        // Closing this shift leaves till-2 without an open one, so the rows that open "s-2" there
        // are refused for their numbers. The counted 100 is what the second, different close is
        // set against.
        QCOMPARE(till_->shops
                     .call("POST", "/api/pos/shifts/close", TillFixture::closeBody("shop-a", "s-closed", "till-2", 1, 100))
                     .status,
            200);
        names_["{pending}"] = created(joined(frameSale("t-pending", 1000, 400), {{"discount_approval", "pending"}}));
        names_["{within}"] = created(frameSale("t-within", 1000, 50));
        // The approval is for exactly the 400 that the next sale takes off. It must be granted
        // first, as the sale has to carry its id, and using it there is what leaves it spent for
        // the row that offers it again.
        const HttpReply granted
            = till_->approve(till_->samToken, TillFixture::approvalBody("alice", "2468", "discount", 400, "sam"));
        QCOMPARE(granted.status, 200);
        names_["{approval}"] = granted.json()["approval_id"].get<std::string>();
        names_["{online}"] = created(joined(frameSale("t-online", 1000, 400),
            {{"discount_approval", "online"}, {"discount_approval_id", names_["{approval}"]}}));
        // Sam's five terminals use up his day's allowance: "sam-6" must be refused, while "sam-1"
        // again must pass.
        for (const char* device : {"sam-1", "sam-2", "sam-3", "sam-4", "sam-5"})
            till_->registerTerminal(till_->samToken, "shop-a", device);
    }
    void cleanupTestCase() { till_.reset(); }

    void shouldAnswerEachAttackAsItsRowSays_data()
    {
        AttackRow::addColumns();
        // The arguments are the row's name, caller, method, path, body, expected status and
        // expected error code; the code is empty where the request should succeed.
        const auto row = &AttackRow::add;
        const char* sales = "/api/sales";
        const char* move = "/api/pos/shifts/cash-movement";

        // Tenders.
        row("a negative cash payment", "sam", "POST", sales, payingTen({cashPayment(-5000)}), 422, "VALIDATION_ERROR");
        row("a cash payment beyond any amount", "sam", "POST", sales, payingTen({cashPayment(1e15)}), 422, "VALIDATION_ERROR");
        row("a payment of letters", "sam", "POST", sales, payingTen({cashPayment("abc")}), 422, "VALIDATION_ERROR");
        row("a payment of NaN", "sam", "POST", sales, payingTen({cashPayment("NaN")}), 422, "VALIDATION_ERROR");
        // 8 and 8 make 16 against an amount of 10. The next row pays 8, so the sum is tested from
        // both sides.
        row("payments above the amount", "sam", "POST", sales, payingTen({cashPayment(8), cashPayment(8)}), 422, "VALIDATION_ERROR");
        row("payments below the amount", "sam", "POST", sales, payingTen({cashPayment(8)}), 422, "VALIDATION_ERROR");
        // The amount of 10 is right, but the payment stands bare where a list is expected, so only
        // the shape is wrong.
        row("payments that are no list", "sam", "POST", sales, payingTen(cashPayment(10)), 422, "VALIDATION_ERROR");
        row("an unknown tender", "sam", "POST", sales, payingTen({{{"tender", "voucher"}, {"amount", 10}}}), 422,
            "VALIDATION_ERROR");
        // One such payment still fits 64 bits when counted in hundredths, about 9.0e15. Together
        // the 1,100 come to about 9.9e18, past the signed limit of about 9.22e18, so a sum that
        // wrapped round could look small.
        row("1,100 payments past 64 bits", "sam", "POST", sales,
            payingTen(Json(std::vector<Json>(1100, cashPayment(89'999'999'999'999.0)))),
            422, "VALIDATION_ERROR");
        row("a pay-in beyond any amount", "sam", "POST", move,
            TillFixture::movementBody("shop-a", "m-big", "s-1", "pay_in", 89'999'999'999'999.0), 400, "BAD_REQUEST");
        row("pay-ins past the largest amount together", "sam", "POST", move,
            TillFixture::movementBody("shop-a", "m-more", "s-1", "pay_in", 0.01), 422, "SHIFT_MOVEMENTS_TOO_LARGE");
        row("a float beyond any amount", "alice", "POST", "/api/pos/shifts/open",
            TillFixture::openBody("shop-a", "s-2", "till-2", 1e15), 400, "BAD_REQUEST");
        row("a count beyond any amount", "alice", "POST", "/api/pos/shifts/close",
            TillFixture::closeBody("shop-a", "s-1", "till-1", 2, 1e15), 400, "BAD_REQUEST");
        row("an approval beyond any amount", "sam", "POST", "/api/pos/approvals",
            joined(TillFixture::approvalBody("alice", "2468", "cash_out", 1e15, "sam"), {{"terminal_id", "till-1"}}), 400,
            "BAD_REQUEST");

        // The discount limit and the gross it is taken from.
        row("a gross the sale does not have", "sam", "POST", sales,
            {{"amount", 10}, {"discount", 70}, {"gross_amount", 10000}}, 422, "VALIDATION_ERROR");
        // Here the numbers agree, 80 - 70 = 10, so the request gets as far as the limit and fails
        // there, at 87.5 percent off. In the row above 10000 - 70 is not 10, and it must fail
        // before its discount looks small.
        row("the honest gross", "sam", "POST", sales, {{"amount", 10}, {"discount", 70}, {"gross_amount", 80}}, 422,
            "DISCOUNT_ABOVE_LIMIT");
        // 1000 - 900 does give the amount of 100, so gross, discount and amount agree; only the
        // item, priced 100, shows that the gross is too high.
        row("a gross above the items", "sam", "POST", sales,
            joined(frameSale("t-1", 100, 0), {{"gross_amount", 1000}, {"discount", 900}}), 422, "VALIDATION_ERROR");
        row("an amount below the items without a discount", "sam", "POST", sales,
            joined(frameSale("t-1", 1000, 0), {{"amount", 10}}), 422, "VALIDATION_ERROR");
        row("a negative discount", "sam", "POST", sales, joined(frameSale("t-1", 100, 0), {{"discount", -50}}), 422,
            "VALIDATION_ERROR");
        row("a negative gross", "sam", "POST", sales, {{"amount", 10}, {"gross_amount", -10}}, 422,
            "VALIDATION_ERROR");
        row("a discount above the gross", "alice", "POST", sales, joined(frameSale("t-1", 100, 0), {{"discount", 150}}),
            422, "VALIDATION_ERROR");
        row("an item of a negative price", "alice", "POST", sales,
            joined(frameSale("t-1", 0, 0), {{"products", {{{"product", "Frame"}, {"amount", -5}, {"quantity", 1}}}}}), 422,
            "VALIDATION_ERROR");
        row("an item of a part quantity", "alice", "POST", sales,
            joined(frameSale("t-1", 0, 0), {{"products", {{{"product", "Frame"}, {"amount", 5}, {"quantity", 0.5}}}}}), 422,
            "VALIDATION_ERROR");
        // The discount of 300 is below the approved 400, so the amount is no reason to refuse; the
        // approval is already spent on {online}.
        row("the approval of another sale", "sam", "POST", sales,
            joined(frameSale("t-1", 1000, 300), {{"discount_approval", "online"}, {"discount_approval_id", "{approval}"}}),
            422, "APPROVAL_USED");

        // Edits, judged as new sales are.
        row("staff marks their own flagged discount approved", "sam", "PATCH", "/api/sales/{pending}",
            {{"discount_approval", "online"}}, 422, "APPROVAL_NOT_FOUND");
        row("staff marks it approved by a forged approval", "sam", "PATCH", "/api/sales/{pending}",
            {{"discount_approval", "online"}, {"discount_approval_id", "apr-forged"}}, 422, "APPROVAL_NOT_FOUND");
        // The null takes the pending mark off, which leaves a plain discount of 400 on 1000 to be
        // judged against sam's own limit.
        row("staff drops the mark of a flagged discount", "sam", "PATCH", "/api/sales/{pending}",
            {{"discount_approval", nullptr}}, 422, "DISCOUNT_ABOVE_LIMIT");
        row("the owner marks it approved at the till", "alice", "PATCH", "/api/sales/{pending}",
            {{"discount_approval", "online"}}, 422, "APPROVAL_NOT_FOUND");
        // Discount and amount still add up to 1000, so the sums are in order and the limit is what
        // refuses the edit.
        row("staff raises a discount past the limit", "sam", "PATCH", "/api/sales/{within}",
            {{"discount", 600}, {"amount", 400}}, 422, "DISCOUNT_ABOVE_LIMIT");
        row("staff writes a sale over past the limit", "sam", "PUT", "/api/sales/{within}", frameSale("t-within", 1000, 600),
            422, "DISCOUNT_ABOVE_LIMIT");
        row("staff lowers the amount alone", "sam", "PATCH", "/api/sales/{within}", {{"amount", 1}}, 422,
            "VALIDATION_ERROR");
        // 450 + 550 is still 1000, but the approval covers 400, so the discount is 50 over it.
        row("staff raises an approved discount past its approval", "sam", "PATCH", "/api/sales/{online}",
            {{"discount", 450}, {"amount", 550}}, 422, "APPROVAL_AMOUNT_EXCEEDED");
        // The discount of 400 is above sam's limit and its approval is spent, yet an edit that
        // leaves the money alone must still pass.
        row("staff changes an approved sale's remarks", "sam", "PATCH", "/api/sales/{online}", {{"remarks", "Gift"}},
            200, "");
        row("staff raises a discount within the limit", "sam", "PATCH", "/api/sales/{within}",
            {{"discount", 100}, {"amount", 900}}, 200, "");
        // The other shop's owner gets 404 and not 403, so the answer does not tell that the sale
        // exists.
        row("another shop's owner", "bob", "PATCH", "/api/sales/{pending}", {{"discount_approval", "online"}}, 404,
            "NOT_FOUND");

        // Terminals and counters.
        row("staff registers a sixth terminal in a day", "sam", "POST", "/api/device/register",
            {{"device_id", "sam-6"}}, 429, "TOO_MANY_TERMINALS");
        row("staff registers a terminal again", "sam", "POST", "/api/device/register", {{"device_id", "sam-1"}}, 200,
            "");
        row("the owner registers a terminal", "alice", "POST", "/api/device/register", {{"device_id", "front-2"}}, 200,
            "");
        // This is the largest signed 64-bit value, 2^63 - 1, so adding one to it would overflow.
        row("a sale's ledger number past 64 bits' end", "sam", "POST", sales,
            joined(frameSale("t-1", 10, 0), {{"terminal_seq", 9223372036854775807LL}}), 422, "VALIDATION_ERROR");
        // This is 2^53, one more than the largest whole number up to which a double holds each
        // integer exactly.
        row("an open's ledger number past what a till counts to", "alice", "POST", "/api/pos/shifts/open",
            joined(TillFixture::openBody("shop-a", "s-2", "till-2"), {{"terminal_seq", 9007199254740992LL}}), 400,
            "BAD_REQUEST");
        row("a movement's ledger number below 1", "sam", "POST", move,
            joined(TillFixture::movementBody("shop-a", "m-1", "s-1", "pay_out", 5), {{"terminal_seq", 0}}), 400,
            "BAD_REQUEST");
        row("a second, different close", "alice", "POST", "/api/pos/shifts/close",
            TillFixture::closeBody("shop-a", "s-closed", "till-2", 1, 250), 409, "SHIFT_ALREADY_CLOSED");
        // The page number itself fits 64 bits, but multiplied by the limit of 100 it would not.
        // The request must still be answered with 200.
        row("a page of shifts past 64 bits", "alice", "GET", "/api/shifts?page=9223372036854775807&limit=100", nullptr,
            200, "");

        // Stored though nonsense.
        row("a sale of nothing", "alice", "POST", sales, Json::object(), 422, "VALIDATION_ERROR");
        for (const char* price : {"NaN", "Infinity", "abc"}) {
            // The prices go out as JSON strings, since JSON has no number for NaN or Infinity. The
            // pointer from qPrintable lives only until the end of this call.
            row(qPrintable(QStringLiteral("a product priced %1").arg(QString::fromLatin1(price))), "alice", "POST",
                "/api/inventory/products", Json {{"id", "p-1"}, {"name", "Case"}, {"selling_price", price}}, 422,
                "VALIDATION_ERROR");
        }
    }

    void shouldAnswerEachAttackAsItsRowSays()
    {
        const AttackRow attack = AttackRow::fetched();

        // Placeholders are filled in here and not in the table, because init() has just made the
        // ids for this row.
        const HttpReply reply
            = till_->shops.callAs(tokenOf(attack.caller), attack.method, named(attack.path), named(attack.body));

        // On a mismatch the answer's body is printed, which shows the backend's own reason.
        QVERIFY2(reply.status == attack.status, reply.body.constData());
        QCOMPARE(codeOf(reply), attack.code);
    }

private:
    std::string created(const Json& sale)
    {
        const HttpReply reply = till_->shops.callAs(till_->samToken, "POST", "/api/sales", sale);
        // QVERIFY2 expands to a bare return, which a function returning a string cannot contain,
        // so it sits in a lambda. A failure therefore leaves only the lambda, and the function
        // goes on to return the id, or an empty string if there is none.
        [&] { QVERIFY2(reply.status == 201, reply.body.constData()); }();
        return reply.json().value("id", std::string());
    }

    QString named(QString text) const
    {
        for (const auto& [name, value] : names_)
            text.replace(QString::fromStdString(name), QString::fromStdString(value));
        return text;
    }

    // Turns the body into text, replaces the placeholders and parses it again, so they work at any
    // depth. The ids land inside quoted JSON strings and must hold no quote or backslash. Null is
    // returned as it is, for requests without a body.
    Json named(const Json& body) const
    {
        return body.is_null() ? body : Json::parse(named(QString::fromStdString(body.dump())).toStdString());
    }

    // Only sam and bob are looked up by name; any other caller, alice included, gets the token of
    // shop-a's owner.
    QString tokenOf(const QString& caller) const
    {
        if (caller == "sam")
            return till_->samToken;
        return caller == "bob" ? till_->shops.otherToken : till_->shops.ownToken;
    }

    std::unique_ptr<TillFixture> till_;
    // Maps a placeholder, braces included, to its id. init() assigns the entries anew before each
    // row, so an id from an earlier row is not used again.
    std::map<std::string, std::string> names_;
};

ZZ_TEST_GUILESS_MAIN(till_attack_table_test, TillAttackTableTest)
#include "till_attack_table_test.moc"
