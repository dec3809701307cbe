// A staff member's discount on a new sale: up to their limit, above it only when the sale
// says the approval is pending or names an online approval that is good for it; driven
// over loopback.

#include "json_qtest.h"
#include "staff_pages.h"
#include "till_fixture.h"

#include <QTest>
#include <algorithm>
#include <memory>

#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// A sale of the sale form: "gross_amount" left out when it is 0, as the form does.
Json saleOf(const char* txn, double discount, double gross)
{
    // Held at 0, so a discount of 1 without a gross gives a net of 0 and not -1. With 10.01 off
    // 100 it is 89.99.
    const double net = std::max(gross - discount, 0.0);
    // The serial and client_txn_id are both the given text, so two sales differ as soon as it
    // does, and the same text makes a repeat of the same sale.
    Json sale {{"user_id", "shop-a"}, {"name", "Amira Haddad"}, {"serial", txn}, {"type", "product"},
        {"subtotal", net}, {"discount", discount}, {"amount", net},
        {"payment_method", "Cash"}, {"date", "2026-12-01T10:15:00.000"}, {"client_txn_id", txn}};
    if (gross > 0)
        sale["gross_amount"] = gross;
    return sale;
}

} // namespace

// Posts sales as sam, a staff member, and checks when a discount above his limit gets through.
// TillFixture is shared by the class and prepared again before every row, so each test starts
// without sales. The tests that need an approval ask for one first through grant() and put its id
// into the sale with online(), which is how the two requests are tied together.
class SaleDiscountTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { till_ = std::make_unique<TillFixture>(); }
    void init() { till_->prepare(); }
    void cleanupTestCase() { till_.reset(); }

    // sam's limit is the shop's 10 % unless his policy says otherwise.
    void shouldHoldADiscountToTheLimitUnlessApproved_data()
    {
        QTest::addColumn<Json>("policy");
        QTest::addColumn<Json>("approvalFields");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("gross");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");

        // An empty object and not null, because update() throws when it is given anything but an
        // object.
        const Json none = Json::object();
        // 10 off 100 is exactly 10 %, so the limit itself is still allowed; the 10.01 of the next
        // row is not.
        QTest::newRow("exactly the limit") << none << none << 10.0 << 100.0 << 201 << "";
        QTest::newRow("just above") << none << none << 10.01 << 100.0 << 422 << "DISCOUNT_ABOVE_LIMIT";
        QTest::newRow("pending") << none << Json {{"discount_approval", "pending"}} << 60.0 << 100.0 << 201 << "";
        // The word "approved" is not one the route takes, so the sale is judged as having no
        // approval at all. With "online" the approval is looked for, and the code changes to
        // APPROVAL_NOT_FOUND.
        QTest::newRow("approval of another kind")
            << none << Json {{"discount_approval", "approved"}} << 60.0 << 100.0 << 422 << "DISCOUNT_ABOVE_LIMIT";
        QTest::newRow("online without its id")
            << none << Json {{"discount_approval", "online"}} << 60.0 << 100.0 << 422 << "APPROVAL_NOT_FOUND";
        QTest::newRow("online with an unknown id")
            << none << Json {{"discount_approval", "online"}, {"discount_approval_id", "nope"}} << 60.0 << 100.0
            << 422 << "APPROVAL_NOT_FOUND";
        // Without a gross there is nothing to take a percentage of, so even a discount of 1 counts
        // as above the limit.
        QTest::newRow("a discount without a gross") << none << none << 1.0 << 0.0 << 422 << "DISCOUNT_ABOVE_LIMIT";
        // 12.5 % passes here although it is above the shop's 10 %, so the policy's limit replaces
        // the shop's.
        QTest::newRow("the policy's own limit")
            << Json {{"max_discount_pct", 12.5}} << none << 12.5 << 100.0 << 201 << "";
        // A limit that cannot be read must not mean no limit: 11 % is refused, as under the shop's
        // 10 %.
        QTest::newRow("a limit that is no number")
            << Json {{"max_discount_pct", "lots"}} << none << 11.0 << 100.0 << 422 << "DISCOUNT_ABOVE_LIMIT";
        // The sale is built with a discount of 0, and the text "ten" then overwrites it.
        QTest::newRow("a discount that is no amount")
            << none << Json {{"discount", "ten"}} << 0.0 << 100.0 << 422 << "VALIDATION_ERROR";
    }
    void shouldHoldADiscountToTheLimitUnlessApproved()
    {
        QFETCH(Json, policy);
        QFETCH(Json, approvalFields);
        QFETCH(double, discount);
        QFETCH(double, gross);
        QFETCH(int, status);
        QFETCH(QString, code);
        // Rows without a policy leave sam as prepare() set him up.
        if (!policy.empty())
            till_->control("/__test/till/staff", {{"tenant_id", "shop-a"}, {"user_id", "sam"}, {"policy", policy}});
        Json sale = saleOf("t-1", discount, gross);
        // update() replaces keys that are already there, so it has to come after saleOf() for the
        // row's fields to win.
        sale.update(approvalFields);

        const HttpReply reply = till_->shops.callAs(till_->samToken, "POST", "/api/sales", sale);

        QCOMPARE(reply.status, status);
        if (!code.isEmpty())
            QCOMPARE(codeOf(reply), code);
        // A refused sale must not be stored either, whatever its answer said.
        QCOMPARE(sales().size(), std::size_t(status == 201 ? 1 : 0));
    }

    void shouldLetTheOwnerGiveAnyDiscount()
    {
        // 90 % is nine times the limit sam is held to, and the sale carries no approval.
        QCOMPARE(till_->shops.call("POST", "/api/sales", saleOf("t-1", 90, 100)).status, 201);
    }

    // An online approval counts for a sale of the requester's in this shop, by another
    // person, for a discount up to the amount approved, once.
    void shouldTakeAnOnlineApprovalOnlyForWhatItCovers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("approved");
        QTest::addColumn<QString>("requester");
        QTest::addColumn<QString>("approvedBy");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");

        // The sale's discount is 30 in all these rows, so an approval for the same amount covers
        // it, and 29.99 is a cent short.
        QTest::newRow("covering the discount") << "discount" << 30.0 << "sam" << "alice" << 201 << "";
        QTest::newRow("without naming the approver") << "discount" << 30.0 << "sam" << "" << 201 << "";
        QTest::newRow("a cent less than the discount")
            << "discount" << 29.99 << "sam" << "alice" << 422 << "APPROVAL_AMOUNT_EXCEEDED";
        QTest::newRow("for a cash out") << "cash_out" << 30.0 << "sam" << "alice" << 422 << "APPROVAL_NOT_FOR_THIS";
        // Erin asks for this approval herself, but sam makes the sale.
        QTest::newRow("for another requester")
            << "discount" << 30.0 << "erin" << "alice" << 422 << "APPROVAL_NOT_FOR_THIS";
        // Alice gives every approval here, so a sale that names erin contradicts it; leaving the
        // name out, as in the second row, is accepted.
        QTest::newRow("naming another approver")
            << "discount" << 30.0 << "sam" << "erin" << 422 << "APPROVAL_NOT_FOR_THIS";
    }
    void shouldTakeAnOnlineApprovalOnlyForWhatItCovers()
    {
        QFETCH(QString, action);
        QFETCH(double, approved);
        QFETCH(QString, requester);
        QFETCH(QString, approvedBy);
        QFETCH(int, status);
        QFETCH(QString, code);
        // The approval is asked for with the requester's own token, so the token and the requester
        // in the body agree.
        const QString token = requester == "erin" ? till_->erinToken : till_->samToken;
        const std::string approval = grant(token, requester.toUtf8().constData(), action.toUtf8().constData(), approved);

        const HttpReply reply
            = till_->shops.callAs(till_->samToken, "POST", "/api/sales", online("t-1", 30, approval, approvedBy));

        QCOMPARE(reply.status, status);
        if (!code.isEmpty())
            QCOMPARE(codeOf(reply), code);
    }

    // The same sale posted again is answered with the sale it made; another sale cannot use
    // the approval again.
    void shouldSpendAnApprovalOnOneSale()
    {
        const std::string approval = grant(till_->samToken, "sam", "discount", 30);
        const Json first = online("t-1", 30, approval, "alice");

        const HttpReply made = till_->shops.callAs(till_->samToken, "POST", "/api/sales", first);
        const HttpReply again = till_->shops.callAs(till_->samToken, "POST", "/api/sales", first);
        // 20 is below the 30 approved, so the amount cannot be the reason for the refusal, yet
        // above sam's 10 %, so the sale does need the approval.
        const HttpReply other
            = till_->shops.callAs(till_->samToken, "POST", "/api/sales", online("t-2", 20, approval, "alice"));

        QCOMPARE(made.status, 201);
        QCOMPARE(again.status, 201);
        // The repeat has the same client_txn_id and gets the first sale's id back; the spent
        // approval does not make it fail.
        QCOMPARE(again.json()["id"], made.json()["id"]);
        QCOMPARE(other.status, 422);
        QCOMPARE(codeOf(other), QStringLiteral("APPROVAL_USED"));
        QCOMPARE(sales().size(), std::size_t(1));
    }

    void shouldRefuseAnotherShopsApproval()
    {
        // Sets up a valid approval inside shop-b: bob gets a pin, tess the POS page, and the
        // request names shop-b as its shop.
        till_->control("/__test/till/staff", {{"tenant_id", "shop-b"}, {"user_id", "bob"}, {"pin", "9999"}});
        const QString bobsStaff = till_->shops.backend.createToken("tess", "shop-b", "staff");
        grantStaffPages(till_->shops.backend, till_->shops.otherToken, "tess", {"POS"});
        Json request = TillFixture::approvalBody("bob", "9999", "discount", 30, "tess");
        request["user_id"] = "shop-b";
        const HttpReply granted = till_->approve(bobsStaff, request, "till-9");
        QCOMPARE(granted.status, 200);

        // No approver is named, so the approval's shop is the one thing that does not fit. The
        // answer is the same as for an unknown id.
        const HttpReply reply = till_->shops.callAs(till_->samToken, "POST", "/api/sales",
            online("t-1", 30, granted.json()["approval_id"].get<std::string>(), ""));

        QCOMPARE(reply.status, 422);
        QCOMPARE(codeOf(reply), QStringLiteral("APPROVAL_NOT_FOUND"));
    }

