/*
 * Runs the WhatsApp service against the test backend, which plays both the gateway and the phone
 * that links to it. Before each row, init() resets the backend and the global state and sets the
 * session token again. A test then moves the phone with control requests or injects an answer for
 * one path, calls a service operation, and checks its result, the backend's request log or the
 * stored settings. The failure and time-out tables are built on Operation: run() makes the call,
 * pathOf() names the request to spoil, and limitOf() picks the limit to shorten.
 */
#include <chrono>
#include <memory>
#include <optional>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "http_test_client.h"
#include "json_qtest.h"
#include "logged_bearer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "services/http/session_token.h"
#include "services/whatsapp/whatsapp_gateway_url.h"
#include "services/whatsapp/whatsapp_service.h"
#include "services/whatsapp/whatsapp_template.h"
#include "services/whatsapp/whatsapp_template_store.h"
#include "signed_in_owner.h"
#include "test_harness.h"
#include "test_entries.h"

using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;
using Template = WhatsappTemplateStore::Kind;

// Far above the 500 ms limit and the 2500 ms delay of the time-out test, so a limit left at this
// value can't be the one that ended a call there.
constexpr std::chrono::milliseconds kGenerous = 10s;

// One gateway operation, so that the time-out and failure cases run as tables.
enum class Operation { Status, Send, FetchTemplates, SaveTemplate, QrCode, PairingCode, Disconnect, Wipe, Reminders };

// Gives the path for an injected rule. Fetching and saving templates share one path, and so do
// disconnecting and wiping; naming the path alone is enough because each row runs a single
// operation.
QString pathOf(Operation operation) {
  switch (operation) {
    case Operation::Status:
      return QStringLiteral("/api/whatsapp/status/shop-1");
    case Operation::Send:
      return QStringLiteral("/api/whatsapp/send");
    case Operation::FetchTemplates:
    case Operation::SaveTemplate:
      return QStringLiteral("/api/whatsapp/templates/shop-1");
    case Operation::QrCode:
      return QStringLiteral("/api/whatsapp/qr/shop-1");
    case Operation::PairingCode:
      return QStringLiteral("/api/whatsapp/pair/shop-1");
    case Operation::Disconnect:
    case Operation::Wipe:
      return QStringLiteral("/api/whatsapp/disconnect/shop-1");
    // The switch has no default, so a compiler that checks switches can report an Operation
    // without a case. Breaking out here gives the function its return after the switch.
    case Operation::Reminders:
      break;
  }
  return QStringLiteral("/api/whatsapp/send-checkup-reminders/shop-1");
}

// Keeps an absent text (null) apart from an empty one ("").
Json fromText(const std::optional<QString>& text) { return text ? Json(text->toStdString()) : Json(); }

// Runs the operation and answers what it gave, as JSON (null for an absent answer).
Json run(WhatsAppService& service, Operation operation, std::chrono::milliseconds copyWait = 0ms) {
  switch (operation) {
    case Operation::Status:
      return QCoro::waitFor(service.getStatus(SignedInOwner::kShop));
    case Operation::Send:
      return QCoro::waitFor(service.sendMessage(QStringLiteral("Hi"), QStringLiteral("923001234567"), SignedInOwner::kShop));
    case Operation::FetchTemplates:
      // The fetch is judged by its effect on the settings: the stored order-ready template, or
      // null if none was stored.
      QCoro::waitFor(service.fetchCloudTemplates(SignedInOwner::kShop));
      return fromText(SettingsStore::instance().get(WhatsappTemplateStore::settingsKey(Template::OrderReady)));
    case Operation::SaveTemplate:
      // The copy to the gateway is not awaited; only its log line tells how it ended.
      service.saveTemplate(Template::OrderReady, SignedInOwner::kShop, QStringLiteral("Ready {customer_name}"));
      // qWait() keeps the event loop running, so the copy can go on and log its end. Without a
      // copyWait the function returns at once, with the copy perhaps still under way.
      QTest::qWait(static_cast<int>(copyWait.count()));
      return Json();
    case Operation::QrCode:
      return fromText(QCoro::waitFor(service.getQRCode(SignedInOwner::kShop)));
    case Operation::PairingCode:
      return fromText(QCoro::waitFor(service.getPairingCode(SignedInOwner::kShop, QStringLiteral("923001234567"))));
    case Operation::Disconnect:
      return QCoro::waitFor(service.disconnect(SignedInOwner::kShop));
    case Operation::Wipe:
      return QCoro::waitFor(service.wipeSessions(SignedInOwner::kShop));
    case Operation::Reminders:
      break;
  }
  return QCoro::waitFor(service.triggerCheckupReminders(SignedInOwner::kShop));
}

