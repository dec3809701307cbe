// The backend's Firebase Authentication and Firestore emulator paths, checked over
// loopback in the REST shapes that the official emulators answer.

#include "backend_process.h"
#include "http_test_client.h"
#include "json_qtest.h"

#include <QTest>

namespace {

using Json = nlohmann::ordered_json;

// Starts a backend for each test and talks to it over HTTP as a Firebase client would: JSON for
// accounts and document commits, a form body for the token refresh. Emulators pairs the process
// with a client and its helpers build the requests, while update() gives the plain write that the
// commit tests then alter. Writes go to users/u1 unless a test renames them, so reading that
// document back after a refused commit shows whether anything was stored. Each test makes the
// accounts and documents it relies on, since its backend is its own.
const QString kAccounts = QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:");
const QString kDocuments = QStringLiteral("/v1/projects/p/databases/(default)/documents");
// The resource name as it stands inside a write: the document's URL path without the leading /v1/.
const std::string kDocumentName = "projects/p/databases/(default)/documents/users/u1";

// Members are destroyed in reverse order, so the client goes before the process it talks to.
struct Emulators {
    BackendProcess backend;
    HttpTestClient client;

    // Adds the query itself, so a path given here must not bring one of its own; requests that
    // need another query go through client.send directly.
    HttpReply post(const QString& path, const Json& body, const QByteArray& contentType = "application/json")
    {
        return client.send("POST", backend.url(path + QStringLiteral("?key=test-key")),
            QByteArray::fromStdString(body.dump()), {{"Content-Type", contentType}});
    }
    // Returns the body without checking the status, so a failed sign-up shows only when a test
    // looks at one of its members.
    Json signUp(const char* email)
    {
        return post(kAccounts + QStringLiteral("signUp"),
            {{"email", email}, {"password", "secret-pass"}, {"returnSecureToken", true}})
            .json();
    }
    // The argument becomes the "writes" member as it is, so even a single write has to be wrapped
    // in Json::array by the caller.
    HttpReply commit(const Json& writes) { return post(kDocuments + QStringLiteral(":commit"), {{"writes", writes}}); }
    // While users/u1 does not exist, this is an error object with code 404; the refusal tests use
    // that as proof that nothing was written.
    Json document() { return client.send("GET", backend.url(kDocuments + QStringLiteral("/users/u1"))).json(); }
};

// The write has no mask, precondition or transform; tests add those beside the "update" member.
Json update(const Json& fields)
{
    return {{"update", {{"name", kDocumentName}, {"fields", fields}}}};
}

} // namespace

class FirebaseEmulatorTest : public QObject {
    Q_OBJECT

private slots:
    void shouldAnswerSignUpAndSignInInTheRestShape()
    {
        Emulators emulators;
        // Signed up with capitals: the reply and the later sign-in both use the lower-case form,
        // so the address must be normalised before it is stored.
        const Json created = emulators.signUp("Owner@Shop.test");
        for (const char* member : {"idToken", "refreshToken", "localId"})
            QVERIFY2(created.value(member, std::string()).size() > 0, member);
        // The lifetime is text, not a number: Json("3600") and Json(3600) do not compare equal.
        QCOMPARE(created["expiresIn"], Json("3600"));
        QCOMPARE(created["email"], Json("owner@shop.test"));

        const Json signedIn = emulators
                                  .post(kAccounts + QStringLiteral("signInWithPassword"),
                                      {{"email", "owner@shop.test"}, {"password", "secret-pass"}})
                                  .json();
        QCOMPARE(signedIn["localId"], created["localId"]);
        QCOMPARE(signedIn["registered"], Json(true));

        const Json looked
            = emulators.post(kAccounts + QStringLiteral("lookup"), {{"idToken", signedIn["idToken"]}}).json();
        QCOMPARE(looked["users"][0]["localId"], created["localId"]);
        QCOMPARE(looked["users"][0]["emailVerified"], Json(false));
    }

    void shouldAnswerErrorsInTheGoogleShape()
    {
        Emulators emulators;
        emulators.signUp("owner@shop.test");
        const HttpReply taken = emulators.post(kAccounts + QStringLiteral("signUp"),
            {{"email", "owner@shop.test"}, {"password", "secret-pass"}});
        QCOMPARE(taken.status, 400);
        QCOMPARE(taken.json()["error"]["code"], Json(400));
        QCOMPARE(taken.json()["error"]["message"], Json("EMAIL_EXISTS"));
    }

