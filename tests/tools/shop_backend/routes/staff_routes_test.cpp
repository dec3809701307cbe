// A shop's staff logins and till policies on the local backend, driven over loopback the
// way the staff page and the policies dialog use them.

#include "json_qtest.h"
#include "shop_calls.h"

#include <QProcess>
#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;


// Accounts outlive a reset of the backend, so each test signs its addresses with a number
// of its own: "kim@shop.test" becomes "kim+7@shop.test".
int testNumber = 0;

std::string address(const std::string& email)
{
    const auto at = email.find('@');
    // Text without an @ comes back as it is, which lets newLogin("") build a form with an empty
    // address.
    if (at == std::string::npos)
        return email;
    return email.substr(0, at) + "+" + std::to_string(testNumber) + email.substr(at);
}

// The form of a new login as the staff page sends it. The subscription is JSON written as text,
// not a nested object, and the address is signed here, so callers pass the plain one.
Json newLogin(const std::string& email, const char* password = "secret1")
{
    return {{"accountType", "staff"}, {"parentId", nullptr}, {"branchId", "shop-a"}, {"shopName", "Kim"},
        {"email", address(email)}, {"shopContactNumber", "0300"},
        {"subscription", R"({"permissions":{"Dashboard":true,"POS":false},"joiningDate":"2026-01-05T09:00:00.000"})"},
        {"password", password}};
}

Json login(const std::string& email, const char* password)
{
    // The address is signed as in newLogin, so both name the same account as long as they are
    // called within one test; init raises the number for the next.
    return {{"email", address(email)}, {"password", password}};
}

// What the sqlite3 program reads from a table of the backend's file, one row a line.
QString sqlite(const QString& databasePath, const QString& query)
{
    // The file is read by a separate program, so the answer shows what is stored there and not
    // what a route chooses to tell. If the program does not start, the result is empty text.
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {databasePath, query});
    process.waitForFinished(10000);
    // The program ends its output with a line break, which has to go before a count can be
    // compared with "0".
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

