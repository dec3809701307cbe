/*
 * Signs a user in by asking the backend's login first and Firebase second, then hands a complete
 * identity to the session routine. Staff are settled by the backend's answer alone, while owners
 * also need a verified e-mail and a readable, stampable users document. In both branches the
 * bearer token is dealt with before the backend's user records are read, because those requests
 * carry it. Failures before the identity is complete end the attempt with an outcome; failures in
 * syncing the owner's backend record are only logged.
 */
#include "features/auth/session/sign_in_flow.h"

#include <QDateTime>

#include "cloud_firestore/firestore.h"
#include "core/json_values.h"
#include "features/auth/session/session_credentials.h"
#include "features/auth/session/session_services.h"
#include "features/auth/session/session_text.h"
#include "firebase_auth/firebase_auth.h"
#include "services/http/api_service.h"
#include "services/session/session_keys.h"
#include "services/session/user_record.h"
#include "services/settings/tax_service.h"
#include "services/sync/device_service.h"

namespace {

using Json = SignInFlow::Json;
using session_text::firstNonEmpty;
using session_text::member;

// Marks an attempt as under way for as long as the attempt's frame lives.
class RunningMark {
 public:
  // A count rather than a flag, so that when two attempts overlap, the end of one does not hide
  // the other.
  explicit RunningMark(int& counter) : counter_(counter) { ++counter_; }
  ~RunningMark() { --counter_; }
  // A copy would lower the counter a second time without having raised it.
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;

 private:
  int& counter_;
};

void logWarning(const QString& line) { qWarning("%s", qUtf8Printable(line)); }

// What the backend's refusal of a login says is wrong.
SignInOutcome refusalOf(const Json& answer) {
  const QString message = member(answer, "message").value_or(QString());
  const QString lower = message.toLower();
  // The wording decides, whatever its case, and "password" is looked for first: "Password does not
  // exist" gives PasswordMismatch, while "User does not exist" gives AccountNotRegistered.
  if (lower.contains(QStringLiteral("password"))) {
    return SignInOutcome::refused(SignInOutcome::Refusal::PasswordMismatch);
  }
  if (lower.contains(QStringLiteral("not found")) || lower.contains(QStringLiteral("exist"))) {
    return SignInOutcome::refused(SignInOutcome::Refusal::AccountNotRegistered);
  }
  // The original message is passed on, not the lower-cased copy; without one the detail is empty.
  return SignInOutcome::refused(SignInOutcome::Refusal::LoginRefused, message);
}

QString localTimeNow() { return QDateTime::currentDateTime().toString(Qt::ISODateWithMs); }

Json ownerRecordFields(const SessionIdentity& shop) {
  // An update carries neither the id nor the account type, so it sends no new value for either.
  return Json{{"email", shop.shopEmail.toStdString()},
              {"shopName", shop.shopName.value_or(QString()).toStdString()},
              {"shopContactNumber", shop.shopContactNumber.toStdString()},
              {"shopAddress", shop.shopAddress.toStdString()},
              {"lastSignedIn", localTimeNow().toStdString()}};
}

Json registrationOf(const plugins::FirebaseUser& user, const SessionIdentity& shop) {
  // The Firebase uid becomes the backend's id, which is what lets syncOwnerRecord() find the
  // record by uid at the next sign-in.
  return Json{{"id", user.uid.toStdString()},
              {"email", user.email.toStdString()},
              {"shopName", shop.shopName.value_or(QString()).toStdString()},
              {"shopContactNumber", shop.shopContactNumber.toStdString()},
              {"shopAddress", shop.shopAddress.toStdString()},
              {"lastSignedIn", localTimeNow().toStdString()},
              {"accountType", "owner"}};
}

}  // namespace

SignInFlow::SignInFlow(const SessionServices& services)
    : api_(services.api),
      auth_(services.auth),
      firestore_(services.firestore),
      credentials_(services.credentials),
      routine_(services.session, services.currency),
      records_(services.api) {}

bool SignInFlow::isRunning() { return running_ > 0; }

QCoro::Task<SignInOutcome> SignInFlow::signIn(QString email, QString password) {
  // Lives in the coroutine's frame, so it holds across every wait below, including the staff and
  // owner branches, and is released on each way out.
  const RunningMark mark(running_);
  email = email.trimmed();
  password = password.trimmed();
  const Json credentials{{"email", email.toStdString()}, {"password", password.toStdString()}};
  QCoro::Task<ApiResult> login = api_.post(QStringLiteral("/api/users/login"), credentials);
  const ApiResult answer = co_await login;
  if (answer.ok()) {
    const Json& body = answer.value().body;
    // Only a JSON true selects the staff branch. A successful login without it falls through to
    // Firebase, which has the last word on owners.
    if (json_values::member(body, "isStaff") == true) {
      const QString token = member(body, "token").value_or(QString());
      QCoro::Task<SignInOutcome> staff = signInAsStaff(json_values::member(body, "data"), token, email);
      co_return co_await staff;
    }
  } else if (answer.error().kind == ApiError::Kind::Http &&
             (answer.error().status == 400 || answer.error().status == 401)) {
    // A 400 or 401 is final and Firebase is not asked.
    co_return refusalOf(answer.error().body);  } else if (answer.error().kind == ApiError::Kind::Http && answer.error().status == 429) {
    // Too many wrong passwords for the account: Firebase would only refuse it in other words.
    co_return SignInOutcome::authFailed({QStringLiteral("too-many-requests"), answer.error().message});
  }
  // Reached by an accepted login that is not staff, but also when the backend gave no HTTP answer
  // or another status such as 500, so an owner can sign in while the backend is down.
  QCoro::Task<SignInOutcome> owner = signInAsOwner(email, password);
  co_return co_await owner;
}