    void shouldRefreshWithAFormBody()
    {
        Emulators emulators;
        const Json created = emulators.signUp("owner@shop.test");
        // The token goes in without percent-encoding, which works as long as it holds no
        // character, such as & or +, that a form body reads differently.
        const QByteArray form = "grant_type=refresh_token&refresh_token="
            + QByteArray::fromStdString(created["refreshToken"].get<std::string>());
        const HttpReply refreshed = emulators.client.send("POST",
            emulators.backend.url(QStringLiteral("/securetoken.googleapis.com/v1/token?key=k")), form,
            {{"Content-Type", "application/x-www-form-urlencoded"}});
        QCOMPARE(refreshed.status, 200);
        QCOMPARE(refreshed.json()["user_id"], created["localId"]);
        // The refresh follows the sign-up at once, so a token made only from the user and a time
        // in whole seconds could come out the same and fail here.
        QVERIFY(refreshed.json()["id_token"] != created["idToken"]);
        QCOMPARE(refreshed.json()["expires_in"], Json("3600"));
    }

    void shouldTakeIssuedIdTokensAsTheOwnersBearerToken()
    {
        Emulators emulators;
        const Json created = emulators.signUp("owner@shop.test");
        const QString uid = QString::fromStdString(created["localId"].get<std::string>());
        const auto status = [&](const std::string& token) {
            return emulators.client
                .send("GET", emulators.backend.url(QStringLiteral("/api/users/") + uid), {},
                    {{"Authorization", "Bearer " + QByteArray::fromStdString(token)}})
                .status;
        };
        QCOMPARE(status(created["idToken"].get<std::string>()), 404); // known caller, no record yet
        QCOMPARE(status("not-a-token"), 401);
    }

    void shouldServeTheTestRoutesOnlyWithTestControl()
    {
        // The other tests keep the default, which has test control on; without it both routes have
        // to look like unknown paths.
        BackendProcess plain({}, BackendProcess::TestControl::Disabled);
        HttpTestClient client;
        QCOMPARE(client.send("GET", plain.url(QStringLiteral("/__test/firebase/oob"))).status, 404);
        QCOMPARE(client.send("POST", plain.url(QStringLiteral("/__test/firebase/verify-email")), R"({"email":"a@b.c"})")
                     .status,
            404);
    }

    void shouldMergeByMaskAndStampTheServerTime()
    {
        Emulators emulators;
        // Firestore's JSON carries 64-bit integers as text, hence "1" here and "2" in the merge.
        const Json create = update({{"a", {{"stringValue", "x"}}}, {"b", {{"integerValue", "1"}}}});
        QCOMPARE(emulators.commit(Json::array({create})).status, 200);
        Json merge = update({{"b", {{"integerValue", "2"}}}, {"ignored", {{"stringValue", "y"}}}});
        // Only masked paths are touched: b goes from 1 to 2, a keeps x, and the field "ignored" is
        // sent but not stored. The path "gone" is in neither the write nor the document, and the
        // commit must still succeed.
        merge["updateMask"] = {{"fieldPaths", {"b", "gone"}}};
        // The dotted path makes a nested map, read back below as at, mapValue, fields, when. It
        // takes effect although the mask does not name it.
        merge["updateTransforms"] = {{{"fieldPath", "at.when"}, {"setToServerValue", "REQUEST_TIME"}}};
        QCOMPARE(emulators.commit(Json::array({merge})).status, 200);

        const Json fields = emulators.document()["fields"];
        // The parentheses around the Json value keep the macro from splitting its arguments at the
        // comma within the braces.
        QCOMPARE(fields["a"], (Json {{"stringValue", "x"}}));
        QCOMPARE(fields["b"], (Json {{"integerValue", "2"}}));
        QVERIFY(!fields.contains("ignored"));
        QVERIFY(fields["at"]["mapValue"]["fields"]["when"].contains("timestampValue"));
    }