// One backend serves all the tests. Before each test or data row init resets it and raises
// testNumber, after which the test makes its own logins as the shop's owner and, where needed,
// signs in as one of them. recordId and token take the id and the token out of the answers, and
// policyOf reads back a till policy.
class StaffRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { shops_ = std::make_unique<ShopCalls>(); }
    void init()
    {
        shops_->backend.reset();
        ++testNumber;
    }
    void cleanupTestCase() { shops_.reset(); }

    void shouldSignInWithANewLoginAndListIt()
    {
        const HttpReply created = shops_->call("POST", kUsers, newLogin("kim@my-shop.co.uk"));
        QCOMPARE(created.status, 201);
        const Json record = created.json()["data"];
        QVERIFY(!record.contains("password"));

        // The login was made in small letters and signs in with capitals, so the case of the
        // address must not matter.
        const HttpReply signedIn = shops_->call("POST", "/api/users/login", login("KIM@my-shop.co.uk", "secret1"));
        QCOMPARE(signedIn.status, 200);
        const Json data = signedIn.json()["data"];
        QCOMPARE(data["id"], record["id"]);
        QCOMPARE(data["branchId"], Json("shop-a"));
        // newLogin("") is built just for its subscription: the text has to come back exactly as it
        // was sent.
        QCOMPARE(data["subscription"], newLogin("")["subscription"]);
        QVERIFY(!signedIn.body.contains("secret1"));

        const HttpReply listed = shops_->call("GET", kUsers + "?parent_id=shop-a");
        QCOMPARE(listed.status, 200);
        const Json rows = listed.json()["data"];
        // The owner whose token is used gets no row, as the list holds the staff logins alone.
        QCOMPARE(rows.size(), std::size_t {1});
        // The form is written in camel case (shopName) and the list answers in snake case
        // (shop_name), so the two sets of keys cannot be swapped.
        QCOMPARE(rows[0]["shop_name"], Json("Kim"));
        QCOMPARE(rows[0]["email"], Json(address("kim@my-shop.co.uk")));
        QCOMPARE(rows[0]["shop_contact_number"], Json("0300"));
        QCOMPARE(rows[0]["account_type"], Json("staff"));
        QVERIFY(rows[0]["created_at"].is_string());
        // Stored hashes begin with pbkdf2, so this finds a hash under whatever key it might be
        // sent.
        QVERIFY(!listed.body.contains("pbkdf2"));
        QCOMPARE(shops_->callAs(shops_->otherToken, "GET", kUsers + "?parent_id=shop-b").json()["data"], Json::array());
    }

    void shouldRefuseALoginTheApplicationWouldRefuse_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("shop");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("e-mail taken in another case") << "TAKEN@shop.test" << "secret1" << "shop-a" << 400
                                                      << "EMAIL_EXISTS";
        // An empty message means that the row checks the status and not the text of the answer.
        QTest::newRow("comma before @") << "ki,m@shop.test" << "secret1" << "shop-a" << 400 << "";
        QTest::newRow("dotless domain") << "kim@shop" << "secret1" << "shop-a" << 400 << "";
        QTest::newRow("trailing text") << "kim@shop.test x" << "secret1" << "shop-a" << 400 << "";
        // Seven characters are sent, but only five are left without the blanks around them, so
        // blanks must not help a password reach its length.
        QTest::newRow("five characters") << "kim@shop.test" << " 12345 " << "shop-a" << 400 << "";
        // This form is well made and fails on the shop alone, hence 403 where the others answer
        // 400.
        QTest::newRow("another shop") << "kim@shop.test" << "secret1" << "shop-b" << 403 << "";
    }

    void shouldRefuseALoginTheApplicationWouldRefuse()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, shop);
        QFETCH(int, status);
        QFETCH(QString, message);
        QCOMPARE(shops_->call("POST", kUsers, newLogin("taken@shop.test")).status, 201);
        Json body = newLogin(email.toStdString(), password.toStdString().c_str());
        // newLogin writes shop-a, so the shop of the row has to replace it.
        body["branchId"] = shop.toStdString();

        const HttpReply reply = shops_->call("POST", kUsers, body);

        QCOMPARE(reply.status, status);
        if (!message.isEmpty())
            QCOMPARE(reply.json()["message"], Json(message.toStdString()));
        // The one row is the login made at the start: the refused one left no record, and accounts
        // of earlier tests are not listed.
        QCOMPARE(shops_->call("GET", kUsers + "?parent_id=shop-a").json()["data"].size(), std::size_t {1});
    }

    void shouldKeepALoginsShopEmailAndType_data()
    {
        QTest::addColumn<Json>("change");
        QTest::addColumn<int>("status");
        // The protected fields may be sent as long as they keep their values, so a whole save of
        // the form passes and the new shop name goes through with it.
        QTest::newRow("the written form again") << Json {{"accountType", "staff"}, {"parentId", nullptr},
            {"branchId", "shop-a"}, {"email", "kim@shop.test"}, {"shopName", "Kim L"}} << 200;
        QTest::newRow("another e-mail") << Json {{"email", "new@shop.test"}} << 403;
        QTest::newRow("admin") << Json {{"accountType", "admin"}} << 403;
        QTest::newRow("another shop") << Json {{"branchId", "shop-b"}} << 403;
        // A password is refused here because it has a route of its own, which also ends the
        // tokens.
        QTest::newRow("a password") << Json {{"password", "secret2"}} << 403;
    }

    void shouldKeepALoginsShopEmailAndType()
    {
        QFETCH(Json, change);
        QFETCH(int, status);
        const QString id = recordId(shops_->call("POST", kUsers, newLogin("kim@shop.test")));
        // The address in the row is signed like that of the login; otherwise the row that repeats
        // the address would count as a change and answer 403.
        if (change.contains("email"))
            change["email"] = address(change["email"].get<std::string>());

        QCOMPARE(shops_->call("PUT", kUsers + '/' + id, change).status, status);

        // The first address and password still sign in after each row, whether the change was
        // taken or refused.
        QCOMPARE(shops_->call("POST", "/api/users/login", login("kim@shop.test", "secret1")).status, 200);
    }

    void shouldEndTheTokensOfAChangedPasswordOrADeletedLogin()
    {
        const QString id = recordId(shops_->call("POST", kUsers, newLogin("kim@shop.test")));
        const QString first = token(login("kim@shop.test", "secret1"));
        // The token works before the change, so the 401 further down can only come from the new
        // password.
        QCOMPARE(shops_->callAs(first, "GET", kUsers + '/' + id).status, 200);

        QCOMPARE(shops_->call("PUT", kUsers + '/' + id + "/password", Json {{"password", "12345"}}).status, 400);
        QCOMPARE(shops_->call("PUT", kUsers + '/' + id + "/password", Json {{"password", "secret2"}}).status, 200);

        QCOMPARE(shops_->callAs(first, "GET", kUsers + '/' + id).status, 401);
        QCOMPARE(shops_->call("POST", "/api/users/login", login("kim@shop.test", "secret1")).status, 401);
        // The first token is already dead, so the deletion needs a live one to end.
        const QString second = token(login("kim@shop.test", "secret2"));
        // This gives the login a row in till_staff, without which the count after the deletion
        // would prove nothing.
        QCOMPARE(shops_->call("PUT", "/api/pos/staff/" + id + "/policy", Json {{"pin", "1234"}}).status, 200);

        QCOMPARE(shops_->call("DELETE", kUsers + '/' + id).status, 200);

        QCOMPARE(shops_->callAs(second, "GET", kUsers + '/' + id).status, 401);
        // The owner's own token still works, so this is 404 for a record that is gone, while the
        // deleted login's token above gets 401.
        QCOMPARE(shops_->call("GET", kUsers + '/' + id).status, 404);
        QCOMPARE(shops_->call("POST", "/api/users/login", login("kim@shop.test", "secret2")).json()["isStaff"],
            Json(false));
        const QString database = shops_->backend.databasePath();
        // The row is counted in the file itself, because the routes could hide a policy that was
        // left behind.
        QCOMPARE(sqlite(database, "SELECT count(*) FROM till_staff WHERE user_id = '" + id + "'"), QString("0"));
        // Deleting a login also frees its address: the same one can be taken again within the
        // test.
        QCOMPARE(shops_->call("POST", kUsers, newLogin("kim@shop.test")).status, 201);
    }

    void shouldChangeOnlyTheShopsStaffLogins_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("status");
        // The owner belongs to the shop but is no staff login, hence 403. The owner of another
        // shop answers 404 just as an unknown id does, so the answer does not tell that the
        // account exists.
        QTest::newRow("the owner") << "alice" << 403;
        QTest::newRow("another shop's owner") << "bob" << 404;
        QTest::newRow("unknown") << "nobody" << 404;
    }

    void shouldChangeOnlyTheShopsStaffLogins()
    {
        QFETCH(QString, id);
        QFETCH(int, status);

        // The password is long enough to be accepted, so the status depends on the id alone.
        QCOMPARE(shops_->call("PUT", kUsers + '/' + id + "/password", Json {{"password", "secret2"}}).status, status);
        QCOMPARE(shops_->call("DELETE", kUsers + '/' + id).status, status);
    }

    void shouldKeepAPinOnlyAsAHash()
    {
        const QString id = recordId(shops_->call("POST", kUsers, newLogin("kim@shop.test")));

        // Eight digits are the longest PIN taken, and such a long number is unlikely to turn up by
        // chance in the texts searched below.
        const HttpReply saved = shops_->call("PUT", "/api/pos/staff/" + id + "/policy",
            Json {{"user_id", "shop-a"}, {"pin", "48151623"}});

        QCOMPARE(saved.status, 200);
        QCOMPARE(saved.json()["policy"]["has_pin"], Json(true));
        const HttpReply listed = shops_->call("GET", "/api/pos/staff/policies?user_id=shop-a");
        QVERIFY(!listed.body.contains("48151623"));
        QVERIFY(!listed.body.contains("pbkdf2"));
        const QString stored = sqlite(shops_->backend.databasePath(),
            "SELECT pin_hash FROM till_staff WHERE user_id = '" + id + "'");
        // Besides the form of the hash, this shows that the sqlite3 program ran and found the row;
        // the checks for missing text would also hold on an empty answer.
        QVERIFY2(stored.startsWith("pbkdf2-sha256$"), qPrintable(stored));
        QVERIFY(!stored.contains("48151623"));
        // The dump writes the whole database as SQL text, so a PIN or password kept readable in
        // any table would show up.
        const QString dump = sqlite(shops_->backend.databasePath(), ".dump");
        QVERIFY(!dump.contains("48151623"));
        QVERIFY(!dump.contains("secret1"));
    }

    void shouldTakeOnlyKnownPolicyValues_data()
    {
        QTest::addColumn<Json>("change");
        QTest::addColumn<int>("status");
        QTest::newRow("discount 12.5") << Json {{"max_discount_pct", 12.5}} << 200;
        // The limit itself is allowed: 100 passes and 100.5 does not. Null stands for no limit,
        // which is not the same as 0.
        QTest::newRow("discount 100") << Json {{"max_discount_pct", 100}} << 200;
        QTest::newRow("no discount limit") << Json {{"max_discount_pct", nullptr}} << 200;
        QTest::newRow("discount above 100") << Json {{"max_discount_pct", 100.5}} << 400;
        QTest::newRow("negative discount") << Json {{"max_discount_pct", -1}} << 400;
        QTest::newRow("discount as text") << Json {{"max_discount_pct", "10"}} << 400;
        QTest::newRow("no cash-out limit") << Json {{"max_cash_out_amount", nullptr}} << 200;
        QTest::newRow("cash-out 0") << Json {{"max_cash_out_amount", 0}} << 200;
        QTest::newRow("negative cash-out") << Json {{"max_cash_out_amount", -5}} << 400;
        QTest::newRow("flag 0") << Json {{"blind_close", 0}} << 200;
        // A flag is the number 0 or 1, so a JSON true is refused although it means the same.
        QTest::newRow("flag true") << Json {{"is_approver", true}} << 400;
        QTest::newRow("flag 2") << Json {{"can_view_x_report", 2}} << 400;
        // A PIN is text of four to eight digits. This row and the next lie just outside that
        // range, while other tests here save PINs of four and of eight digits.
        QTest::newRow("three-digit PIN") << Json {{"pin", "123"}} << 400;
        QTest::newRow("nine-digit PIN") << Json {{"pin", "123456789"}} << 400;
        QTest::newRow("PIN with a blank") << Json {{"pin", "12 34"}} << 400;
        QTest::newRow("PIN as a number") << Json {{"pin", 1234}} << 400;
        QTest::newRow("unknown key") << Json {{"role", "owner"}} << 400;
        // A change without any key is refused instead of passing as a save that does nothing.
        QTest::newRow("nothing") << Json::object() << 400;
        // The flag is valid, so the 403 comes from the shop named in user_id.
        QTest::newRow("another shop") << Json {{"user_id", "shop-b"}, {"blind_close", 0}} << 403;
    }

    void shouldTakeOnlyKnownPolicyValues()
    {
        QFETCH(Json, change);
        QFETCH(int, status);
        const QString id = recordId(shops_->call("POST", kUsers, newLogin("kim@shop.test")));
        const QString path = "/api/pos/staff/" + id + "/policy";
        // The whole policy is kept from before the call, so a refused change that was stored in
        // part would show in the comparison.
        const Json before = policyOf(id);

        const HttpReply reply = shops_->call("PUT", path, change);

        QVERIFY2(reply.status == status, reply.body.constData());
        const Json after = policyOf(id);
        if (status != 200) {
            QCOMPARE(after, before);
            return;
        }
        // A row that expects 200 may only hold keys the policy is answered with: after is const,
        // and reading a missing key of a const object with [] is not allowed by nlohmann. A PIN is
        // answered as has_pin and could not be compared this way.
        for (const auto& [key, value] : change.items())
            QCOMPARE(after[key], value);
        QCOMPARE(after["has_pin"], Json(false));
    }

    void shouldNameTheOwnerAndPolicyOnlyTheShopsPeople()
    {
        const QString id = recordId(shops_->call("POST", kUsers, newLogin("kim@shop.test")));

        // The owner can be given a PIN, although the staff routes refuse to change the owner's
        // login.
        QCOMPARE(shops_->call("PUT", "/api/pos/staff/alice/policy", Json {{"pin", "2468"}}).status, 200);
        QCOMPARE(shops_->call("PUT", "/api/pos/staff/bob/policy", Json {{"pin", "2468"}}).status, 404);

        const Json answer = policies();
        // The owner's entry has these two keys and no policy. The outer parentheses keep the macro
        // from reading the commas inside the braces as further arguments.
        QCOMPARE(answer["owner"], (Json {{"staff_id", "alice"}, {"has_pin", true}}));
        QCOMPARE(policyOf(id)["has_pin"], Json(false));
        for (const Json& member : answer["staff"])
            QCOMPARE(member["name"].is_string(), true);
    }

