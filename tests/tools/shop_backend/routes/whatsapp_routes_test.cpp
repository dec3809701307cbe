// The backend's stand-in for the WhatsApp gateway, driven over loopback the way the
// application and the tests of later screens use it.

#include "backend_process.h"
#include "http_test_client.h"
#include "json_qtest.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

// A running backend, its owner of "shop-a" signed in. One for all tests: each starts
// from a reset.
struct Gateway {
    BackendProcess backend;
    HttpTestClient client;
    // Made by a call on backend, so backend must be declared above it: members are initialised in
    // the order of their declaration.
    QString token = backend.createToken(QStringLiteral("owner-a"), QStringLiteral("shop-a"), QStringLiteral("owner"));

    HttpReply call(const QByteArray& method, const QString& path, const Json& payload = nullptr)
    {
        return send(method, path, payload, {{"Authorization", "Bearer " + token.toUtf8()}});
    }

    // Sends no Authorization header. The /__test routes are driven without a sign-in, and tests
    // use them to play the phone and to read what was sent.
    HttpReply control(const QByteArray& method, const QString& path, const Json& payload = nullptr)
    {
        return send(method, path, payload, {});
    }

    Json status() { return call("GET", "/api/whatsapp/status/shop-a").json(); }

    // Plays the phone's side of linking for shop-a. Without a number the member is left out of the
    // body, and the backend has to use the one it already knows from the pairing request or an
    // earlier stage.
    HttpReply movePhone(const char* stage, const char* phoneNumber = nullptr)
    {
        Json body {{"shop_id", "shop-a"}, {"stage", stage}};
        if (phoneNumber)
            body["phone_number"] = phoneNumber;
        return control("POST", "/__test/whatsapp/phone", body);
    }

    // Takes shop-a to connected. The QR code has to be asked for first, since a phone can't move
    // while no code waits for it. A failed QCOMPARE leaves only this helper and marks the test as
    // failed; the caller goes on.
    void link()
    {
        QCOMPARE(call("POST", "/api/whatsapp/qr/shop-a").status, 200);
        QCOMPARE(movePhone("connected", "923001234567").status, 200);
    }

    Json sent() { return control("GET", "/__test/whatsapp/messages").json()["data"]; }

private:
    HttpReply send(const QByteArray& method, const QString& path, const Json& payload, HttpTestClient::Headers headers)
    {
        headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
        // A null payload becomes an empty body and not the text "null".
        const QByteArray bytes = payload.is_null() ? QByteArray() : QByteArray::fromStdString(payload.dump());
        return client.send(method, backend.url(path), bytes, headers);
    }
};

// Compared as whole objects, so a phone number left over after unlinking would fail the test. The
// equality of ordered_json counts the order of the members too.
const Json disconnected {{"status", "DISCONNECTED"}, {"is_active", false}};
const Json notConnected {{"success", false}, {"message", "WhatsApp is not connected"}};

} // namespace

