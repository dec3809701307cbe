// The user records of the local backend, driven over loopback the way the application
// and its other terminals use them.

#include "database.h"
#include "demo_seed.h"
#include "json_qtest.h"
#include "password_hash.h"
#include "shop_calls.h"

#include <QTest>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;


QString userPath(const char* id)
{
    return kUsers + '/' + QString::fromLatin1(id);
}

const Json ownerRecord {{"id", "alice"}, {"email", "alice@lens.test"}, {"shopName", "Lens Hub"},
    {"shopContactNumber", "0300"}, {"shopAddress", "Main St"}, {"lastSignedIn", "2024-05-01T10:00:00"},
    {"accountType", "owner"}};
// The record as the backend keeps it: its account type also in the database's own column.
const Json storedOwnerRecord = [] {
    // Copies ownerRecord during start-up, so that record must stay defined above this one: objects
    // in one source file are initialised in the order they are defined.
    Json record = ownerRecord;
    record["account_type"] = "owner";
    return record;
}();

} // namespace

// Sends user record requests to one backend that all but the demo test share, with its data reset
// before each test and data row. The tokens in ShopCalls are made once and go on working after
// those resets. Most tests create alice's record first and read it again at the end, to show that
// a refused request changed nothing.
class UserRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void shouldAnswerTheRecordAsItWasCreated();
    void shouldMergeAPutIntoTheRecord();
    void shouldRefuseARecordWithoutAnIdText_data();
    void shouldRefuseARecordWithoutAnIdText();
    void shouldRefuseASecondRecordWithTheSameId();
    void shouldNotFindAnUnknownRecordOrAnotherShops_data();
    void shouldNotFindAnUnknownRecordOrAnotherShops();
    void shouldRefuseOtherMethodsAndPathsUnderUsers_data();
    void shouldRefuseOtherMethodsAndPathsUnderUsers();
    void shouldKeepASecretOnlyAsItsHash_data();
    void shouldKeepASecretOnlyAsItsHash();
    void shouldRefuseASecretThatIsNeitherTextNorANumber();
    void shouldSeedTheDemoOwnersRecord();

private:
    std::unique_ptr<ShopCalls> shops_;
};

void UserRoutesTest::initTestCase()
{
    shops_ = std::make_unique<ShopCalls>();
}

void UserRoutesTest::init()
{
    shops_->backend.reset();
}

void UserRoutesTest::cleanupTestCase()
{
    // This destroys the ShopCalls object and the backend it holds, unlike the backend reset in
    // init, which keeps both for the next test.
    shops_.reset();
}

void UserRoutesTest::shouldAnswerTheRecordAsItWasCreated()
{
    const HttpReply created = shops_->call("POST", kUsers, ownerRecord);
    const HttpReply read = shops_->call("GET", userPath("alice"));

    QCOMPARE(created.status, 201);
    // A POST wraps the record in success and data, while the GET below answers with the bare
    // record.
    QCOMPARE(created.json(), (Json {{"success", true}, {"data", storedOwnerRecord}}));
    QCOMPARE(read.status, 200);
    QCOMPARE(read.json(), storedOwnerRecord);
}

void UserRoutesTest::shouldMergeAPutIntoTheRecord()
{
    QCOMPARE(shops_->call("POST", kUsers, ownerRecord).status, 201);
    // The foreign id in the body must be ignored: the path decides which record changes, and the
    // record keeps its own id.
    const Json change {{"id", "someone-else"}, {"currency", "SAR"}, {"countryCode", "+966"}, {"shopName", "Vision"}};

    const HttpReply put = shops_->call("PUT", userPath("alice"), change);

    // shopName is replaced in its place, while currency and countryCode are added at the end in
    // the order the change gives them. That order matters, because ordered_json compares members
    // in sequence.
    Json merged = storedOwnerRecord;
    merged["shopName"] = "Vision";
    merged["currency"] = "SAR";
    merged["countryCode"] = "+966";
    QCOMPARE(put.status, 200);
    QCOMPARE(put.json()["data"], merged);
    QCOMPARE(shops_->call("GET", userPath("alice")).json(), merged);
    // Shows that the PUT neither renamed the record nor made a second one under the id in its
    // body.
    QCOMPARE(shops_->call("GET", userPath("someone-else")).status, 404);
}

void UserRoutesTest::shouldRefuseARecordWithoutAnIdText_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Json>("body");
    QTest::newRow("no id") << QByteArray("POST") << kUsers << Json {{"email", "a@b.test"}};
    QTest::newRow("empty id") << QByteArray("POST") << kUsers << Json {{"id", ""}};
    QTest::newRow("numeric id") << QByteArray("POST") << kUsers << Json {{"id", 7}};
    // The list holds a valid record with an id already in use, so a backend that looked inside it
    // would answer 409 instead of the expected 400.
    QTest::newRow("list body") << QByteArray("POST") << kUsers << Json::array({ownerRecord});
    QTest::newRow("PUT of a list") << QByteArray("PUT") << userPath("alice") << Json::array({ownerRecord});
}

