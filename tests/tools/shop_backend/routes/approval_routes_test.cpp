// A manager's approval at the till: who may approve whom, the PIN's refusals, and an
// approval spent on one cash-out of the requester's; driven over loopback.

#include "json_qtest.h"
#include "staff_pages.h"
#include "till_fixture.h"

#include <QTest>
#include <algorithm>
#include <memory>

#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// Whether the text stands as a value anywhere in the document. Tokens, times and ids
// are random, so a search of the whole dump could find the digits by chance.
bool holdsValue(const Json& document, const std::string& text)
{
    // Structured means an object or an array. Iterating an object visits its values, so a member's
    // name that equals the text is not a hit.
    if (document.is_structured())
        return std::any_of(document.begin(), document.end(), [&](const Json& v) { return holdsValue(v, text); });
    // The whole value has to be equal: "2468" inside a longer string does not count, and neither
    // does the number 2468, as Json keeps text and numbers apart.
    return document == text;
}

} // namespace

// Drives the approval endpoint and the cash movements that spend an approval, through one
// TillFixture kept for the whole suite. Before each test, init prepares the fixture, forbids sam
// any cash-out of his own and opens shift s-1, so a pay-out by sam depends on an approval. In the
// spending tests grant() has alice approve with her PIN and returns the approval's id, and
// withApproval() puts that id and her name into the movement that is then posted.
class ApprovalRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { till_ = std::make_unique<TillFixture>(); }
    void init()
    {
        // Qt Test runs init before each data row too, so prepare() has to leave a state in which
        // s-1 can be opened again.
        till_->prepare();
        // sam may take out nothing without an approval.
        till_->control("/__test/till/staff",
            {{"tenant_id", "shop-a"}, {"user_id", "sam"}, {"policy", {{"can_cash_out", 0}}}});
        // If a check in init fails, Qt Test skips the test function that would follow, so the
        // tests can count on an open shift.
        QCOMPARE(till_->openShift("s-1").status, 200);
    }
    void cleanupTestCase() { till_.reset(); }

    void shouldGrantAnApprovalByTheApproversPin()
    {
        const HttpReply byOwner
            = till_->approve(till_->samToken, TillFixture::approvalBody("alice", "2468", "cash_out", 50, "sam"));
        // The digits are erin's PIN, but the space in front makes it a wrong one: the PIN is taken
        // as sent, without trimming.
        const HttpReply byApprover
            = till_->approve(till_->samToken, TillFixture::approvalBody("erin", " 5555", "discount", 5, "sam"));

        QCOMPARE(byOwner.status, 200);
        QVERIFY(byOwner.json()["approval_id"].is_string());
        QCOMPARE(byOwner.json()["approved_by"], Json("alice"));
        QCOMPARE(byOwner.json()["approved_by_name"], Json("alice"));
        QCOMPARE(byApprover.status, 401);
    }

    void shouldRefuseAnApproverWhoMayNotApprove_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<Json>("payload");
        QTest::addColumn<int>("expectedStatus");
        QTest::addColumn<QString>("expectedCode");

        // erin may approve for others and the PIN is hers, so the refusal comes only from approver
        // and requester being the same person.
        QTest::newRow("approving oneself") << "erin" << TillFixture::approvalBody("erin", "5555", "cash_out", 5, "erin")
                                           << 422 << "SELF_APPROVAL";
        QTest::newRow("a staff member who is no approver")
            << "erin" << TillFixture::approvalBody("sam", "0000", "cash_out", 5, "erin") << 422 << "NOT_AN_APPROVER";
        // bob belongs to shop-b; the answer is the same as for a member of this shop who is no
        // approver.
        QTest::newRow("someone of another shop")
            << "sam" << TillFixture::approvalBody("bob", "0000", "cash_out", 5, "sam") << 422 << "NOT_AN_APPROVER";
        // The requester named in the body has to be the token's own user; here sam's token asks on
        // behalf of erin.
        QTest::newRow("requested for someone else")
            << "sam" << TillFixture::approvalBody("alice", "2468", "cash_out", 5, "erin") << 422
            << "REQUESTER_NOT_CALLER";
        QTest::newRow("another shop named")
            << "sam" << [] {
                   // In this body user_id holds the id of a shop, not of a person. Naming shop-b
                   // with sam's token is refused as 403, unlike the 422 of the rows above.
                   Json body = TillFixture::approvalBody("alice", "2468", "cash_out", 5, "sam");
                   body["user_id"] = "shop-b";
                   return body;
               }() << 403
            << "FORBIDDEN";
        QTest::newRow("an unknown action")
            << "sam" << TillFixture::approvalBody("alice", "2468", "refund", 5, "sam") << 400 << "BAD_REQUEST";
    }

    void shouldRefuseAnApproverWhoMayNotApprove()
    {
        QFETCH(QString, caller);
        QFETCH(Json, payload);
        QFETCH(int, expectedStatus);
        QFETCH(QString, expectedCode);

        // The table has only sam and erin as callers; a row with another name would go out with
        // erin's token unless this choice is extended.
        const HttpReply reply = till_->approve(caller == "sam" ? till_->samToken : till_->erinToken, payload);

        QCOMPARE(reply.status, expectedStatus);
        QCOMPARE(codeOf(reply), expectedCode);
        QVERIFY(!reply.json().contains("approval_id"));
    }

    void shouldRefuseAnUnregisteredTerminal()
    {
        // The same body gets 200 from the default terminal in
        // shouldKeepThePinOutOfTheRequestLogAndTheBootstrap, so the terminal alone decides here.
        const HttpReply reply = till_->approve(
            till_->samToken, TillFixture::approvalBody("alice", "2468", "cash_out", 5, "sam"), "till-9");

        QCOMPARE(reply.status, 403);
        QCOMPARE(codeOf(reply), QStringLiteral("TERMINAL_NOT_REGISTERED"));
    }

    // Five wrong PINs lock that approver for everyone and that requester for every
    // approver, at every terminal of the shop; others go on.
    void shouldRefuseTheRightPin_afterFiveWrongOnesForThatApproverOrByThatRequester()
    {
        const Json wrong = TillFixture::approvalBody("alice", "1111", "cash_out", 5, "sam");
        const Json right = TillFixture::approvalBody("alice", "2468", "cash_out", 5, "sam");
        for (int attempt = 0; attempt < 5; ++attempt)
            QCOMPARE(till_->approve(till_->samToken, wrong).status, 401);

        // The sixth attempt has the right PIN and still gets 429, so the lock outranks a correct
        // PIN.
        const HttpReply blocked = till_->approve(till_->samToken, right);
        const HttpReply elsewhere = till_->approve(till_->samToken, right, "till-2");
        // The next probes separate the two counts: erin approving for sam is stopped by sam's
        // count as requester, and alice approving for erin by alice's count as approver.
        const HttpReply otherApprover
            = till_->approve(till_->samToken, TillFixture::approvalBody("erin", "5555", "cash_out", 5, "sam"));
        const HttpReply otherRequester
            = till_->approve(till_->erinToken, TillFixture::approvalBody("alice", "2468", "cash_out", 5, "erin"));
        // alice is the requester this time, so her lock as an approver must not stop her from
        // asking; neither count applies and the approval is granted.
        const HttpReply neither
            = till_->approve(till_->shops.ownToken, TillFixture::approvalBody("erin", "5555", "cash_out", 5, "alice"));

        QCOMPARE(blocked.status, 429);
        QCOMPARE(elsewhere.status, 429);
        QCOMPARE(otherApprover.status, 429);
        QCOMPARE(otherRequester.status, 429);
        QCOMPARE(neither.status, 200);
    }

    // A requester who registers a new terminal for every guess gains nothing by it.
    void shouldLockAPinGuessedFromTwentyNewTerminalsAfterFive()
    {
        int refusedAsWrong = 0;
        for (int terminal = 1; terminal <= 20; ++terminal) {
            const std::string id = "guess-" + std::to_string(terminal);
            till_->registerTerminal(till_->shops.ownToken, "shop-a", id.c_str());
            // Guesses 1 to 19 are 1001 to 1019, all wrong. The twentieth is alice's real PIN,
            // which has to be refused as well because the lock stands by then.
            const std::string guess = terminal == 20 ? "2468" : std::to_string(1000 + terminal);
            const HttpReply reply = till_->approve(
                till_->samToken, TillFixture::approvalBody("alice", guess.c_str(), "discount", 50, "sam"), id.c_str());
            QVERIFY2(reply.status == 401 || reply.status == 429, reply.body.constData());
            refusedAsWrong += reply.status == 401 ? 1 : 0;
        }

        // Attempts 1 to 5 count as wrong and 6 to 20 meet the lock. With a count kept for each
        // terminal, 19 would be refused as wrong and the last would get 200, failing the check in
        // the loop.
        QCOMPARE(refusedAsWrong, 5);
    }

    void shouldKeepThePinOutOfTheRequestLogAndTheBootstrap()
    {
        const Json request = TillFixture::approvalBody("alice", "2468", "cash_out", 5, "sam");
        QCOMPARE(till_->approve(till_->samToken, request).status, 200);

        // Both are fetched after the approval went through, so the log already has its entry.
        const Json log = till_->shops.backend.receivedRequests();
        const Json bootstrap = till_->shops.call("GET", "/api/pos/bootstrap?user_id=shop-a&terminal_id=till-1").json();
        const auto approval = std::find_if(
            log.begin(), log.end(), [](const Json& entry) { return entry["path"] == "/api/pos/approvals"; });

        // Has to come before the dereference below: a failed QVERIFY leaves the function.
        QVERIFY(approval != log.end());
        // The log keeps a body as one string, which holdsValue compares only as a whole, so a PIN
        // inside it can be seen only after this second parse.
        const Json sentBody = Json::parse((*approval)["body"].get<std::string>());
        QCOMPARE(sentBody["approver_id"], "alice");
        QCOMPARE(sentBody["pin"], "");
        QVERIFY(!holdsValue(log, "2468"));
        QVERIFY(!holdsValue(bootstrap, "2468"));
        const std::string bootstrapText = bootstrap.dump();
        // The closing quote is left out on purpose, so any member whose name begins with "pin" is
        // caught, not just "pin" itself. The next line looks for the name of the hash scheme, in
        // case a derived value is sent under another name.
        QVERIFY(bootstrapText.find("\"pin") == std::string::npos);
        QVERIFY(bootstrapText.find("pbkdf2") == std::string::npos);
    }

    void shouldLetAnApprovalServeOneCashOutOnly()
    {
        const std::string approval = grant("cash_out", 50);
        const Json payOut = withApproval(TillFixture::movementBody("shop-a", "m-1", "s-1", "pay_out", 50), approval);
        auto keyed = ShopCalls::headers(till_->samToken);
        // Both sends share this key and the same body, so the second has to repeat the first
        // answer instead of failing with APPROVAL_USED.
        keyed.append(std::pair {QByteArray("Idempotency-Key"), QByteArray("cash-m-1")});
        const auto send = [&](const Json& body) {
            return till_->shops.client.send("POST", till_->shops.backend.url("/api/pos/shifts/cash-movement"),
                QByteArray::fromStdString(body.dump()), keyed);
        };

        const HttpReply first = send(payOut);
        const HttpReply replay = send(payOut);
        // A new movement of 10, sent without the key. It would fit within the approved 50, so the
        // refusal can only come from the approval being spent: what is left of its amount cannot
        // be drawn later.
        const HttpReply second = till_->shops.callAs(till_->samToken, "POST", "/api/pos/shifts/cash-movement",
            withApproval(TillFixture::movementBody("shop-a", "m-2", "s-1", "pay_out", 10), approval));

        QCOMPARE(first.status, 200);
        QCOMPARE(first.json()["movement"]["approval_id"], Json(approval));
        QCOMPARE(replay.status, 200);
        QCOMPARE(replay.json(), first.json());
        QCOMPARE(second.status, 422);
        QCOMPARE(codeOf(second), QStringLiteral("APPROVAL_USED"));
        const Json current = till_->currentShift();
        // 50 remain after one pay-out of 50. Had the replay paid again, the sum would be 0, and
        // had m-2 gone through, it would be 40.
        QCOMPARE(current["summary"]["expected_cash"], Json(50.0));
    }

    void shouldRefuseAnApprovalForAnotherWrite_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("approved");
        QTest::addColumn<QString>("requester");
        QTest::addColumn<QString>("approvedBy");
        QTest::addColumn<QString>("expectedCode");

        // Every row tries a pay-out of 50, so an approval for 49.99 falls short by one cent.
        QTest::newRow("more than approved") << "cash_out" << 49.99 << "sam" << "alice" << "APPROVAL_AMOUNT_EXCEEDED";
        QTest::newRow("another action") << "discount" << 50.0 << "sam" << "alice" << "APPROVAL_NOT_FOR_THIS";
        QTest::newRow("another requester") << "cash_out" << 50.0 << "erin" << "alice" << "APPROVAL_NOT_FOR_THIS";
        // The approval comes from alice, but the pay-out names erin as the approver.
        QTest::newRow("another approver named") << "cash_out" << 50.0 << "sam" << "erin" << "APPROVAL_NOT_FOR_THIS";
    }

    void shouldRefuseAnApprovalForAnotherWrite()
    {
        QFETCH(QString, action);
        QFETCH(double, approved);
        QFETCH(QString, requester);
        QFETCH(QString, approvedBy);
        QFETCH(QString, expectedCode);
        const QString requesterToken = requester == "erin" ? till_->erinToken : till_->samToken;
        // Made with the requester's token, while the pay-out below always goes out with sam's;
        // that mismatch is what the "another requester" row tests.
        const std::string approval = grant(action.toStdString(), approved, requesterToken);
        Json payOut = withApproval(TillFixture::movementBody("shop-a", "m-1", "s-1", "pay_out", 50), approval);
        // Replaces the name that withApproval() has just set, so this has to come after it.
        payOut["approved_by"] = approvedBy.toStdString();

        const HttpReply reply = till_->shops.callAs(till_->samToken, "POST", "/api/pos/shifts/cash-movement", payOut);

        QCOMPARE(reply.status, 422);
        QCOMPARE(codeOf(reply), expectedCode);
    }

    void shouldRefuseAnotherShopsApproval()
    {
        // bob is given a PIN and tess the POS page so that shop-b can issue a real approval; the
        // check for 200 makes sure that the refusal at the end is not due to a failed grant.
        till_->control("/__test/till/staff", {{"tenant_id", "shop-b"}, {"user_id", "bob"}, {"pin", "9999"}});
        const QString bobsStaff = till_->shops.backend.createToken("tess", "shop-b", "staff");
        grantStaffPages(till_->shops.backend, till_->shops.otherToken, "tess", {"POS"});
        Json request = TillFixture::approvalBody("bob", "9999", "cash_out", 50, "tess");
        request["user_id"] = "shop-b";
        const HttpReply granted = till_->approve(bobsStaff, request, "till-9");
        QCOMPARE(granted.status, 200);

        // The action fits and 5 is well below the approved 50. The approval exists, but for shop-a
        // it has to look as if it did not.
        const HttpReply reply = till_->shops.callAs(till_->samToken, "POST", "/api/pos/shifts/cash-movement",
            withApproval(TillFixture::movementBody("shop-a", "m-1", "s-1", "pay_out", 5),
                granted.json()["approval_id"].get<std::string>()));

        QCOMPARE(reply.status, 422);
        QCOMPARE(codeOf(reply), QStringLiteral("APPROVAL_NOT_FOUND"));
    }

private:
    // Without a token sam is the requester. The status is not checked: a refused request gives an
    // empty id, and the test fails only at its later checks.
    std::string grant(const std::string& action, double amount, const QString& token = {})
    {
        const QString requester = token.isEmpty() ? till_->samToken : token;
        // The name has to fit the token, because a body that names someone else is refused with
        // REQUESTER_NOT_CALLER. Only the tokens of sam and erin are told apart here; any other
        // would be sent with sam's name.
        const char* requesterId = requester == till_->erinToken ? "erin" : "sam";
        const Json request = TillFixture::approvalBody("alice", "2468", action.c_str(), amount, requesterId);
        return till_->approve(requester, request).json().value("approval_id", std::string());
    }

    // The movement is taken by value, so the caller's copy stays as it was. The approver is always
    // alice, as in grant(); a test that needs another name has to overwrite it afterwards.
    static Json withApproval(Json movement, const std::string& approval)
    {
        movement["approved_by"] = "alice";
        movement["approval_id"] = approval;
        return movement;
    }

    std::unique_ptr<TillFixture> till_;
};

ZZ_TEST_GUILESS_MAIN(approval_routes_test, ApprovalRoutesTest)
#include "approval_routes_test.moc"