// The status expected before linking, after a disconnect, without a session and in each status
// failure, so a caller handles all of these alike.
const Json kNotLinked{{"status", "DISCONNECTED"}, {"is_active", false}};

}  // namespace

// The tests share one service with generous limits; only the time-out test builds its own. Tests
// that need a linked account call linkPhone() themselves, since each row starts unlinked.
class WhatsappGatewayTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    folders_ = std::make_unique<PrivateUserFolders>();
    owner_ = std::make_unique<SignedInOwner>();
    // The nine limits are given by position. All are equal here, so their order doesn't matter,
    // unlike in limitOf(), which picks them by name.
    service_ = std::make_unique<WhatsAppService>(WhatsAppService::TimeLimits{
        kGenerous, kGenerous, kGenerous, kGenerous, kGenerous, kGenerous, kGenerous, kGenerous, kGenerous});
  }
  void init() {
    owner_->backend.reset();
    // If this reset fails, init() fails and QtTest skips the test function, so it never runs on
    // the state left by an earlier one.
    QCOMPARE(control("POST", QStringLiteral("/__test/reset")).status, 200);
    TestHarness::resetGlobalState();
    // Set after the global reset, so that the reset can't take the token away again.
    SessionToken::set(owner_->token);
  }
  // Takes things down in the reverse order of initTestCase(): the service goes before the owner
  // that holds its backend. folders_ outlives both, as it is freed only with the test object.
  void cleanupTestCase() {
    service_.reset();
    owner_.reset();
  }

  void shouldLinkByQrCodeThroughPairedToConnected() {
    QCOMPARE(QCoro::waitFor(service_->getStatus(SignedInOwner::kShop)), kNotLinked);

    const std::optional<QString> qr = QCoro::waitFor(service_->getQRCode(SignedInOwner::kShop));
    QVERIFY(qr && qr->startsWith(QStringLiteral("data:image/png;base64,")));
    // The part after the comma of the data URL is the Base64 text. Decoded, it must begin with the
    // first four bytes of the PNG signature. The escape \x89 ends before the P, which is not a hex
    // digit.
    QVERIFY(QByteArray::fromBase64(qr->section(QLatin1Char(','), -1).toLatin1()).startsWith("\x89PNG"));
    QVERIFY(!WhatsAppService::isLinkedForSending(QCoro::waitFor(service_->getStatus(SignedInOwner::kShop))));

    movePhone("paired", QStringLiteral("971501234567"));
    // Paired is only a step on the way: the account counts as linked for sending once it is
    // connected, not before.
    QVERIFY(!WhatsAppService::isLinkedForSending(QCoro::waitFor(service_->getStatus(SignedInOwner::kShop))));

    // No number is passed this time, so the one in the status below must be the number given at
    // the paired stage.
    movePhone("connected");
    const Json status = QCoro::waitFor(service_->getStatus(SignedInOwner::kShop));
    QCOMPARE(status, Json({{"status", "CONNECTED"}, {"is_active", true}, {"phone_number", "971501234567"}}));
    QVERIFY(WhatsAppService::isLinkedForSending(status));
  }

  void shouldLinkByPairingCodeForTheGivenNumber() {
    const std::optional<QString> code = QCoro::waitFor(service_->getPairingCode(SignedInOwner::kShop, QStringLiteral("923001234567")));

    // Must come before *code below: QVERIFY leaves the test on failure, and reading an empty
    // optional is undefined.
    QVERIFY(code);
    // Accepts two groups of four capitals or digits joined by a hyphen, such as "AB12-CD34".
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z0-9]{4}-[A-Z0-9]{4}$")).match(*code).hasMatch(),
             qPrintable(*code));
    const Json pairing = requestsTo(QStringLiteral("/api/whatsapp/pair/shop-1")).at(0);
    QCOMPARE(Json::parse(pairing["body"].get<std::string>()), Json({{"phone_number", "923001234567"}}));
    // The phone is moved without a number, so the number in the status can only come from the
    // pairing request.
    movePhone("connected");
    QCOMPARE(QCoro::waitFor(service_->getStatus(SignedInOwner::kShop))["phone_number"], "923001234567");
  }

  void shouldSendOnlyThroughALinkedGateway() {
    // Arabic letters, an emoji, a line break and a "#" would each show a loss in the encoding to
    // UTF-8 or JSON.
    const QString text = QStringLiteral("مرحبا Ali 👓\nYour order #0492 is ready");
    QVERIFY(!QCoro::waitFor(service_->sendMessage(text, QStringLiteral("923001234567"), SignedInOwner::kShop)));
    // The refused message must leave no trace. The list after linking holds exactly one message,
    // so the first was not kept back and delivered later.
    QCOMPARE(sentMessages(), Json::array());

    linkPhone();

    QVERIFY(QCoro::waitFor(service_->sendMessage(text, QStringLiteral("923001234567"), SignedInOwner::kShop)));
    QCOMPARE(sentMessages(),
             Json::array({{{"shop_id", "shop-1"}, {"phone_number", "923001234567"}, {"message", text.toStdString()}}}));
  }

  void shouldUnlinkOnDisconnect() {
    linkPhone();

    QVERIFY(QCoro::waitFor(service_->disconnect(SignedInOwner::kShop)));

    QCOMPARE(QCoro::waitFor(service_->getStatus(SignedInOwner::kShop)), kNotLinked);
  }

  void shouldCarryTheSessionsTokenButNoIdentityHeaders() {
    static_cast<void>(QCoro::waitFor(service_->getStatus(SignedInOwner::kShop)));

    const Json headers = requestsTo(QStringLiteral("/api/whatsapp/status/shop-1")).at(0)["headers"];
    QCOMPARE(headers.value("authorization", std::string()), loggedBearer(owner_->token));
    // The log holds header names in lower case, as the authorization check above shows. With any
    // other spelling here, these checks for absence would pass without testing anything.
    QVERIFY(!headers.contains("x-actor-id") && !headers.contains("x-terminal-id") &&
            !headers.contains("x-account-type"));
    QVERIFY(!headers.contains("idempotency-key"));
  }

  void shouldAnswerNotLinkedWithoutASession() {
    // The account is linked first, so "not linked" below can only come from the missing token and
    // not from the gateway's state.
    linkPhone();
    SessionToken::clear();

    QCOMPARE(QCoro::waitFor(service_->getStatus(SignedInOwner::kShop)), kNotLinked);
  }

  void shouldPutTheShopIdIntoThePathAsOneEncodedSegment() {
    // Unencoded, the "/" would add a path segment, the "?" would start a query and the "#" would
    // cut off the rest. Encoded, they become %2F, %3F and %23, the "=" becomes %3D and the space
    // %20.
    QCOMPARE(QCoro::waitFor(service_->getStatus(QStringLiteral("shop/1?x=#2 3"))), kNotLinked);

    QCOMPARE(requestsTo(QStringLiteral("/api/whatsapp/status/shop%2F1%3Fx%3D%232%203")).size(), std::size_t{1});
  }

  void shouldReachAConfiguredGatewayOnlyAtASafeAddress_data() {
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("reached");
    QTest::addColumn<QString>("logged");
    // The port is known only at run time. It can be read here because QtTest calls this function
    // after initTestCase() has made the owner.
    const QString port = QString::number(owner_->backend.baseUrl().port());
    // The backend has no gateway under "/gateway" and answers 404 there.
    QTest::newRow("on this machine") << QStringLiteral("http://127.0.0.1:%1/gateway").arg(port)
                                     << QStringLiteral("/gateway/api/whatsapp/status/shop-1")
                                     << QStringLiteral("WhatsApp getStatus failed: HTTP 404");
    // This address is passed over with a warning, and the request goes to the test backend
    // instead: the path it reaches lacks the "/gateway" prefix.
    QTest::newRow("plain http elsewhere")
        << QStringLiteral("http://gateway.example.com:%1/gateway").arg(port)
        << QStringLiteral("/api/whatsapp/status/shop-1") << QStringLiteral("whatsapp_backend_url is neither https");
  }
  void shouldReachAConfiguredGatewayOnlyAtASafeAddress() {
    QFETCH(QString, configured);
    QFETCH(QString, reached);
    QFETCH(QString, logged);
    QVERIFY(SettingsStore::instance().set(keys::whatsappBackendUrl, configured));
    // The text is escaped so that its dots match literally. ignoreMessage() also demands the
    // message: the test fails if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(logged)));

    static_cast<void>(QCoro::waitFor(service_->getStatus(SignedInOwner::kShop)));

    QCOMPARE(requestsTo(reached).size(), std::size_t{1});
  }

  void shouldCopyASavedTemplateToTheGatewayAndBringItBack() {
    QVERIFY(service_->saveTemplate(Template::OrderReady, SignedInOwner::kShop, QStringLiteral("Ready, {customer_name}!")));
    QCOMPARE(WhatsappTemplateStore::load(Template::OrderReady), QStringLiteral("Ready, {customer_name}!"));
    // saveTemplate() returns once the text is stored on this side, while the copy is still on its
    // way, so the gateway's side has to be polled.
    QTRY_COMPARE(gatewayTemplates(), Json({{"ready", "Ready, {customer_name}!"}}));
    // Limited to POST, because gatewayTemplates() asks for the same path with GET, once for each
    // poll, and those requests are in the log too.
    const Json copies = requestsTo(QStringLiteral("/api/whatsapp/templates/shop-1"), "POST");
    QCOMPARE(copies.size(), std::size_t{1});
    // A copy names all five templates, with null for those not saved. Comparing the dumped text
    // pins the order of the keys as well.
    QCOMPARE(copies[0]["body"].get<std::string>(), Json({{"receipt", nullptr},
                                                         {"ready", "Ready, {customer_name}!"},
                                                         {"completion", nullptr},
                                                         {"repair", nullptr},
                                                         {"checkup", nullptr}})
                                                       .dump());
    // Empties the local settings, so the template loaded below must have come back from the
    // gateway.
    QVERIFY(SettingsStore::instance().clear());

    QCoro::waitFor(service_->fetchCloudTemplates(SignedInOwner::kShop));

    QCOMPARE(WhatsappTemplateStore::load(Template::OrderReady), QStringLiteral("Ready, {customer_name}!"));
    // The nulls from the gateway must not be stored as empty texts: the settings hold no key for
    // the other four kinds.
    for (const Template other :
         {Template::OrderReceipt, Template::OrderCompletion, Template::RepairReady, Template::EyeCheckup}) {
      QVERIFY(!SettingsStore::instance().contains(WhatsappTemplateStore::settingsKey(other)));
    }
  }

  void shouldSendNoCopyForAnEmptyShopId() {
    QVERIFY(service_->saveTemplate(Template::EyeCheckup, QString(), QStringLiteral("Check-up time")));
    // An absent request can't be polled for. The round trip and the 100 ms wait give a copy, had
    // one been started, the time to reach the log.
    static_cast<void>(QCoro::waitFor(service_->getStatus(SignedInOwner::kShop)));
    QTest::qWait(100);

    QCOMPARE(WhatsappTemplateStore::load(Template::EyeCheckup), QStringLiteral("Check-up time"));
    for (const Json& request : owner_->backend.receivedRequests()) {
      // Compares only the start of the path, so a copy sent under any shop id, even an empty one,
      // would be caught.
      QVERIFY(!QString::fromStdString(request["path"].get<std::string>())
                   .startsWith(QStringLiteral("/api/whatsapp/templates")));
    }
  }

  void shouldSaveTheMyShopReceiptForTheSignedInShop() {
    // WhatsappTemplate::save() is given no shop id, so it has to come from this setting. The copy
    // arriving among shop-1's templates shows that it did.
    QVERIFY(SettingsStore::instance().set(keys::shopId, SignedInOwner::kShop));

    QVERIFY(WhatsappTemplate::save(*service_, QStringLiteral("Bill {total_amount}, net {net_amount}")));

    QCOMPARE(WhatsappTemplate::load(), QStringLiteral("Bill {total_amount}, net {net_amount}"));
    QTRY_COMPARE(gatewayTemplates(), Json({{"receipt", "Bill {total_amount}, net {net_amount}"}}));
  }

  void shouldTakeTheGatewaysTemplatesUpToOneThatIsNotText_data() {
    QTest::addColumn<nlohmann::ordered_json>("answer");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("logged");
    // The stored texts stand in the order of WhatsappTemplateStore::kAll, so receipt, ready and
    // checkup land first, second and fifth. An empty text stands for a template that was not
    // stored.
    QTest::newRow("all texts") << Json{{"success", true},
                                       {"templates", {{"receipt", "R"}, {"ready", "A"}, {"checkup", "C"}}}}
                               << QStringList{QStringLiteral("R"), QStringLiteral("A"), QString(), QString(),
                                              QStringLiteral("C")}
                               << false;
    QTest::newRow("null skipped") << Json{{"success", true}, {"templates", {{"receipt", nullptr}, {"ready", "A"}}}}
                                  << QStringList{QString(), QStringLiteral("A"), QString(), QString(), QString()}
                                  << false;
    // The templates are taken in turn: the receipt is stored, the number 5 ends the reading, and
    // "D" is not stored although it is a text.
    QTest::newRow("stops at a number") << Json{{"success", true},
                                               {"templates", {{"receipt", "R"}, {"ready", 5}, {"completion", "D"}}}}
                                       << QStringList{QStringLiteral("R"), QString(), QString(), QString(), QString()}
                                       << true;
    QTest::newRow("not a success") << Json{{"success", false}, {"templates", {{"receipt", "R"}}}}
                                   << QStringList{QString(), QString(), QString(), QString(), QString()} << false;
    QTest::newRow("templates not an object")
        << Json{{"success", true}, {"templates", "R"}}
        << QStringList{QString(), QString(), QString(), QString(), QString()} << false;
  }
  void shouldTakeTheGatewaysTemplatesUpToOneThatIsNotText() {
    QFETCH(nlohmann::ordered_json, answer);
    QFETCH(QStringList, stored);
    QFETCH(bool, logged);
    owner_->backend.inject({{"path", "/api/whatsapp/templates/shop-1"}, {"status", 200}, {"body", answer}});
    // Announced only for the row that logs, since ignoreMessage() would fail the others for a
    // warning that never comes.
    if (logged) {
      QTest::ignoreMessage(QtWarningMsg, "WhatsApp fetchCloudTemplates failed: the ready template is not text");
    }

    QCoro::waitFor(service_->fetchCloudTemplates(SignedInOwner::kShop));

    for (qsizetype i = 0; i < stored.size(); ++i) {
      const SettingsKey<QString>& key = WhatsappTemplateStore::settingsKey(WhatsappTemplateStore::kAll[i]);
      // value_or() makes a missing key look like an empty text, which is how the rows write "not
      // stored".
      QCOMPARE(SettingsStore::instance().get(key).value_or(QString()), stored[i]);
    }
  }

  void shouldForgetTheSessionTemplatesEvenWhenTheDisconnectFails_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("answered");
    // Status 0 means that no rule is injected and the gateway answers by itself.
    QTest::newRow("gateway disconnects") << 0 << true;
    QTest::newRow("gateway fails") << 500 << false;
  }
  void shouldForgetTheSessionTemplatesEvenWhenTheDisconnectFails() {
    QFETCH(int, status);
    QFETCH(bool, answered);
    for (const Template kind : WhatsappTemplateStore::kAll) {
      // Each kind gets a text first, so a key missing after the wipe was removed by the wipe and
      // not absent from the start.
      QVERIFY(WhatsappTemplateStore::store(kind, QStringLiteral("own")));
    }
    linkPhone();
    if (status != 0) {
      owner_->backend.inject({{"path", "/api/whatsapp/disconnect/shop-1"}, {"status", status}});
      QTest::ignoreMessage(QtWarningMsg, "WhatsApp wipeSessions failed: HTTP 500");
    }

    QCOMPARE(QCoro::waitFor(service_->wipeSessions(SignedInOwner::kShop)), answered);

    for (const Template kind : WhatsappTemplateStore::kAll) {
      // Only the eye check-up template outlives a wipe. The other four are gone in both rows, even
      // when the gateway answers 500.
      QCOMPARE(SettingsStore::instance().contains(WhatsappTemplateStore::settingsKey(kind)),
               kind == Template::EyeCheckup);
    }
    // The injected 500 takes the place of the real disconnect, so the gateway still holds the link
    // in that row. Hence linked is the opposite of answered.
    QCOMPARE(WhatsAppService::isLinkedForSending(QCoro::waitFor(service_->getStatus(SignedInOwner::kShop))), !answered);
  }

  void shouldSendCheckupRemindersThroughALinkedGateway() {
    QCOMPARE(control("POST", QStringLiteral("/__test/whatsapp/checkup-due"),
                     {{"shop_id", "shop-1"},
                      {"customers",
                       {{{"name", "Ali"}, {"phone_number", "923001234567"}},
                        {{"name", "Sara"}, {"phone_number", "971501234567"}}}}})
                 .status,
             200);
    // The refusal uses up nothing: after linking, both customers are still due, and 2 of 2
    // reminders go out.
    QCOMPARE(QCoro::waitFor(service_->triggerCheckupReminders(SignedInOwner::kShop)),
             Json({{"success", false}, {"message", "WhatsApp is not connected"}}));
    linkPhone();

    QCOMPARE(QCoro::waitFor(service_->triggerCheckupReminders(SignedInOwner::kShop)),
             Json({{"success", true}, {"sent_count", 2}, {"total_eligible", 2}}));
    QCOMPARE(sentMessages().size(), std::size_t{2});
  }

  // The answer each operation gives when the gateway fails in the row's way.
  void shouldAnswerEachFailureAsNotLinkedFalseOrAbsent_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<nlohmann::ordered_json>("rule");
    QTest::addColumn<nlohmann::ordered_json>("expected");
    QTest::newRow("status 500") << Operation::Status << Json{{"status", 500}} << kNotLinked;
    QTest::newRow("status not JSON") << Operation::Status << Json{{"status", 200}, {"raw_body", "<html>"}}
                                     << kNotLinked;
    // The body is valid JSON but not an object, so it has no status to read and counts as not
    // linked.
    QTest::newRow("status a list") << Operation::Status << Json{{"status", 200}, {"body", Json::array()}} << kNotLinked;
    QTest::newRow("status dropped") << Operation::Status << Json{{"drop", true}} << kNotLinked;
    // A send counts only with HTTP 200 and "success" as the boolean true. This row and the next
    // two each break one part: the value false, the text "true", and the status 201.
    QTest::newRow("send refused") << Operation::Send << Json{{"status", 200}, {"body", {{"success", false}}}}
                                  << Json(false);
    QTest::newRow("send success as text")
        << Operation::Send << Json{{"status", 200}, {"body", {{"success", "true"}}}} << Json(false);
    QTest::newRow("send created") << Operation::Send << Json{{"status", 201}, {"body", {{"success", true}}}}
                                  << Json(false);
    QTest::newRow("QR 500") << Operation::QrCode << Json{{"status", 500}} << Json();
    QTest::newRow("QR missing") << Operation::QrCode << Json{{"status", 200}, {"body", {{"success", true}}}} << Json();
    // A code sent as a number is not turned into text; the answer is absent, as if no code had
    // come.
    QTest::newRow("pairing code a number")
        << Operation::PairingCode << Json{{"status", 200}, {"body", {{"pairing_code", 12345678}}}} << Json();
    QTest::newRow("disconnect 404") << Operation::Disconnect << Json{{"status", 404}} << Json(false);
    // For reminders the HTTP status goes into the message, so the caller can show why nothing was
    // sent.
    QTest::newRow("reminders 404") << Operation::Reminders << Json{{"status", 404}}
                                   << Json{{"success", false}, {"message", "HTTP 404"}};
    QTest::newRow("reminders 500") << Operation::Reminders << Json{{"status", 500}}
                                   << Json{{"success", false}, {"message", "HTTP 500"}};
  }
  void shouldAnswerEachFailureAsNotLinkedFalseOrAbsent() {
    QFETCH(Operation, operation);
    QFETCH(nlohmann::ordered_json, rule);
    QFETCH(nlohmann::ordered_json, expected);
    rule["path"] = pathOf(operation).toStdString();
    owner_->backend.inject(rule);
    // The pattern fits any operation's name. It also makes the log line part of the test: a
    // failure that passes in silence fails the row.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^WhatsApp \\w+ failed: ")));

    QCOMPARE(run(*service_, operation), expected);
  }

  // Each operation gives up at its own limit: the others are far longer than the delay.
  void shouldGiveUpAtTheOperationsOwnTimeLimit_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<nlohmann::ordered_json>("expected");
    QTest::newRow("status") << Operation::Status << QStringLiteral("getStatus") << kNotLinked;
    QTest::newRow("send") << Operation::Send << QStringLiteral("sendMessage") << Json(false);
    QTest::newRow("fetch templates") << Operation::FetchTemplates << QStringLiteral("fetchCloudTemplates") << Json();
    // run() answers null for a save however the copy ends, so in this row it is the expected log
    // line that proves the time-out.
    QTest::newRow("save template") << Operation::SaveTemplate << QStringLiteral("saveCloudTemplate") << Json();
    QTest::newRow("QR code") << Operation::QrCode << QStringLiteral("getQRCode") << Json();
    QTest::newRow("pairing code") << Operation::PairingCode << QStringLiteral("getPairingCode") << Json();
    QTest::newRow("disconnect") << Operation::Disconnect << QStringLiteral("disconnect") << Json(false);
    QTest::newRow("wipe") << Operation::Wipe << QStringLiteral("wipeSessions") << Json(false);
    // The message quotes the limit in seconds: 500 ms reads as 0.5 s.
    QTest::newRow("reminders") << Operation::Reminders << QStringLiteral("triggerCheckupReminders")
                               << Json{{"success", false}, {"message", "No answer within 0.5 s"}};
  }
  void shouldGiveUpAtTheOperationsOwnTimeLimit() {
    QFETCH(Operation, operation);
    QFETCH(QString, logged);
    QFETCH(nlohmann::ordered_json, expected);
    // The limit lies well below the delay and the other limits well above it. An operation that
    // used another's limit would still be waiting when the answer came at 2500 ms, and would
    // neither log a failure nor finish in time.
    constexpr std::chrono::milliseconds limit = 500ms;
    constexpr std::chrono::milliseconds delay = 2500ms;
    WhatsAppService::TimeLimits limits{kGenerous, kGenerous, kGenerous, kGenerous, kGenerous,
                                       kGenerous, kGenerous, kGenerous, kGenerous};
    limitOf(limits, operation) = limit;
    WhatsAppService service(limits);
    // Links through service_ and before the rule is injected. Otherwise, in the QR code row, this
    // request would meet the delay and use up the rule, which is good for one request only.
    linkPhone();
    owner_->backend.inject({{"path", pathOf(operation).toStdString()}, {"delay_ms", delay.count()}, {"times", 1}});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^WhatsApp %1 failed: ").arg(logged)));
    QElapsedTimer clock;
    clock.start();

    // For a save, run() waits 1500 ms: longer than the 500 ms limit, so the time-out is logged,
    // yet shorter than the 2500 ms delay, so the check of the clock still holds.
    QCOMPARE(run(service, operation, limit + 1000ms), expected);
    QVERIFY2(clock.elapsed() < delay.count(), qPrintable(QString::number(clock.elapsed())));
  }

  void shouldUseTheGatewaysTimeLimitsInProduction() {
    // Built without arguments, this holds the default limits, which the rest of the class replaces
    // with its own.
    const WhatsAppService::TimeLimits limits;
    const QList<std::chrono::milliseconds> actual{limits.status,       limits.send,   limits.fetchTemplates,
                                                  limits.saveTemplate, limits.qrCode, limits.pairingCode,
                                                  limits.disconnect,   limits.wipe,   limits.checkupReminders};
    // Matched by position with the list above, so 3 s belongs to sending and 30 s to the check-up
    // reminders. A new limit has to be added at the same place in both lists.
    const QList<std::chrono::milliseconds> expected{10s, 3s, 10s, 10s, 12s, 12s, 10s, 12s, 30s};
    QVERIFY(actual == expected);
  }

 private:
  // Returns a reference into the caller's limits, so the time-out test can shorten one operation's
  // limit by assigning to the result.
  static std::chrono::milliseconds& limitOf(WhatsAppService::TimeLimits& limits, Operation operation) {
    switch (operation) {
      case Operation::Status:
        return limits.status;
      case Operation::Send:
        return limits.send;
      case Operation::FetchTemplates:
        return limits.fetchTemplates;
      case Operation::SaveTemplate:
        return limits.saveTemplate;
      case Operation::QrCode:
        return limits.qrCode;
      case Operation::PairingCode:
        return limits.pairingCode;
      case Operation::Disconnect:
        return limits.disconnect;
      case Operation::Wipe:
        return limits.wipe;
      case Operation::Reminders:
        break;
    }
    return limits.checkupReminders;
  }

  // Sends a request straight to the backend, past the service under test. A null body is sent as
  // no bytes, because dump() would turn it into the text "null".
  HttpReply control(const QByteArray& method, const QString& path, const Json& body = nullptr) {
    const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
    return client_.send(method, owner_->backend.url(path), payload, {{"Content-Type", "application/json"}});
  }

  // Sets how far the phone has come in linking. An empty number is left out of the body, so the
  // gateway goes by the number it already has.
  void movePhone(const char* stage, const QString& phoneNumber = QString()) {
    Json body{{"shop_id", "shop-1"}, {"stage", stage}};
    if (!phoneNumber.isEmpty()) {
      body["phone_number"] = phoneNumber.toStdString();
    }
    const HttpReply reply = control("POST", QStringLiteral("/__test/whatsapp/phone"), body);
    // Shows the backend's own answer on failure. A failed check leaves only this helper: the
    // calling test is marked as failed but runs on.
    QVERIFY2(reply.status == 200, reply.body.constData());
  }

  // Links the shop's account by QR code, as the settings card and a phone would.
  void linkPhone() {
    // Asks through service_ with the session's token, so a test that clears the token has to link
    // first. The phone then goes straight to connected, without the paired stage.
    QVERIFY(QCoro::waitFor(service_->getQRCode(SignedInOwner::kShop)));
    movePhone("connected", QStringLiteral("923001234567"));
  }

  // Reads the gateway's copy over HTTP, so each call adds a request for this path to the backend's
  // log.
  Json gatewayTemplates() {
    const HttpReply reply = owner_->send("GET", QStringLiteral("/api/whatsapp/templates/shop-1"));
    return reply.json()["templates"];
  }

  // Asks the gateway what it has sent, which shows a delivery independently of the service's own
  // answer.
  Json sentMessages() { return control("GET", QStringLiteral("/__test/whatsapp/messages")).json()["data"]; }

  // The requests the backend received for `path`, oldest first; only those of `method` when given.
  Json requestsTo(const QString& path, const char* method = nullptr) {
    Json matching = Json::array();
    for (const Json& request : owner_->backend.receivedRequests()) {
      // Paths are compared as the log holds them, so a shop id with special characters has to be
      // given percent-encoded.
      if (request["path"] == path.toStdString() && (!method || request["method"] == method)) {
        matching.push_back(request);
      }
    }
    return matching;
  }

  // Declared first and therefore destroyed last, after the owner and the service.
  std::unique_ptr<PrivateUserFolders> folders_;
  std::unique_ptr<SignedInOwner> owner_;
  std::unique_ptr<WhatsAppService> service_;
  HttpTestClient client_;
};

ZZ_TEST_GUILESS_MAIN(whatsapp_gateway_test, WhatsappGatewayTest)
#include "whatsapp_gateway_test.moc"
