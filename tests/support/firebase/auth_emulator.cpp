/*
 * Drives a Firebase Authentication emulator over HTTP for tests: it reads the emulator's address
 * from a file, publishes it in an environment variable, then resets, inspects and alters accounts.
 * Requests go out two ways: admin() carries the owner's bearer token, while call() carries just an
 * API key, as a client does. Both turn a status other than 200 into a failure of the running test
 * and an empty object. oobCodes() hides the codes reset() has noted, so what it returns depends on
 * when reset() last ran.
 */
#include "auth_emulator.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

#include "build_paths.h"

namespace {

// Records the failure and returns; it does not leave the calling function, so a caller that cannot
// go on has to return by itself.
void failTest(const QString& message) { QTest::qFail(qPrintable(message), __FILE__, __LINE__); }

QString readHost() {
  // ctest tells each test which emulator is its own; a test started by hand uses the first.
  const QString emulator = qEnvironmentVariable("ZZ_AUTH_EMULATOR", QStringLiteral("1"));
  // With the variable unset this is "<authEmulatorsDir>/1/host".
  QFile file(build_paths::authEmulatorsDir() + QLatin1Char('/') + emulator + QStringLiteral("/host"));
  if (!file.open(QIODevice::ReadOnly)) {
    failTest(QStringLiteral("The Authentication emulator is not running: no %1 (run the tests through ctest, "
                            "whose fixture starts it)")
                 .arg(file.fileName()));
    return {};
  }
  // A line break at the end of the file would otherwise end up inside every URL built from the
  // host.
  return QString::fromLatin1(file.readAll()).trimmed();
}

}  // namespace

AuthEmulator::AuthEmulator() : host_(readHost()) { qputenv("FIREBASE_AUTH_EMULATOR_HOST", host_.toLatin1()); }

QString AuthEmulator::projectId() { return QStringLiteral(ZZ_FIREBASE_PROJECT_ID); }

void AuthEmulator::reset() {
  admin("DELETE", QStringLiteral("/emulator/v1/projects/%1/accounts").arg(projectId()));
  setEmailEnumerationProtection(false);
  // The emulator still lists codes sent before the deletion. oobCodes() already leaves out those
  // in the set, so this adds just the ones sent since the previous reset, and the set grows from
  // reset to reset.
  for (const Json& sent : oobCodes()) {
    codesBeforeReset_.insert(QString::fromStdString(sent.value("oobCode", std::string())));
  }
  QFile seed(build_paths::demoAccounts());
  if (!seed.open(QIODevice::ReadOnly)) {
    failTest(QStringLiteral("cannot read ") + seed.fileName());
    return;
  }
  // Comes after the deletion, so a demo account cannot clash with one an earlier test left behind.
  for (const Json& account : Json::parse(seed.readAll().toStdString())) {
    admin("POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/projects/%1/accounts").arg(projectId()), account);
  }
}

void AuthEmulator::setEmailEnumerationProtection(bool on) {
  admin("PATCH", QStringLiteral("/emulator/v1/projects/%1/config").arg(projectId()),
        {{"emailPrivacyConfig", {{"enableImprovedEmailPrivacy", on}}}});
}

AuthEmulator::Json AuthEmulator::oobCodes() {
  // The empty array stands in when admin() failed and gave back an empty object, so callers can
  // loop over the result either way.
  const Json all = admin("GET", QStringLiteral("/emulator/v1/projects/%1/oobCodes").arg(projectId()))
                       .value("oobCodes", Json::array());
  Json recent = Json::array();
  for (const Json& sent : all) {
    if (!codesBeforeReset_.contains(QString::fromStdString(sent.value("oobCode", std::string())))) {
      recent.push_back(sent);
    }
  }
  return recent;
}

// Goes on after a match, so the last one wins: the list runs oldest first, and of two matching
// codes A and B, sent in that order, B is returned.
QString AuthEmulator::newestCode(const QString& email, const char* requestType) {
  QString code;
  for (const Json& sent : oobCodes()) {
    if (sent.value("email", std::string()) == email.toStdString() &&
        sent.value("requestType", std::string()) == requestType) {
      code = QString::fromStdString(sent.value("oobCode", std::string()));
    }
  }
  return code;
}

void AuthEmulator::applyVerificationCode(const QString& email) {
  const QString code = newestCode(email, "VERIFY_EMAIL");
  if (code.isEmpty()) {
    failTest(QStringLiteral("no verification e-mail was sent to ") + email);
    return;
  }
  call(QStringLiteral("accounts:update"), {{"oobCode", code.toStdString()}});
}

// The e-mail goes to the account of `idToken`, but its code is looked up by `email`, so both must
// belong to the same account.
void AuthEmulator::verifyEmail(const QString& email, const QString& idToken) {
  call(QStringLiteral("accounts:sendOobCode"), {{"requestType", "VERIFY_EMAIL"}, {"idToken", idToken.toStdString()}});
  applyVerificationCode(email);
}

void AuthEmulator::disable(const QString& userId) {
  admin("POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/projects/%1/accounts:update").arg(projectId()),
        {{"localId", userId.toStdString()}, {"disableUser", true}});
}

void AuthEmulator::remove(const QString& userId) {
  admin("POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/projects/%1/accounts:delete").arg(projectId()),
        {{"localId", userId.toStdString()}});
}

// With the clock at 1700000000, validSince is 1700000001, sent as text. A token issued later in
// that same second counts as too old as well.
void AuthEmulator::revokeTokens(const QString& userId) {
  // Tokens are stamped in whole seconds: one issued in this second is older than the next.
  const qint64 validSince = QDateTime::currentSecsSinceEpoch() + 1;
  admin("POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/projects/%1/accounts:update").arg(projectId()),
        {{"localId", userId.toStdString()}, {"validSince", std::to_string(validSince)}});
}

AuthEmulator::Json AuthEmulator::admin(const QByteArray& method, const QString& path, const Json& body) {
  // A null body, the default, sends no payload at all instead of the text "null".
  const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
  const HttpReply reply =
      client_.send(method, QUrl(QStringLiteral("http://") + host_ + path), payload,
                   {{"Authorization", "Bearer owner"}, {"Content-Type", "application/json"}});
  if (reply.status != 200) {
    failTest(QStringLiteral("%1 %2 answered %3: %4")
                 .arg(QString::fromLatin1(method), path)
                 .arg(reply.status)
                 .arg(QString::fromUtf8(reply.body)));
    return Json::object();
  }
  const Json answer = reply.json();
  // Callers use value(), which throws on anything but an object.
  return answer.is_object() ? answer : Json::object();
}

// `operation` is the route's last part: "accounts:update" becomes
// "/identitytoolkit.googleapis.com/v1/accounts:update?key=test-api-key". Without the owner's
// token, the request rests on the code or ID token in its body.
AuthEmulator::Json AuthEmulator::call(const QString& operation, const Json& body) {
  const HttpReply reply =
      client_.send("POST",
                   QUrl(QStringLiteral("http://") + host_ + QStringLiteral("/identitytoolkit.googleapis.com/v1/") +
                        operation + QStringLiteral("?key=test-api-key")),
                   QByteArray::fromStdString(body.dump()), {{"Content-Type", "application/json"}});
  if (reply.status != 200) {
    failTest(QStringLiteral("%1 answered %2: %3").arg(operation).arg(reply.status).arg(QString::fromUtf8(reply.body)));
    return Json::object();
  }
  return reply.json();
}