QCoro::Task<SignInOutcome> SignInFlow::signInAsStaff(Json account, QString token, QString typedEmail) {
  const UserRecord staff(account);
  const std::optional<QString> shopId = staff.linkedShopId();
  // Checked before the token is kept or any identity is written, so this refusal leaves the
  // session as it was.
  if (!shopId || shopId->isEmpty()) {
    co_return SignInOutcome::refused(SignInOutcome::Refusal::NotLinkedToShop);
  }
  SessionIdentity identity;
  identity.uid = staff.id().value_or(QString());
  identity.shopId = *shopId;
  identity.accountType = firstNonEmpty({staff.accountType()}, QStringLiteral("staff"));
  identity.actorName = firstNonEmpty({staff.shopName(), staff.email()}, typedEmail);
  identity.shopEmail = firstNonEmpty({staff.email()}, typedEmail);
  // Provisional: the linked shop's own name replaces it below if its record can be read.
  identity.shopName = firstNonEmpty({staff.shopName()}, QStringLiteral("Branch Staff"));
  identity.shopAddress = staff.shopAddress().value_or(QString());
  identity.shopContactNumber = staff.shopContactNumber().value_or(QString());
  identity.permissionsChange = SessionIdentity::Permissions::Write;
  // Readers take the permission set for an object: an empty one means no pages.
  identity.permissions = QString::fromStdString(json_values::text(staff.permissions().value_or(Json::object())));

  // Must come before the shop's record is read, since that request needs the staff member's
  // bearer.
  QCoro::Task<> keepingToken = credentials_.useStaffToken(token);
  co_await keepingToken;
  QCoro::Task<UserRecordReader::Answer> readingShop = records_.read(*shopId);
  const UserRecordReader::Answer shop = co_await readingShop;
  // Without a readable shop record the sign-in still goes on, with the staff account's own shop
  // details.
  if (shop.isRecord()) {
    TaxService::initFromUserData(shop.record);
    const UserRecord shopRecord(shop.record);
    // An empty name in the shop's record does not displace the one already chosen.
    identity.shopName = session_text::firstPresent({shopRecord.shopName(), identity.shopName});
    identity.shopAddress = shopRecord.shopAddress().value_or(identity.shopAddress);
    identity.shopContactNumber = shopRecord.shopContactNumber().value_or(identity.shopContactNumber);
  }

  QCoro::Task<SessionProfile> establishing = routine_.establish(identity);
  const SessionProfile profile = co_await establishing;
  // Runs once the session stands, and its result is not looked at, so it does not alter the
  // outcome.
  QCoro::Task<std::optional<QString>> registering = DeviceService::ensureDeviceRegistered(api_);
  co_await registering;
  co_return SignInOutcome::signedIn(SignInOutcome::Kind::StaffSignedIn, profile);
}