void UserRoutesTest::shouldRefuseARecordWithoutAnIdText()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(Json, body);
    // The record must exist first, so that the PUT row has a target and each row can check that it
    // stayed as it was.
    QCOMPARE(shops_->call("POST", kUsers, ownerRecord).status, 201);

    const HttpReply reply = shops_->call(method, path, body);

    QCOMPARE(reply.status, 400);
    QCOMPARE(reply.json()["code"], Json("BAD_REQUEST"));
    QCOMPARE(shops_->call("GET", userPath("alice")).json(), storedOwnerRecord);
}

void UserRoutesTest::shouldRefuseASecondRecordWithTheSameId()
{
    QCOMPARE(shops_->call("POST", kUsers, ownerRecord).status, 201);

    // The different shop name would show in the read below if the second POST replaced or merged
    // into the first record.
    const HttpReply again = shops_->call("POST", kUsers, Json {{"id", "alice"}, {"shopName", "Copy"}});

    QCOMPARE(again.status, 409);
    QCOMPARE(shops_->call("GET", userPath("alice")).json(), storedOwnerRecord);
}

void UserRoutesTest::shouldNotFindAnUnknownRecordOrAnotherShops_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<bool>("asOtherShop");
    QTest::addColumn<QString>("path");
    QTest::newRow("GET unknown") << QByteArray("GET") << false << userPath("nobody");
    QTest::newRow("PUT unknown") << QByteArray("PUT") << false << userPath("nobody");
    // Another shop's record gets the same 404 as an unknown one, so the answer does not reveal
    // that the id exists.
    QTest::newRow("GET other shop's") << QByteArray("GET") << true << userPath("alice");
    QTest::newRow("PUT other shop's") << QByteArray("PUT") << true << userPath("alice");
}

void UserRoutesTest::shouldNotFindAnUnknownRecordOrAnotherShops()
{
    QFETCH(QByteArray, method);
    QFETCH(bool, asOtherShop);
    QFETCH(QString, path);
    QCOMPARE(shops_->call("POST", kUsers, ownerRecord).status, 201);
    const QString& token = asOtherShop ? shops_->otherToken : shops_->ownToken;

    // One call serves all rows, so the GET rows send this body too. For the PUT rows, "Taken"
    // would show up in the final read if the change had gone through.
    const HttpReply reply = shops_->callAs(token, method, path, Json {{"shopName", "Taken"}});

    QCOMPARE(reply.status, 404);
    const Json answer = reply.json();
    QCOMPARE(answer["success"], Json(false));
    QCOMPARE(answer["code"], Json("NOT_FOUND"));
    QVERIFY(answer["message"].is_string());
    // The last read uses the owner's token, because the other shop cannot see the record whether
    // or not it was changed.
    QCOMPARE(shops_->call("GET", userPath("alice")).json(), storedOwnerRecord);
}

void UserRoutesTest::shouldRefuseOtherMethodsAndPathsUnderUsers_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("allowed"); // the Allow header of a 405
    // The Allow header is compared as plain text, so the order of the methods in it counts as
    // well.
    QTest::newRow("PATCH on the list") << QByteArray("PATCH") << kUsers << 405 << QByteArray("POST, GET");
    QTest::newRow("POST on a record") << QByteArray("POST") << userPath("alice") << 405
                                      << QByteArray("GET, PUT, DELETE");
    // The password path exists for PUT alone, so a GET is a wrong method and gets 405. The pin
    // path in the next row has no route at all, hence 404 and an empty Allow value.
    QTest::newRow("reading a password") << QByteArray("GET") << userPath("alice/password") << 405 << QByteArray("PUT");
    QTest::newRow("below a record") << QByteArray("PUT") << userPath("alice/pin") << 404 << QByteArray();
}

void UserRoutesTest::shouldRefuseOtherMethodsAndPathsUnderUsers()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, allowed);
    QCOMPARE(shops_->call("POST", kUsers, ownerRecord).status, 201);

    const HttpReply reply = shops_->call(method, path, Json::object());

    QCOMPARE(reply.status, status);
    QCOMPARE(reply.header("Allow"), allowed);
    const std::string message = reply.json()["message"].get<std::string>();
    // A 405 message opens with the method, for example "PATCH is not allowed on ", while a 404
    // message opens with "No route for ". Only this start is checked, and the whole message is
    // printed on failure.
    QVERIFY2(message.starts_with(status == 404 ? "No route for " : method.toStdString() + " is not allowed on "),
        message.c_str());
    QCOMPARE(shops_->call("GET", userPath("alice")).json(), storedOwnerRecord);
}

void UserRoutesTest::shouldKeepASecretOnlyAsItsHash_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Json>("secret");
    QTest::addColumn<QString>("secretText"); // as it is checked against the hash
    QTest::newRow("password") << "password" << Json("kim-secret-1") << "kim-secret-1";
    QTest::newRow("PIN as text") << "pin" << Json("739142") << "739142";
    // A number is hashed as its decimal text, so 739142 and "739142" must both match the same
    // secret text.
    QTest::newRow("PIN as a number") << "pin" << Json(739142) << "739142";
}