private:
    static QString recordId(const HttpReply& reply)
    {
        // QVERIFY2 leaves its function with a bare return, which a function returning a value
        // cannot have, so it sits in a lambda. A failure is recorded with the answer's text, but
        // the next line still runs.
        [&] { QVERIFY2(reply.status == 201, reply.body.constData()); }();
        return QString::fromStdString(reply.json()["data"]["id"].get<std::string>());
    }

    QString token(const Json& credentials)
    {
        const HttpReply reply = shops_->call("POST", "/api/users/login", credentials);
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        return QString::fromStdString(reply.json()["token"].get<std::string>());
    }

    // No user_id is sent, so the shop comes from the caller's token.
    Json policies() { return shops_->call("GET", "/api/pos/staff/policies").json(); }

    // The policy of one staff member; null when the answer lists none for the id.
    Json policyOf(const QString& id)
    {
        // The answer is kept in a variable because the loop runs over a part of it; a temporary
        // could be gone before the first step.
        const Json answer = policies();
        for (const Json& member : answer["staff"]) {
            if (member["staff_id"] == id.toStdString())
                return member["policy"];
        }
        return nullptr;
    }

    std::unique_ptr<ShopCalls> shops_;
};

ZZ_TEST_GUILESS_MAIN(staff_routes_test, StaffRoutesTest)
#include "staff_routes_test.moc"
