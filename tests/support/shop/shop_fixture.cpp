/*
 * Wires the application's services to a test backend and a Firebase emulator, and lets a test sign
 * in, make accounts and records, and look at what was stored or requested. The constructor points
 * the environment at the servers before it builds the services, with Authentication traffic led
 * through a counting relay. reset() puts everything back and belongs at the start of each test.
 * Two marks, one in the backend's request log and one in the relay's byte count, separate what a
 * test has caused from what came before.
 */
#include "shop_fixture.h"

#include <qcoro/qcorotask.h>

#include <QTest>
#include <QUrl>

#include "db/json_list_table.h"
#include "db/response_cache_table.h"
#include "db/sqlite_database.h"
#include "patient_limits.h"
#include "platform/settings_key.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/session_token.h"
#include "services/outbox/settings_to_database_move.h"
#include "services/settings/currency_service.h"
#include "services/sync/sync_service.h"
#include "test_harness.h"

namespace {

using Json = ShopFixture::Json;

// Twin keys that must hold the same value, and the keys every session has.
const QList<QStringList> kTwins{
    {"user_id", "owner_id"},
    {"shopAddress", "shop_address"},
    {"shopContactNumber", "shop_contact_number", "shop_contact"},
};
// Absent until a name is read from somewhere: then both spellings hold it.
const QStringList kNameTwins{"shopName", "shop_name"};
const QStringList kAlwaysPresent{"uid", "account_type", "actor_name", "shop_email"};

// Escapes "/" too, so an id such as "a/b" becomes "a%2Fb" and stays one segment of the path.
QString encoded(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }

// The entries of a list, oldest first, after what the settings held has moved in.
std::vector<Json> decodedList(const JsonListTable& table) {
  std::vector<Json> entries;
  const DbResult<SqliteDatabase*> database = SettingsToDatabaseMove::database();
  // A database that did not open is turned into a failed read, so the one check below reports both
  // errors.
  const auto rows = database ? table.rows(*database.value()) : DbResult<std::vector<JsonListTable::Row>>(database.error());
  if (!rows) {
    QTest::qFail(qPrintable(QStringLiteral("the list cannot be read: ") + rows.error().message), __FILE__, __LINE__);
    return entries;
  }
  for (const JsonListTable::Row& row : rows.value()) {
    // With exceptions switched off, text that is not JSON becomes a discarded value, so the result
    // still has one entry for each row.
    entries.push_back(Json::parse(row.text.toStdString(), nullptr, false));
  }
  return entries;
}

}  // namespace

ShopFixture::ShopFixture() {
  // The emulator object's constructor has already put its own address here; the relay's replaces
  // it, so that the application's traffic is counted. The emulator object keeps calling its
  // address directly, so resets and verifications through it add nothing to the count.
  qputenv("FIREBASE_AUTH_EMULATOR_HOST", firebaseRelay.host().toLatin1());
  qputenv("FIRESTORE_EMULATOR_HOST", backend.baseUrl().authority().toUtf8());
  qputenv("ZZ_API_BASE_URL", backend.baseUrl().toString().toUtf8());
  plugins::FirebaseOptions options;
  options.apiKey = QStringLiteral("test-api-key");
  options.projectId = AuthEmulator::projectId();
  app->initializeApp(options);
  auth = std::make_shared<plugins::RestFirebaseAuth>(app);
  firestore = std::make_shared<plugins::RestFirestore>(app, auth);
  api = std::make_unique<ApiService>(kPatientLimits);
  credentials = std::make_unique<SessionCredentials>(*auth, vault);
  // Made once and used by every signIn(), so it has to outlast backend.reset().
  token_ = backend.createToken(QString::fromLatin1(kUser), QString::fromLatin1(kShop), QStringLiteral("owner"));
}

// The body runs before the members are destroyed, so the process-wide services let go of this
// fixture's connectivity first.
ShopFixture::~ShopFixture() { TestHarness::resetGlobalState(); }

// The order matters: clearing the global state also detaches the connectivity, so that is attached
// again afterwards. Session and currency are created anew, so whatever services() gave out earlier
// must not be used after a reset.
void ShopFixture::reset() {
  TestHarness::resetGlobalState();
  QCoro::waitFor(credentials->forget());
  QCoro::waitFor(auth->signOut());
  backend.reset();
  emulator.reset();
  requestsForgotten_ = 0;
  // The relay's total never goes back to zero, so the mark moves up to it. It is read after the
  // sign-out, which leaves out bytes that have been relayed by then.
  firebaseBytesForgotten_ = firebaseRelay.bytesFromClients();
  network_->online = true;
  SyncService::useConnectivity(network_);
  session = std::make_unique<SessionState>();
  currency = std::make_unique<CurrencyProvider>(CurrencyService(*api));
}