    void shouldRefuseAMalformedCommitAsTheEmulatorDoesAndWriteNothing_data()
    {
        QTest::addColumn<Json>("malformed"); // the second write of the commit, or with "body" the whole body

        // Sets a member beside "update", such as a mask or a precondition; the lambda after it
        // replaces one inside "update", the name or the fields.
        const auto with = [](const char* member, const Json& value) {
            Json write = update({{"a", {{"stringValue", "x"}}}});
            write[member] = value;
            return write;
        };
        const auto updating = [](const char* member, const Json& value) {
            Json write = update({{"a", {{"stringValue", "x"}}}});
            write["update"][member] = value;
            return write;
        };
        QTest::newRow("writes not a list") << Json {{"body", {{"writes", Json::object()}}}};
        QTest::newRow("no writes") << Json {{"body", Json::object()}};
        QTest::newRow("body not an object") << Json {{"body", Json::array()}};
        QTest::newRow("write not an object") << Json(5);
        // Well formed in Firestore's own API, yet this backend has to answer it as an invalid
        // argument.
        QTest::newRow("a delete") << Json {{"delete", kDocumentName}};
        QTest::newRow("name not text") << updating("name", 5);
        QTest::newRow("name outside the documents") << updating("name", "projects/p");
        QTest::newRow("fields not a map") << updating("fields", "x");
        // A field's value has to be wrapped in its type, as in {"stringValue": "x"}; bare text is
        // refused.
        QTest::newRow("value not typed") << updating("fields", {{"a", "x"}});
        QTest::newRow("mask not an object") << with("updateMask", Json::array({"a"}));
        QTest::newRow("mask paths not a list") << with("updateMask", {{"fieldPaths", "a"}});
        QTest::newRow("mask path not text") << with("updateMask", {{"fieldPaths", {5}}});
        // Split at the dots, a..b has a nameless part in the middle.
        QTest::newRow("mask path with an empty part") << with("updateMask", {{"fieldPaths", {"a..b"}}});
        QTest::newRow("precondition not an object") << with("currentDocument", true);
        QTest::newRow("precondition not true or false") << with("currentDocument", {{"exists", "yes"}});
        QTest::newRow("transforms not a list") << with("updateTransforms", Json::object());
        QTest::newRow("unknown transform")
            << with("updateTransforms", {{{"fieldPath", "at"}, {"setToServerValue", "NOW"}}});
        QTest::newRow("transform path not text")
            << with("updateTransforms", {{{"fieldPath", 5}, {"setToServerValue", "REQUEST_TIME"}}});
    }

    void shouldRefuseAMalformedCommitAsTheEmulatorDoesAndWriteNothing()
    {
        QFETCH(Json, malformed);
        Emulators emulators;
        const Json valid = update({{"a", {{"stringValue", "x"}}}});

        // A row with a "body" member replaces the whole request. The others go second, behind a
        // valid write to users/u1, so the 404 read at the end shows that the valid write was
        // dropped together with the bad one.
        const HttpReply refused = malformed.is_object() && malformed.contains("body")
            ? emulators.post(kDocuments + QStringLiteral(":commit"), malformed["body"])
            : emulators.commit(Json::array({valid, malformed}));

        QCOMPARE(refused.status, 400);
        const Json error = refused.json()["error"];
        QCOMPARE(error["code"], Json(400));
        QCOMPARE(error["status"], Json("INVALID_ARGUMENT"));
        QVERIFY(!error["message"].get<std::string>().empty());
        QCOMPARE(emulators.document()["error"]["code"], Json(404));
    }

    void shouldRefuseAnUpdateOfAMissingDocumentAndWriteNothingOfTheCommit()
    {
        Emulators emulators;
        Json missing = update({{"a", {{"stringValue", "x"}}}});
        missing["update"]["name"] = "projects/p/databases/(default)/documents/users/missing";
        missing["currentDocument"] = {{"exists", true}};
        // The write to users/u1 comes first and would succeed alone; the failed precondition of
        // the second has to undo or prevent it.
        const HttpReply refused = emulators.commit(Json::array({update({{"a", {{"stringValue", "x"}}}}), missing}));
        QCOMPARE(refused.status, 404);
        QCOMPARE(refused.json()["error"]["status"], Json("NOT_FOUND"));
        QCOMPARE(emulators.document()["error"]["code"], Json(404));

        // A PATCH carries the same precondition in its query; without it, Firestore would create
        // the missing document.
        const HttpReply patched = emulators.client.send("PATCH",
            emulators.backend.url(kDocuments + QStringLiteral("/users/u1?currentDocument.exists=true")),
            R"({"fields":{}})");
        QCOMPARE(patched.status, 404);
    }
};

QTEST_GUILESS_MAIN(FirebaseEmulatorTest)
#include "firebase_emulator_test.moc"
