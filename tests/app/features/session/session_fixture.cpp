/*
 * Builds one set of real services around a local backend process and returns them to a known state
 * between tests. The constructor points the environment at the backend and then makes the services
 * that outlive a reset, while reset() makes the session state and currency holder anew, so it must
 * run before services() is first used. The helpers write and read records over a separate HTTP
 * client, and the request queries share one count of requests to leave out.
 */
#include "session_fixture.h"

#include <qcoro/qcorotask.h>

#include <QTest>
#include <QUrl>
#include <QUuid>

#include "core/platform_services.h"
#include "platform/settings_store.h"
#include "services/http/session_token.h"
#include "services/settings/currency_service.h"

namespace {

using Json = SessionFixture::Json;

// Twin keys that must hold the same value, and the keys every session has.
const QList<QStringList> kTwins{
    {"user_id", "owner_id"},
    {"shopName", "shop_name"},
    {"shopAddress", "shop_address"},
    {"shopContactNumber", "shop_contact_number", "shop_contact"},
};
const QStringList kAlwaysPresent{"uid", "account_type", "actor_name", "shop_email"};

// Keeps an id within one path segment: "a/b" becomes "a%2Fb" and not two segments.
QString encoded(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }

}  // namespace

SessionFixture::SessionFixture() {
  // The backend is a member with an initialiser, so it already has its address here. The variables
  // are set before Authentication, Firestore and the REST client are made.
  const QByteArray host = backend.baseUrl().authority().toUtf8();
  qputenv("FIREBASE_AUTH_EMULATOR_HOST", host);
  qputenv("FIRESTORE_EMULATOR_HOST", host);
  qputenv("ZZ_API_BASE_URL", backend.baseUrl().toString().toUtf8());
  plugins::FirebaseOptions options;
  options.apiKey = QStringLiteral("test-api-key");
  options.projectId = QStringLiteral("zz-session-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  app->initializeApp(options);
  auth = std::make_shared<plugins::RestFirebaseAuth>(app);
  firestore = std::make_shared<plugins::RestFirestore>(app, auth);
  api = std::make_unique<ApiService>();
  credentials = std::make_unique<SessionCredentials>(*auth, vault);
  provideServices();
}

SessionFixture::~SessionFixture() {
  // The services must not outlive the application they were made in.
  PlatformServices::provide<plugins::FirebaseAuth>(nullptr);
  PlatformServices::provide<plugins::Firestore>(nullptr);
}

void SessionFixture::reset() {
  // Ends the token renewal first; a timer still running could put a bearer back after the clearing
  // below.
  QCoro::waitFor(credentials->forget());
  QCoro::waitFor(auth->signOut());
  backend.reset();
  // Goes together with the backend's reset: a count of 12 left over would hide the next test's
  // first 12 requests.
  requestsForgotten_ = 0;
  SettingsStore::instance().clear();
  SessionToken::clear();
  // The old session and currency objects are destroyed here, so a flow made from an earlier
  // services() must not be used any more.
  session = std::make_unique<SessionState>();
  currency = std::make_unique<CurrencyProvider>(CurrencyService(*api));
  provideServices();
}

SessionServices SessionFixture::services() { return {*api, *auth, *firestore, *session, *currency, *credentials}; }

std::unique_ptr<SignInFlow> SessionFixture::makeSignInFlow() { return std::make_unique<SignInFlow>(services()); }

QString SessionFixture::signUpOwner(const QString& email, bool verified) {
  const auto created = QCoro::waitFor(auth->createUserWithEmailAndPassword(email, QString::fromLatin1(kOwnerPassword)));
  if (!created.ok()) {
    // qFail() records the failure but does not leave the function, so the return is needed before
    // value() is read.
    QTest::qFail(qPrintable(QStringLiteral("sign-up failed: ") + created.error().code), __FILE__, __LINE__);
    return {};
  }
  // Creating an account also signs it in, and tests expect to start signed out.
  QCoro::waitFor(auth->signOut());
  if (verified) {
    const Json body{{"email", email.toStdString()}};
    const HttpReply reply = client_.send("POST", backend.url(QStringLiteral("/__test/firebase/verify-email")),
                                         QByteArray::fromStdString(body.dump()));
    if (reply.status != 200) {
      QTest::qFail("the e-mail could not be marked verified", __FILE__, __LINE__);
    }
  }
  return created.value().uid;
}

void SessionFixture::updateStaffRecord(const Json& members) {
  const HttpReply reply =
      client_.send("PUT", backend.url(QStringLiteral("/api/users/demo-staff")),
                   QByteArray::fromStdString(members.dump()), ownerHeaders(QString::fromLatin1(kDemoOwner)));
  // A change answers 200 and a creation 201, so the two writers check for different codes.
  if (reply.status != 200) {
    QTest::qFail(reply.body.constData(), __FILE__, __LINE__);
  }
}

void SessionFixture::createRecord(const QString& tenantOwner, const Json& record) {
  const HttpReply reply = client_.send("POST", backend.url(QStringLiteral("/api/users")),
                                       QByteArray::fromStdString(record.dump()), ownerHeaders(tenantOwner));
  if (reply.status != 201) {
    QTest::qFail(reply.body.constData(), __FILE__, __LINE__);
  }
}

Json SessionFixture::findRecord(const QString& tenantOwner, const QString& id) {
  const HttpReply reply =
      client_.send("GET", backend.url(QStringLiteral("/api/users/") + encoded(id)), {}, ownerHeaders(tenantOwner));
  // A null Json covers every status but 200, so a missing record and a refused read look the same
  // to the caller.
  return reply.status == 200 ? reply.json() : Json();
}

void SessionFixture::forgetRequestsSoFar() { requestsForgotten_ = backend.receivedRequests().size(); }

Json SessionFixture::receivedRequests() {
  const Json all = backend.receivedRequests();
  Json recent = Json::array();
  // With 5 requests forgotten and 8 received, this returns those at 5, 6 and 7. When nothing new
  // has come, the array is empty.
  for (std::size_t index = requestsForgotten_; index < all.size(); ++index) {
    recent.push_back(all[index]);
  }
  return recent;
}

Json SessionFixture::requestsTo(const QByteArray& method, const QString& path) {
  Json matching = Json::array();
  // Goes through receivedRequests(), so forgotten requests are left out here too.
  for (const Json& request : receivedRequests()) {
    if (request.value("method", std::string()) == method.toStdString() &&
        request.value("path", std::string()) == path.toStdString()) {
      matching.push_back(request);
    }
  }
  return matching;
}

bool SessionFixture::contactedFirebase() {
  for (const Json& request : receivedRequests()) {
    const QString path = QString::fromStdString(request.value("path", std::string()));
    // The emulator paths begin with the Google host name, which tells Authentication and token
    // requests from REST calls. Firestore requests do not count.
    if (path.startsWith(QStringLiteral("/identitytoolkit.googleapis.com")) ||
        path.startsWith(QStringLiteral("/securetoken.googleapis.com"))) {
      return true;
    }
  }
  return false;
}

int SessionFixture::apiStatus(const QString& path, const QString& token) {
  // Sent by the test client and not by ApiService, so no token renewal can step in and change the
  // status.
  return client_.send("GET", backend.url(path), {}, {{"Authorization", "Bearer " + token.toUtf8()}}).status;
}

Json SessionFixture::oobCodes() {
  return client_.send("GET", backend.url(QStringLiteral("/__test/firebase/oob")))
      .json()
      .value("oobCodes", Json::array());
}

std::optional<QString> SessionFixture::stored(const QString& key) { return SettingsStore::instance().get(SettingsKey<QString>(key)); }

QStringList SessionFixture::sessionFaults() {
  QStringList faults;
  for (const QString& key : kAlwaysPresent) {
    if (!stored(key)) {
      faults << key + QStringLiteral(" is missing");
    }
  }
  for (const QStringList& twins : kTwins) {
    for (const QString& twin : twins) {
      // A key that is absent is reported as missing and not compared. If user_id is absent but
      // owner_id is there, both are reported: the first as missing, the second as differing from
      // it.
      if (!stored(twin)) {
        faults << twin + QStringLiteral(" is missing");
      } else if (stored(twin) != stored(twins.first())) {
        faults << twin + QStringLiteral(" differs from ") + twins.first();
      }
    }
  }
  return faults;
}

void SessionFixture::provideServices() {
  PlatformServices::provide<plugins::FirebaseAuth>(auth);
  PlatformServices::provide<plugins::Firestore>(firestore);
}

HttpTestClient::Headers SessionFixture::ownerHeaders(const QString& tenantOwner) {
  // Every shop is named after its owner.
  const QString token = backend.createToken(tenantOwner, tenantOwner, QStringLiteral("owner"));
  return {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}};
}