private:
    // Has alice approve the amount with her pin and returns the approval's id, for use in
    // online().
    std::string grant(const QString& token, const char* requester, const char* action, double amount)
    {
        const HttpReply granted
            = till_->approve(token, TillFixture::approvalBody("alice", "2468", action, amount, requester));
        // On a failure QCOMPARE returns without a value, which would not compile in a function
        // that returns a string; the lambda gives it a void function to leave. The failure is
        // recorded and grant() goes on, with an empty id if the answer has none.
        [&] { QCOMPARE(granted.status, 200); }();
        return granted.json().value("approval_id", std::string());
    }

    // The gross is fixed at 100, so the discount given is also its percentage. An empty approver
    // leaves the field out altogether.
    static Json online(const char* txn, double discount, const std::string& approval, const QString& approvedBy)
    {
        Json sale = saleOf(txn, discount, 100);
        if (!approvedBy.isEmpty())
            sale["discount_approved_by"] = approvedBy.toStdString();
        sale["discount_approval"] = "online";
        sale["discount_approval_id"] = approval;
        return sale;
    }

    // Reads the list through call(), as the owner's test above does, and not with sam's token.
    Json sales() { return till_->shops.call("GET", "/api/sales").json()["data"]; }

    std::unique_ptr<TillFixture> till_;
};

// The moc output is included after the class because the Q_OBJECT class is declared in this source
// file.
ZZ_TEST_GUILESS_MAIN(sale_discount_test, SaleDiscountTest)
#include "sale_discount_test.moc"