QCoro::Task<SignInOutcome> SignInFlow::signInAsOwner(QString email, QString password) {
  QCoro::Task<plugins::FirebaseResult<plugins::FirebaseUser>> signingIn =
      auth_.signInWithEmailAndPassword(email, password);
  const plugins::FirebaseResult<plugins::FirebaseUser> signedIn = co_await signingIn;
  if (!signedIn.ok()) {
    co_return SignInOutcome::authFailed(signedIn.error());
  }
  const plugins::FirebaseUser user = signedIn.value();
  if (!user.emailVerified) {
    // Sent before signing out, because Firebase mails the verification to the user who is
    // currently signed in. A failed sending is logged and the outcome stays the same.
    QCoro::Task<plugins::FirebaseStatus> sending = auth_.sendEmailVerification();
    const plugins::FirebaseStatus sent = co_await sending;
    if (!sent.ok()) {
      logWarning(QStringLiteral("The verification e-mail could not be sent: ") + sent.error().code);
    }
    QCoro::Task<> signingOut = auth_.signOut();
    co_await signingOut;
    co_return SignInOutcome::emailNotVerified(user.email);
  }

  QCoro::Task<bool> usingToken = credentials_.useOwnerToken();
  // The result is not needed: if no token came, the missing-token flag lets a later request fetch
  // it while Firebase keeps the sign-in.
  co_await usingToken;
  QCoro::Task<plugins::FirebaseResult<Json>> stamping = stampUsersDocument(user.uid);
  const plugins::FirebaseResult<Json> document = co_await stamping;
  if (!document.ok()) {
    // Without the profile there is no session: nobody stays signed in behind the refusal.
    QCoro::Task<> forgetting = credentials_.forget();
    // Stops the refresh timer and outdates pending token reads before Firebase signs out; it also
    // erases any staff token kept in the vault.
    co_await forgetting;
    QCoro::Task<> signingOut = auth_.signOut();
    co_await signingOut;
    co_return SignInOutcome::profileUnavailable(document.error());
  }

  SessionIdentity identity;
  identity.uid = user.uid;
  identity.actorName = firstNonEmpty({user.email}, user.uid);
  const Json& usersDocument = document.value();
  identity.shopEmail = firstNonEmpty({member(usersDocument, "email"), user.email});
  identity.shopName = firstNonEmpty({member(usersDocument, "shopName")}, QStringLiteral("Zoduza Shop"));
  // Placeholders chosen here are not just for display: syncOwnerRecord() sends these same fields
  // to the backend.
  identity.shopAddress = firstNonEmpty({member(usersDocument, "shopAddress")}, QStringLiteral("Address not found"));
  identity.shopContactNumber = firstNonEmpty({member(usersDocument, "shopContactNumber")}, QStringLiteral("N/A"));
  identity.permissionsChange = SessionIdentity::Permissions::Remove;

  // The identity goes in without its account type and shop id, which are known only from the
  // answer and must be filled in before establish().
  QCoro::Task<OwnerAccount> syncing = syncOwnerRecord(user, identity);
  const OwnerAccount account = co_await syncing;
  identity.accountType = account.accountType;
  identity.shopId = account.shopId;

  QCoro::Task<SessionProfile> establishing = routine_.establish(identity);
  const SessionProfile profile = co_await establishing;
  QCoro::Task<std::optional<QString>> registering = DeviceService::ensureDeviceRegistered(api_);
  co_await registering;
  co_return SignInOutcome::signedIn(SignInOutcome::Kind::OwnerSignedIn, profile);
}

QCoro::Task<plugins::FirebaseResult<Json>> SignInFlow::stampUsersDocument(QString uid) {
  // Read before stamping, so the returned document still holds the values from before this
  // sign-in.
  QCoro::Task<plugins::FirebaseResult<std::optional<Json>>> reading = firestore_.getDocument(SessionServices::kUsersCollection, uid);
  const plugins::FirebaseResult<std::optional<Json>> read = co_await reading;
  if (!read.ok()) {
    co_return read.error();
  }
  const Json stamp{{"lastSignedIn", plugins::Firestore::serverTimestamp()}, {"version", 1.1}};
  QCoro::Task<plugins::FirebaseStatus> writing = firestore_.setDocument(SessionServices::kUsersCollection, uid, stamp, true);
  const plugins::FirebaseStatus written = co_await writing;
  if (!written.ok()) {
    co_return written.error();
  }
  const std::optional<Json>& document = read.value();
  // A missing document, or one that is not an object, becomes an empty object, and the caller's
  // fallbacks then fill the fields.
  co_return document && document->is_object() ? *document : Json::object();
}

QCoro::Task<SignInFlow::OwnerAccount> SignInFlow::syncOwnerRecord(plugins::FirebaseUser user, SessionIdentity shop) {
  // A Firebase-verified account is an owner unless the backend says otherwise.
  OwnerAccount account{QStringLiteral("owner"), user.uid};
  QCoro::Task<UserRecordReader::Answer> reading = records_.read(user.uid);
  const UserRecordReader::Answer answer = co_await reading;
  // A record lacking account_type counts as not registered and leads to the POST below, not the
  // PUT.
  const bool known = answer.isRecord() && answer.record.contains("account_type");
  const bool unknown = answer.kind == UserRecordReader::Answer::Kind::Unknown;
  if (unknown) {
    logWarning(QStringLiteral("⚠️ Non-blocking database registry warning: ") + answer.reason);
    // With no clear answer, the values stored on this machine win over the defaults, and nothing
    // is written. For uid "u1" and a stored shop id "s9" the shop stays "s9"; with nothing stored
    // it is "u1".
    account.accountType = SessionKeys::accountType().value_or(account.accountType);
    account.shopId = SessionKeys::shopId().value_or(account.shopId);
    co_return account;
  }
  if (known) {
    TaxService::initFromUserData(answer.record);
    const UserRecord record(answer.record);
    account.accountType = firstNonEmpty({record.accountType()}, account.accountType);
    // An owner whose record names no branch has their own uid as the shop id.
    account.shopId = firstNonEmpty({record.branchId()}, account.shopId);
  }
  // Only the chosen call is evaluated, so just one request is started.
  QCoro::Task<ApiResult> writing = known ? api_.put(UserRecordReader::pathOf(user.uid), ownerRecordFields(shop))
                                         : api_.post(QStringLiteral("/api/users"), registrationOf(user, shop));
  const ApiResult written = co_await writing;
  if (!written.ok()) {
    logWarning(QStringLiteral("⚠️ Non-blocking database registry warning: ") + written.error().message);
  }
  co_return account;
}