// The backend process is shared and reset before each test and each data row, so a test that needs
// a linked phone, templates or customers must set them up itself.
class WhatsappRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { fixture_ = std::make_unique<Gateway>(); }
    void init()
    {
        fixture_->backend.reset();
        // Resets once more through the HTTP route and checks its answer, so that a test doesn't
        // start if that route fails.
        QCOMPARE(fixture_->control("POST", "/__test/reset").status, 200);
    }
    void cleanupTestCase() { fixture_.reset(); }

    // Follows the status from DISCONNECTED over QR_READY and PAIRED to CONNECTED. is_active turns
    // true only at the last step; a paired phone is not yet active.
    void shouldLinkByQrCodeThroughPairedToConnected()
    {
        Gateway& gateway = *fixture_;
        QCOMPARE(gateway.status(), disconnected);

        const HttpReply qr = gateway.call("POST", "/api/whatsapp/qr/shop-a");

        QCOMPARE(qr.status, 200);
        const QString image = QString::fromStdString(qr.json()["qr_code"].get<std::string>());
        QVERIFY(image.startsWith(QStringLiteral("data:image/png;base64,")));
        // The part after the last comma is the base64 text, and its first decoded bytes must be
        // the PNG signature. In the literal the escape \x89 ends before the P, as P is no hex
        // digit.
        QVERIFY(QByteArray::fromBase64(image.section(',', -1).toLatin1()).startsWith("\x89PNG\r\n"));
        QCOMPARE(gateway.status(), Json({{"status", "QR_READY"}, {"is_active", false}}));
        QCOMPARE(gateway.movePhone("paired", "971501234567").json(),
            Json({{"status", "PAIRED"}, {"is_active", false}}));
        // No number is given here, so the one from the paired stage has to be kept and shown in
        // the status.
        QCOMPARE(gateway.movePhone("connected").status, 200);
        QCOMPARE(gateway.status(),
            Json({{"status", "CONNECTED"}, {"is_active", true}, {"phone_number", "971501234567"}}));
    }

    // The number comes from the request for the code and not from the phone, which connects below
    // without giving one.
    void shouldLinkByPairingCodeTheNumberItWasAskedFor()
    {
        Gateway& gateway = *fixture_;

        const HttpReply pairing = gateway.call("POST", "/api/whatsapp/pair/shop-a", {{"phone_number", "923001234567"}});

        QCOMPARE(pairing.status, 200);
        const QString code = QString::fromStdString(pairing.json()["pairing_code"].get<std::string>());
        // Two groups of four capitals or digits, where 0 and 1 may not occur.
        QVERIFY2(QRegularExpression("^[A-Z2-9]{4}-[A-Z2-9]{4}$").match(code).hasMatch(), qPrintable(code));
        QCOMPARE(gateway.status()["status"], "PAIRING_CODE_READY");
        QCOMPARE(gateway.movePhone("connected").status, 200);
        QCOMPARE(gateway.status()["phone_number"], "923001234567");
    }

    void shouldRefuseToLinkAgainWhileConnected_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<nlohmann::ordered_json>("payload");

        QTest::newRow("QR code") << QStringLiteral("/api/whatsapp/qr/shop-a") << Json();
        QTest::newRow("pairing code") << QStringLiteral("/api/whatsapp/pair/shop-a")
                                      << Json {{"phone_number", "923001234567"}};
    }

    // Either way of linking is refused with 409 once a phone is connected, and the refusal must
    // leave the connection as it is.
    void shouldRefuseToLinkAgainWhileConnected()
    {
        QFETCH(QString, path);
        QFETCH(nlohmann::ordered_json, payload);
        Gateway& gateway = *fixture_;
        gateway.link();

        const HttpReply reply = gateway.call("POST", path, payload);

        QCOMPARE(reply.status, 409);
        QCOMPARE(reply.json()["code"], "ALREADY_CONNECTED");
        QCOMPARE(gateway.status()["status"], "CONNECTED");
    }

    // A phone can't connect before a code was asked for, and once connected it can't go back to
    // paired; both are conflicts. An unknown stage is a bad request even in a state where a known
    // one gives 409, so the stage is checked before the state.
    void shouldMoveThePhoneOnlyWhenACodeWaitsForIt()
    {
        Gateway& gateway = *fixture_;

        QCOMPARE(gateway.movePhone("connected", "923001234567").status, 409);
        gateway.link();
        QCOMPARE(gateway.movePhone("paired").status, 409);
        QCOMPARE(gateway.movePhone("linked").status, 400);
    }

    void shouldUnlinkOnDisconnect()
    {
        Gateway& gateway = *fixture_;
        gateway.link();

        QCOMPARE(gateway.call("POST", "/api/whatsapp/disconnect/shop-a").json(), Json({{"success", true}}));
        QCOMPARE(gateway.status(), disconnected);
        // Disconnecting a shop that is not linked is no error, so the call can be repeated.
        QCOMPARE(gateway.call("POST", "/api/whatsapp/disconnect/shop-a").status, 200);
    }

    void shouldSendAndRecordMessagesOnlyWhenConnected()
    {
        Gateway& gateway = *fixture_;
        const Json message {{"shop_id", "shop-a"}, {"phone_number", "923001234567"}, {"message", "نظارتك جاهزة 👓"}};

        // The same message is sent before and after linking. The first try must be neither
        // recorded nor kept for later: after the second, the record holds exactly one message,
        // with its Arabic text and emoji unchanged.
        QCOMPARE(gateway.call("POST", "/api/whatsapp/send", message).json(), notConnected);
        QCOMPARE(gateway.sent(), Json::array());
        gateway.link();

        const HttpReply sent = gateway.call("POST", "/api/whatsapp/send", message);

        QCOMPARE(sent.status, 200);
        QCOMPARE(sent.json(), Json({{"success", true}}));
        QCOMPARE(gateway.sent(), Json::array({message}));
    }

    void shouldRefuseAMessageWithoutItsThreeTexts_data()
    {
        QTest::addColumn<nlohmann::ordered_json>("payload");

        QTest::newRow("no message") << Json {{"shop_id", "shop-a"}, {"phone_number", "923001234567"}};
        QTest::newRow("empty number") << Json {{"shop_id", "shop-a"}, {"phone_number", ""}, {"message", "Hi"}};
        QTest::newRow("number as a number") << Json {{"shop_id", "shop-a"}, {"phone_number", 923}, {"message", "Hi"}};
        QTest::newRow("not an object") << Json::array({"shop-a", "923001234567", "Hi"});
    }

    void shouldRefuseAMessageWithoutItsThreeTexts()
    {
        QFETCH(nlohmann::ordered_json, payload);
        Gateway& gateway = *fixture_;
        // The phone is linked first, so a refusal can only come from the payload and not from a
        // missing connection.
        gateway.link();

        QCOMPARE(gateway.call("POST", "/api/whatsapp/send", payload).status, 400);
        QCOMPARE(gateway.sent(), Json::array());
    }

    void shouldServeOnlyTheCallersOwnShop_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<nlohmann::ordered_json>("payload");

        // One payload serves the five operations: pair needs the number and templates takes the
        // text. Both are valid, so the shop in the path is the reason for the refusal.
        for (const char* operation : {"qr", "pair", "disconnect", "send-checkup-reminders", "templates"})
            QTest::newRow(operation) << QByteArray("POST") << QStringLiteral("/api/whatsapp/%1/shop-b").arg(operation)
                                     << Json {{"phone_number", "923001234567"}, {"ready", "Hi"}};
        QTest::newRow("status") << QByteArray("GET") << QStringLiteral("/api/whatsapp/status/shop-b") << Json();
        QTest::newRow("read templates") << QByteArray("GET") << QStringLiteral("/api/whatsapp/templates/shop-b")
                                        << Json();
        QTest::newRow("send") << QByteArray("POST") << QStringLiteral("/api/whatsapp/send")
                              << Json {{"shop_id", "shop-b"}, {"phone_number", "923001234567"}, {"message", "Hi"}};
    }

    void shouldServeOnlyTheCallersOwnShop()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(nlohmann::ordered_json, payload);
        Gateway& gateway = *fixture_;
        // The second owner asks for a QR code for shop-b, which gives that shop a state that a
        // call from outside could disturb.
        const QString other = gateway.backend.createToken("owner-b", "shop-b", "owner");
        HttpTestClient otherClient;
        QCOMPARE(otherClient.send("POST", gateway.backend.url("/api/whatsapp/qr/shop-b"), {},
                     {{"Authorization", "Bearer " + other.toUtf8()}}).status, 200);

        const HttpReply reply = gateway.call(method, path, payload);

        QCOMPARE(reply.status, 403);
        // Shop B's QR code still waits for its phone, and nothing was sent in its name.
        QCOMPARE(gateway.control("POST", "/__test/whatsapp/phone",
                     {{"shop_id", "shop-b"}, {"stage", "connected"}, {"phone_number", "923001234567"}}).status, 200);
        QCOMPARE(gateway.sent(), Json::array());
    }

    void shouldAnswerNotFoundForAPathWithoutAShop_data()
    {
        QTest::addColumn<QString>("path");

        // An empty shop after the last slash counts as no path at all, just like a path without
        // the slash or with an unknown operation.
        QTest::newRow("no shop") << QStringLiteral("/api/whatsapp/status/");
        QTest::newRow("no slash") << QStringLiteral("/api/whatsapp/status");
        QTest::newRow("unknown operation") << QStringLiteral("/api/whatsapp/unknown/shop-a");
    }

    void shouldAnswerNotFoundForAPathWithoutAShop()
    {
        QFETCH(QString, path);
        Gateway& gateway = *fixture_;

        QCOMPARE(gateway.call("GET", path).status, 404);
    }

    void shouldKeepTheTemplatesTheShopSaved()
    {
        Gateway& gateway = *fixture_;
        QCOMPARE(gateway.call("GET", "/api/whatsapp/templates/shop-a").json(),
            Json({{"success", true}, {"templates", Json::object()}}));

        // A null leaves a template as it was: receipt stays unsaved here, and in the next save
        // ready keeps its text while repair is added.
        QCOMPARE(gateway.call("POST", "/api/whatsapp/templates/shop-a",
                     {{"receipt", nullptr}, {"ready", "Ready {customer_name}"}}).status, 200);
        QCOMPARE(gateway.call("POST", "/api/whatsapp/templates/shop-a",
                     {{"ready", nullptr}, {"repair", "Repaired"}}).status, 200);
        // One value of the wrong type refuses the whole save. Neither the 5 nor the valid checkup
        // text may show up in the templates read below.
        QCOMPARE(gateway.call("POST", "/api/whatsapp/templates/shop-a", {{"ready", 5}, {"checkup", "x"}}).status, 400);

        QCOMPARE(gateway.call("GET", "/api/whatsapp/templates/shop-a").json()["templates"],
            Json({{"ready", "Ready {customer_name}"}, {"repair", "Repaired"}}));
    }

    void shouldRemindTheCustomersDueForACheckupWhenConnected()
    {
        Gateway& gateway = *fixture_;
        // Each customer is a list of name and value pairs and so becomes a JSON object; the two
        // objects in their outer braces become an array.
        QCOMPARE(gateway.control("POST", "/__test/whatsapp/checkup-due",
                     {{"shop_id", "shop-a"},
                         {"customers", {{{"name", "Ali"}, {"phone_number", "923001234567"}},
                                           {{"name", "Sara"}, {"phone_number", "971501234567"}}}}}).status, 200);
        // A try without a connection sends nothing, and the customers stay due: both are still
        // reached by the call made after linking.
        QCOMPARE(gateway.call("POST", "/api/whatsapp/send-checkup-reminders/shop-a").json(), notConnected);
        const Json checkup {{"checkup", "Time for a check-up, {customer_name}"}};
        QCOMPARE(gateway.call("POST", "/api/whatsapp/templates/shop-a", checkup).status, 200);
        gateway.link();

        const HttpReply reply = gateway.call("POST", "/api/whatsapp/send-checkup-reminders/shop-a");

        QCOMPARE(reply.json(), Json({{"success", true}, {"sent_count", 2}, {"total_eligible", 2}}));
        // One message goes to each customer, in the order they were given, with {customer_name}
        // replaced by that customer's name.
        QCOMPARE(gateway.sent(),
            Json::array({
                {{"shop_id", "shop-a"}, {"phone_number", "923001234567"}, {"message", "Time for a check-up, Ali"}},
                {{"shop_id", "shop-a"}, {"phone_number", "971501234567"}, {"message", "Time for a check-up, Sara"}},
            }));
    }

    void shouldForgetEveryShopOnReset()
    {
        Gateway& gateway = *fixture_;
        gateway.link();
        QCOMPARE(gateway.call("POST", "/api/whatsapp/templates/shop-a", {{"ready", "Ready"}}).status, 200);
        QCOMPARE(gateway.call("POST", "/api/whatsapp/send",
                     {{"shop_id", "shop-a"}, {"phone_number", "923001234567"}, {"message", "Hi"}}).status, 200);

        // The link, a template and a sent message all exist at this point, so the three checks
        // below show that each of them is cleared.
        QCOMPARE(gateway.control("POST", "/__test/reset").status, 200);

        QCOMPARE(gateway.status(), disconnected);
        QCOMPARE(gateway.call("GET", "/api/whatsapp/templates/shop-a").json()["templates"], Json::object());
        QCOMPARE(gateway.sent(), Json::array());
    }

    void shouldHideTheTestRoutes_withoutTheTestControlFlag()
    {
        // Needs a backend of its own, since the shared one runs with the test routes on. Without
        // them the paths are simply not found.
        BackendProcess backend({}, BackendProcess::TestControl::Disabled);
        HttpTestClient client;

        QCOMPARE(client.send("GET", backend.url("/__test/whatsapp/messages")).status, 404);
        QCOMPARE(client.send("POST", backend.url("/__test/whatsapp/phone"),
                     R"({"shop_id": "shop-a", "stage": "connected"})").status, 404);
    }

    // The run command's demo shop has no test to drive its phone: a pairing code shown
    // is taken up by the time the card asks again, and two customers are due a check-up.
    void shouldLinkTheDemoShopByItsPairingCode()
    {
        // A second backend is started with the demo data, which the shared one was not given. In
        // the token, user and shop are both demo-owner, the shop named in the paths below.
        BackendProcess backend({"--seed-demo"});
        HttpTestClient client;
        const QString token = backend.createToken(QStringLiteral("demo-owner"), QStringLiteral("demo-owner"),
            QStringLiteral("owner"));
        const HttpTestClient::Headers headers {{"Authorization", "Bearer " + token.toUtf8()},
            {"Content-Type", "application/json"}};
        const auto call = [&](const QByteArray& method, const char* path, const QByteArray& body = {}) {
            return client.send(method, backend.url(QString::fromLatin1(path)), body, headers);
        };
        QCOMPARE(call("GET", "/api/whatsapp/status/demo-owner").json()["status"], "DISCONNECTED");

        QCOMPARE(call("POST", "/api/whatsapp/pair/demo-owner", R"({"phone_number": "971501234567"})").status, 200);

        // No phone is moved in between: the first status read after the pairing request already
        // finds the shop connected, with the number from that request.
        QCOMPARE(call("GET", "/api/whatsapp/status/demo-owner").json(),
            Json({{"status", "CONNECTED"}, {"is_active", true}, {"phone_number", "971501234567"}}));
        // The two customers come with the demo data, as this test adds none, and both get their
        // reminder.
        QCOMPARE(call("POST", "/api/whatsapp/send-checkup-reminders/demo-owner").json(),
            Json({{"success", true}, {"sent_count", 2}, {"total_eligible", 2}}));
    }

private:
    // Made in initTestCase() and destroyed in cleanupTestCase(), so the backend starts once and
    // ends with the last test.
    std::unique_ptr<Gateway> fixture_;
};

ZZ_TEST_GUILESS_MAIN(whatsapp_routes_test, WhatsappRoutesTest)
#include "whatsapp_routes_test.moc"