void UserRoutesTest::shouldKeepASecretOnlyAsItsHash()
{
    QFETCH(QString, name);
    QFETCH(Json, secret);
    QFETCH(QString, secretText);
    const std::string member = name.toStdString();
    // The request also brings its own _secrets member with the value "forged". The stored hash
    // must come from the real secret instead, which the match against firstHash proves.
    const Json staff {{"id", "kim"}, {"accountType", "staff"}, {member, secret}, {"_secrets", {{member, "forged"}}}};
    const auto storedHash = [&] {
        // Reads the backend's database file directly, because the answers leave the secrets out.
        // The query names no id, as kim's is the one user record this test creates, and an empty
        // result gives null.
        shop_backend::Database database(shops_->backend.databasePath().toStdString());
        auto select = database.prepare("SELECT body FROM documents WHERE collection = '/api/users'");
        return select.step() ? Json::parse(select.text(0)) : Json();
    };

    const HttpReply created = shops_->call("POST", kUsers, staff);
    // The stored record is read between the two requests, since the PUT replaces the first hash.
    const Json firstStored = storedHash();
    const HttpReply changed = shops_->call("PUT", userPath("kim"), {{member, "9999-new"}, {"shopName", "Kim"}});
    const Json secondStored = storedHash();
    const HttpReply read = shops_->call("GET", userPath("kim"));

    QCOMPARE(created.status, 201);
    QCOMPARE(changed.status, 200);
    // Neither the secret nor _secrets may appear here. account_type comes before shopName because
    // it was added on creation and shopName by the later PUT.
    QCOMPARE(read.json(), (Json {{"id", "kim"}, {"accountType", "staff"}, {"account_type", "staff"}, {"shopName", "Kim"}}));
    for (const HttpReply* answer : {&created, &changed, &read}) {
        // The search is for the member's name anywhere in the body, so even an emptied or masked
        // member would fail. It works because no other expected text contains "pin" or "password".
        QVERIFY2(!answer->body.contains(name.toUtf8()), answer->body.constData());
        QVERIFY(!answer->body.contains("pbkdf2"));
    }
    // Searches the whole stored record as text, so a plain copy of the secret under any member
    // would be found.
    QVERIFY(firstStored.dump().find(secretText.toStdString()) == std::string::npos);
    const std::string firstHash = firstStored["_secrets"][member].get<std::string>();
    QVERIFY(shop_backend::PasswordHash::matches(firstHash, secretText.toStdString()));
    QVERIFY(secondStored.dump().find("9999-new") == std::string::npos);
    // After the PUT the hash must match the new secret, so a change through the record itself has
    // to be hashed just like a creation.
    QVERIFY(shop_backend::PasswordHash::matches(secondStored["_secrets"][member].get<std::string>(), "9999-new"));
}

void UserRoutesTest::shouldRefuseASecretThatIsNeitherTextNorANumber()
{
    QCOMPARE(shops_->call("POST", kUsers, ownerRecord).status, 201);

    // An object and a boolean stand for the kinds of value that have no agreed text to hash.
    QCOMPARE(shops_->call("POST", kUsers, {{"id", "kim"}, {"password", {{"text", "x"}}}}).status, 400);
    QCOMPARE(shops_->call("PUT", userPath("alice"), {{"pin", true}}).status, 400);
    // The refused POST must not leave a record without its password, so kim has to be unknown
    // afterwards.
    QCOMPARE(shops_->call("GET", userPath("kim")).status, 404);
    QCOMPARE(shops_->call("GET", userPath("alice")).json(), storedOwnerRecord);
}

void UserRoutesTest::shouldSeedTheDemoOwnersRecord()
{
    using shop_backend::DemoSeed;
    // Starts a backend of its own, because the seeding is switched on by a start argument that the
    // shared one is not given here.
    BackendProcess backend({"--seed-demo"});
    HttpTestClient client;
    const QString token = backend.createToken("demo-owner", QString::fromLatin1(DemoSeed::tenantId), "owner");
    const HttpTestClient::Headers authorised {{"Authorization", "Bearer " + token.toUtf8()}};
    // Sends a new request at each call, so the second round reads the state after the reset and
    // not a kept answer. The token made above serves both rounds.
    const auto record = [&] { return client.send("GET", backend.url(userPath("demo-owner")), {}, authorised).json(); };

    // Round 0 checks the data seeded at start-up and round 1 the data seeded again by the reset
    // that ends round 0.
    for (int round = 0; round < 2; ++round) {
        const Json seeded = record();
        QCOMPARE(seeded["id"], Json("demo-owner"));
        QCOMPARE(seeded["email"], Json(DemoSeed::ownerEmail));
        // These members are checked for presence alone, so their demo values can change without
        // touching this test.
        for (const char* member : {"shop_name", "shop_address", "shop_contact_number", "currency", "is_tax_enabled",
                 "tax_label", "tax_percentage", "tax_number", "is_tax_inclusive", "tax_qr_code_type"})
            QVERIFY2(seeded.contains(member), member);
        // A reset brings it back with the rest of the demo data.
        backend.reset();
    }
}

ZZ_TEST_GUILESS_MAIN(user_routes_test, UserRoutesTest)
#include "user_routes_test.moc"