// Writes the session straight into the settings and the token holder instead of running the
// sign-in flow. reset() clears both, so call this after it.
void ShopFixture::signIn() {
  SettingsStore& store = SettingsStore::instance();
  store.set(keys::uid, QString::fromLatin1(kUser));
  store.set(keys::shopId, QString::fromLatin1(kShop));
  store.set(keys::accountType, QStringLiteral("owner"));
  store.set(keys::deviceId, QString::fromLatin1(kTerminal));
  // The earlier build's outbox is not part of these tests unless one says so.
  store.set(keys::previousInstallImported, true);
  SessionToken::set(token_);
}

// Logs out a token made for the purpose, not token_, which signIn() still hands out.
QString ShopFixture::revokedToken() {
  const QString token = backend.createToken(QString::fromLatin1(kUser), QString::fromLatin1(kShop), QStringLiteral("owner"));
  const HttpReply reply = client_.send("POST", backend.url(QStringLiteral("/api/users/logout")), "{}",
                                       {{"Authorization", "Bearer " + token.toUtf8()}});
  if (reply.status != 200) {
    QTest::qFail("the backend did not revoke the token", __FILE__, __LINE__);
  }
  return token;
}

SessionServices ShopFixture::services() { return {*api, *auth, *firestore, *session, *currency, *credentials}; }

std::unique_ptr<SignInFlow> ShopFixture::makeSignInFlow() { return std::make_unique<SignInFlow>(services()); }

// Creating the account also signs it in, which is what lets idToken() answer for it. The sign-out
// at the end leaves the test to sign in by itself; the uid comes from the creation's result, so it
// is still at hand.
QString ShopFixture::signUpOwner(const QString& email, bool verified) {
  const auto created = QCoro::waitFor(auth->createUserWithEmailAndPassword(email, QString::fromLatin1(kOwnerPassword)));
  if (!created.ok()) {
    QTest::qFail(qPrintable(QStringLiteral("sign-up failed: ") + created.error().code), __FILE__, __LINE__);
    return {};
  }
  if (verified) {
    const auto idToken = QCoro::waitFor(auth->idToken());
    emulator.verifyEmail(email, idToken.ok() ? idToken.value() : QString());
  }
  QCoro::waitFor(auth->signOut());
  return created.value().uid;
}

void ShopFixture::updateStaffRecord(const Json& members) {
  const Json body{{"tenant_id", kDemoShop}, {"id", "demo-staff"}, {"members", members}};
  const HttpReply reply = client_.send("POST", backend.url(QStringLiteral("/__test/users")),
                                       QByteArray::fromStdString(body.dump()), {});
  if (reply.status != 200) {
    QTest::qFail(reply.body.constData(), __FILE__, __LINE__);
  }
}

void ShopFixture::createRecord(const QString& tenantOwner, const Json& record) {
  const HttpReply reply = client_.send("POST", backend.url(QStringLiteral("/api/users")),
                                       QByteArray::fromStdString(record.dump()), ownerHeaders(tenantOwner));
  // Only 201, a record newly created, passes; a plain 200 fails the test too.
  if (reply.status != 201) {
    QTest::qFail(reply.body.constData(), __FILE__, __LINE__);
  }
}

// Gives null for any status but 200 and does not fail the test, so a missing record and a refused
// request look alike.
Json ShopFixture::findRecord(const QString& tenantOwner, const QString& id) {
  const HttpReply reply =
      client_.send("GET", backend.url(QStringLiteral("/api/users/") + encoded(id)), {}, ownerHeaders(tenantOwner));
  return reply.status == 200 ? reply.json() : Json();
}

void ShopFixture::forgetRequestsSoFar() {
  requestsForgotten_ = backend.receivedRequests().size();
  firebaseBytesForgotten_ = firebaseRelay.bytesFromClients();
}

Json ShopFixture::receivedRequests() {
  const Json all = backend.receivedRequests();
  Json recent = Json::array();
  // With 5 requests forgotten and 7 in the log, this returns those at index 5 and 6. A log no
  // longer than the mark gives an empty array.
  for (std::size_t index = requestsForgotten_; index < all.size(); ++index) {
    recent.push_back(all[index]);
  }
  return recent;
}

Json ShopFixture::requestsTo(const QString& path) {
  Json matching = Json::array();
  for (const Json& request : receivedRequests()) {
    if (request.value("path", std::string()) == path.toStdString()) {
      matching.push_back(request);
    }
  }
  return matching;
}

Json ShopFixture::requestsTo(const QByteArray& method, const QString& path) {
  Json matching = Json::array();
  for (const Json& request : requestsTo(path)) {
    if (request.value("method", std::string()) == method.toStdString()) {
      matching.push_back(request);
    }
  }
  return matching;
}

// Needs at least one byte passed on since the mark; a connection that carried none does not count.
bool ShopFixture::contactedFirebase() { return firebaseRelay.bytesFromClients() > firebaseBytesForgotten_; }

// Asks the backend directly with the given token, past the application's own client and session.
int ShopFixture::apiStatus(const QString& path, const QString& token) {
  return client_.send("GET", backend.url(path), {}, {{"Authorization", "Bearer " + token.toUtf8()}}).status;
}

Json ShopFixture::oobCodes() { return emulator.oobCodes(); }

std::optional<QString> ShopFixture::stored(const QString& key) {
  return SettingsStore::instance().get(SettingsKey<QString>(key));
}

// Describes each fault in words so that a failing comparison shows them; an empty list means a
// consistent session. If "user_id" is missing and "owner_id" is set, it reports both "user_id is
// missing" and "owner_id differs from user_id".
QStringList ShopFixture::sessionFaults() {
  QStringList faults;
  for (const QString& key : kAlwaysPresent) {
    if (!stored(key)) {
      faults << key + QStringLiteral(" is missing");
    }
  }
  for (const QStringList& twins : kTwins) {
    for (const QString& twin : twins) {
      if (!stored(twin)) {
        faults << twin + QStringLiteral(" is missing");
      } else if (stored(twin) != stored(twins.first())) {
        faults << twin + QStringLiteral(" differs from ") + twins.first();
      }
    }
  }
  // Two absent values compare equal, so a session without any name passes, while one spelling set
  // without the other is a fault.
  for (const QString& twin : kNameTwins) {
    if (stored(twin) != stored(kNameTwins.first())) {
      faults << twin + QStringLiteral(" differs from ") + kNameTwins.first();
    }
  }
  return faults;
}

std::vector<Json> ShopFixture::outbox() { return decodedList(JsonListTable::outbox()); }

std::vector<Json> ShopFixture::deadLetters() { return decodedList(JsonListTable::deadLetters()); }

std::optional<QString> ShopFixture::cachedAnswer(const QString& key) {
  const DbResult<SqliteDatabase*> database = SettingsToDatabaseMove::database();
  // The outer result tells whether the read worked, the inner optional whether the key has an
  // answer.
  const DbResult<std::optional<std::string>> answer =
      database ? ResponseCacheTable::find(*database.value(), key) : DbResult<std::optional<std::string>>(database.error());
  if (!answer) {
    QTest::qFail(qPrintable(QStringLiteral("the cache cannot be read: ") + answer.error().message), __FILE__, __LINE__);
    return std::nullopt;
  }
  return answer.value() ? std::optional(QString::fromStdString(*answer.value())) : std::nullopt;
}

// Puts the entry in the settings, not in the database table; outbox() sees it because opening the
// database there first moves the settings' entries in.
void ShopFixture::putInOutbox(const Json& entry) {
  SettingsStore& store = SettingsStore::instance();
  QStringList texts = store.get(keys::outbox).value_or(QStringList());
  texts.append(QString::fromStdString(entry.dump()));
  store.set(keys::outbox, texts);
}

// The id doubles as the idempotency key, and the timestamp is fixed, so the same arguments give
// the same entry on every run. The tenant is the shop signIn() uses.
Json ShopFixture::entryFor(const QString& path, const QString& id, const Json& body) const {
  return Json{{"id", id.toStdString()},
              {"idempotencyKey", id.toStdString()},
              {"endpoint", backend.url(path).toString().toStdString()},
              {"method", "POST"},
              {"body", body},
              {"tenantId", kShop},
              {"timestamp", 1700000000123}};
}

HttpTestClient::Headers ShopFixture::ownerHeaders(const QString& tenantOwner) {
  // Every shop is named after its owner.
  const QString token = backend.createToken(tenantOwner, tenantOwner, QStringLiteral("owner"));
  return {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}};
}
