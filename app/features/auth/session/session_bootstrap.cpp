/*
 * Turns a signed-in user, a stored session or both into the profile the home screen opens with.
 * run lets choosePath pick the owner's path or the stored session's; each puts a credential in
 * place, gathers a SessionIdentity from the server's user records and the stored keys (the owner's
 * path from Firestore too) and hands it to the routine's establish. A read that fails is logged
 * and stored values take its place, so that a session can open offline. An answer without a
 * profile means that no session could be opened.
 */
#include "features/auth/session/session_bootstrap.h"

#include <exception>

#include "cloud_firestore/firestore.h"
#include "core/json_values.h"
#include "core/log_line.h"
#include "features/auth/session/session_credentials.h"
#include "features/auth/session/session_services.h"
#include "features/auth/session/session_text.h"
#include "features/auth/session/time_limit.h"
#include "services/http/session_token.h"
#include "services/session/session_keys.h"
#include "services/session/user_record.h"
#include "services/settings/tax_service.h"

namespace {

using Json = SessionBootstrap::Json;

const QString kOwner = QStringLiteral("owner");
const QString kStaff = QStringLiteral("staff");

using session_text::firstNonEmpty;
using session_text::firstPresent;
using session_text::member;
using session_text::nonEmpty;

// The shop's identity as the owner's users document and the stored session give it.
void gatherShopIdentity(const std::optional<Json>& document, const plugins::FirebaseUser& user,
                        SessionIdentity& identity) {
  // Without a document an empty object stands in, so the member lookups below find nothing and the
  // stored keys decide.
  const Json& profile = document ? *document : Json::object();
  if (document) {
    // The order is the precedence: the document's two spellings, then the stored name, and the
    // account's e-mail address last.
    identity.shopName = firstPresent(
        {member(profile, "shopName"), member(profile, "shop_name"), SessionKeys::shopName(), nonEmpty(user.email)});
    identity.shopNameShown = QStringLiteral("MyShop");
  } else {
    identity.shopName = firstPresent({SessionKeys::shopName(), nonEmpty(user.displayName)});
    identity.shopNameShown = QStringLiteral("Zelvano Zoduza");
  }
  identity.shopAddress =
      firstNonEmpty({member(profile, "shopAddress"), member(profile, "shop_address"), SessionKeys::shopAddress()});
  identity.shopContactNumber =
      firstNonEmpty({member(profile, "shopContactNumber"), member(profile, "shop_contact_number"),
                     member(profile, "shop_contact"), SessionKeys::shopContactNumber()});
  // The account's own address counts only when no document was read, and then it comes before the
  // stored one.
  identity.shopEmail = document ? firstNonEmpty({member(profile, "email"), SessionKeys::shopEmail()})
                                : firstNonEmpty({nonEmpty(user.email), SessionKeys::shopEmail()});
}

// A shop record that was read overrides what was gathered, member by member.
void overrideShopIdentity(const Json& shopRecord, SessionIdentity& identity) {
  const UserRecord shop(shopRecord);
  // A name missing from the record leaves the gathered one in place. value_or does the same for
  // the members below, falling back only when the record gives no value at all.
  identity.shopName = firstPresent({shop.shopName(), identity.shopName});
  identity.shopAddress = shop.shopAddress().value_or(identity.shopAddress);
  identity.shopContactNumber = shop.shopContactNumber().value_or(identity.shopContactNumber);
  identity.shopEmail = shop.email().value_or(identity.shopEmail);
}

// Copies the record's permissions as JSON text and marks them for writing. A record without any
// leaves both members untouched, so missing permissions are not mistaken for an empty set.
void takePermissions(const UserRecord& record, SessionIdentity& identity) {
  if (const std::optional<Json> permissions = record.permissions()) {
    identity.permissionsChange = SessionIdentity::Permissions::Write;
    identity.permissions = QString::fromStdString(json_values::text(*permissions));
  }
}

}  // namespace

SessionBootstrap::SessionBootstrap(const SessionServices& services) : SessionBootstrap(services, TimeLimits{}) {}

SessionBootstrap::SessionBootstrap(const SessionServices& services, TimeLimits limits)
    : auth_(services.auth),
      firestore_(services.firestore),
      credentials_(services.credentials),
      routine_(services.session, services.currency),
      records_(services.api),
      limits_(limits) {}

// The coroutine's frame holds the unique_ptr, so the bootstrap lives until run has ended, even if
// the page that asked for it is gone by then.
QCoro::Task<std::optional<SessionProfile>> SessionBootstrap::runOwned(std::unique_ptr<SessionBootstrap> bootstrap,
                                                                      std::optional<plugins::FirebaseUser> user) {
  co_return co_await bootstrap->run(std::move(user));
}

// Tries the chosen path and, if it throws, the stored session. A standard exception from either
// ends as a log line, so the caller gets a profile or nothing. A path that answers without a
// profile is taken at its word: that does not start the fallback.
QCoro::Task<std::optional<SessionProfile>> SessionBootstrap::run(std::optional<plugins::FirebaseUser> user) {
  try {
    QCoro::Task<std::optional<SessionProfile>> choosing = choosePath(user);
    co_return co_await choosing;
  } catch (const std::exception& error) {
    logLine(QStringLiteral("Initialization error (activating offline session fallback): ") +
            QString::fromUtf8(error.what()));
  }
  // The fallback stands after the first handler rather than inside it, because C++ does not allow
  // co_await in a catch block.
  try {
    const std::optional<QString> storedId = SessionKeys::storedId();
    if (!storedId) {
      co_return std::nullopt;
    }
    QCoro::Task<SessionProfile> opening =
        openStoredSession(*storedId, SessionKeys::shopId().value_or(*storedId), QStringLiteral("Zelvano Zoduza"));
    co_return co_await opening;
  } catch (const std::exception& error) {
    logLine(QStringLiteral("The stored session could not be opened either: ") + QString::fromUtf8(error.what()));
  }
  co_return std::nullopt;
}

// With a user and the stored type "staff", the stored path runs if an id is stored as well;
// without an id there is no staff session to keep, and the owner's path runs. Without a user it is
// the stored path in each case.
QCoro::Task<std::optional<SessionProfile>> SessionBootstrap::choosePath(std::optional<plugins::FirebaseUser> user) {
  const std::optional<QString> storedType = SessionKeys::accountType();
  // A stored staff session outranks the owner Firebase remembers from an earlier run.
  const bool asOwner = user && (!storedType || storedType == kOwner || !SessionKeys::storedId());
  if (asOwner) {
    QCoro::Task<std::optional<SessionProfile>> owner = ownerPath(*user);
    co_return co_await owner;
  }
  QCoro::Task<std::optional<SessionProfile>> stored = storedSessionPath(user);
  co_return co_await stored;
}

// Opens the session of a signed-in owner. Sources are read from the weakest to the strongest: the
// Firestore document and stored keys fill the identity first, and the server's records then
// override them.
QCoro::Task<std::optional<SessionProfile>> SessionBootstrap::ownerPath(plugins::FirebaseUser user) {
  QCoro::Task<> reloading = reloadUser();
  co_await reloading;
  const std::optional<plugins::FirebaseUser> current = auth_.currentUser();
  // Ends the attempt only if the reload left no user and no session is stored either. With a
  // stored id it goes on with the user it was called with.
  if (!current && !SessionKeys::storedId()) {
    co_return std::nullopt;
  }
  // Takes over the reloaded details only for the same account; a different uid must not change
  // whose session is being opened.
  if (current && current->uid == user.uid) {
    user = *current;
  }
  // Has to come before the first record read, as the server refuses requests without a credential.
  // The answer is not checked: a read that then fails falls back like an offline one.
  QCoro::Task<bool> usingToken = credentials_.useOwnerToken();
  co_await usingToken;
  QCoro::Task<std::optional<Json>> readingDocument = readUsersDocument(user.uid);
  const std::optional<Json> document = co_await readingDocument;

  SessionIdentity identity;
  identity.uid = user.uid;
  identity.actorName = firstNonEmpty({nonEmpty(user.email)}, user.uid);
  // The document's type comes first, then the stored one; an account with neither counts as an
  // owner on this path.
  identity.accountType =
      firstNonEmpty({document ? member(*document, "account_type") : std::nullopt, SessionKeys::accountType()}, kOwner);
  std::optional<QString> branchId;
  QCoro::Task<UserRecordReader::Answer> readingOwn = records_.read(user.uid);
  const UserRecordReader::Answer own = co_await readingOwn;
  if (own.isRecord()) {
    TaxService::initFromUserData(own.record);
    const UserRecord record(own.record);
    identity.accountType = firstNonEmpty({record.accountType()}, identity.accountType);
    branchId = record.branchId();
    takePermissions(record, identity);
    // A record without a branch is written as an explicit null, so that the document does not keep
    // an older branch.
    const Json merge{{"account_type", identity.accountType.toStdString()},
                     {"branch_id", branchId ? Json(branchId->toStdString()) : Json()}};
    // The session does not depend on this write: its result is ignored, and the time limit keeps a
    // slow Firestore from holding up the start.
    QCoro::Task<std::optional<plugins::FirebaseStatus>> merging =
        time_limit::awaitWithin(firestore_.setDocument(SessionServices::kUsersCollection, user.uid, merge, true), limits_.usersDocument);
    co_await merging;
  } else {
    logLine(QStringLiteral("Node.js User Fetch Error (offline mode): ") + own.reason);
  }

  // Picks the record's branch, then the stored shop, then the owner's uid. For user u1 with branch
  // b7 the shop is b7, and its record is read below; with no branch and no stored shop it is u1,
  // and the record already read serves for both.
  identity.shopId = firstNonEmpty({branchId, SessionKeys::shopId()}, user.uid);
  // Runs before the shop's record is read, so that a failed read still leaves an identity to open
  // with.
  gatherShopIdentity(document, user, identity);
  UserRecordReader::Answer shop = own;
  // Also asks again when the user's own record could not be read, even if the shop has the same
  // id.
  if (identity.shopId != user.uid || !own.isRecord()) {
    QCoro::Task<UserRecordReader::Answer> readingShop = records_.read(identity.shopId);
    shop = co_await readingShop;
  }
  if (shop.isRecord()) {
    // Comes after the call with the user's own record, so the shop's record is the last one the
    // tax service receives.
    TaxService::initFromUserData(shop.record);
    overrideShopIdentity(shop.record, identity);
  } else {
    logLine(QStringLiteral("Failed to fetch Owner Details (offline mode): ") + shop.reason);
  }
  QCoro::Task<SessionProfile> establishing = routine_.establish(identity);
  co_return co_await establishing;
}

// Opens the session of a staff member, or of an owner for whom Firebase gave no user. Unlike the
// owner's path it does not read Firestore, and it can end a session whose account has no shop.
QCoro::Task<std::optional<SessionProfile>> SessionBootstrap::storedSessionPath(
    std::optional<plugins::FirebaseUser> user) {
  // A signed-in user's uid goes before the stored id; with neither there is nobody to open a
  // session for.
  const QString actingId = user ? user->uid : SessionKeys::storedId().value_or(QString());
  if (actingId.isEmpty()) {
    co_return std::nullopt;
  }
  if (user) {
    QCoro::Task<bool> usingToken = credentials_.useOwnerToken();
    co_await usingToken;
  } else {
    QCoro::Task<bool> restoring = credentials_.restoreStaffToken();
    // Both checks below apply only when no staff token was restored: the first turns to the
    // sign-in Firebase holds, the second gives up when there is no credential of either kind.
    const bool restored = co_await restoring;
    // An owner started offline: Firebase keeps the sign-in but could not look the account
    // up. Its token is asked for now, and again before requests until Firebase answers.
    if (!restored && auth_.holdsSignIn() && SessionKeys::accountType() != kStaff) {
      QCoro::Task<bool> usingToken = credentials_.useOwnerToken();
      co_await usingToken;
    }
    // Without any credential (no credential store on this computer kept one, say) every
    // request of the session would be refused: the user signs in again instead.
    if (!restored && !auth_.holdsSignIn() && SessionToken::current().isEmpty()) {
      logLine(QStringLiteral("No sign-in is kept on this computer for the stored session; signing in again."));
      co_return std::nullopt;
    }
  }
  logLine(QStringLiteral("📡 Hot Reload / Sync: Refreshing profile variables from SQL Server..."));
  QCoro::Task<UserRecordReader::Answer> readingOwn = records_.read(actingId);
  const UserRecordReader::Answer own = co_await readingOwn;
  // A failed read does not end the session. It opens from the stored keys alone, with the acting
  // id as the shop if none is stored.
  if (!own.isRecord()) {
    logLine(QStringLiteral("SQL Silent Session Error (Offline Mode): ") + own.reason);
    QCoro::Task<SessionProfile> opening =
        openStoredSession(actingId, SessionKeys::shopId().value_or(actingId), QStringLiteral("Staff Account"));
    co_return co_await opening;
  }

  TaxService::initFromUserData(own.record);
  const UserRecord record(own.record);
  SessionIdentity identity;
  identity.uid = actingId;
  // Here a record without a type means staff, whereas the owner's path falls back to owner.
  identity.accountType = firstNonEmpty({record.accountType()}, kStaff);
  identity.actorName = firstNonEmpty({SessionKeys::actorName()}, actingId);
  // For staff the shopName member of their own record serves as the person's name, then their
  // e-mail address, then the name chosen above.
  if (identity.accountType == kStaff) {
    identity.actorName = firstNonEmpty({record.shopName(), record.email()}, identity.actorName);
  }
  identity.shopId = firstNonEmpty({record.linkedShopId()});
  // An owner without a linked shop is their own shop. For any other type there is no shop to work
  // in, so the session is ended instead of opened under the account's own id.
  if (identity.shopId.isEmpty()) {
    if (identity.accountType != kOwner) {
      logLine(QStringLiteral("⚠️ Staff account ") + actingId +
              QStringLiteral(" is not linked to a shop; ending session."));
      // The stored identity and the credential are dropped together, and the empty answer makes
      // AuthWrapper let go of its stored session.
      SessionKeys::removeIdentity();
      QCoro::Task<> forgetting = credentials_.forget();
      co_await forgetting;
      co_return std::nullopt;
    }
    identity.shopId = actingId;
  }
  takePermissions(record, identity);
  identity.shopNameShown = QStringLiteral("Staff Account");

  // The acting account's record, known to be valid by now, is reused when the account is its own
  // shop, which saves a second request.
  UserRecordReader::Answer shop = own;
  if (identity.shopId != actingId) {
    QCoro::Task<UserRecordReader::Answer> readingShop = records_.read(identity.shopId);
    shop = co_await readingShop;
  }
  if (shop.isRecord()) {
    TaxService::initFromUserData(shop.record);
    const UserRecord shopRecord(shop.record);
    // Once a shop record was read, only the name falls back to the stored one. A missing address,
    // number or e-mail becomes empty, unlike on the owner's path, where the gathered value stays.
    identity.shopName = firstPresent({shopRecord.shopName(), SessionKeys::shopName()});
    identity.shopAddress = shopRecord.shopAddress().value_or(QString());
    identity.shopContactNumber = shopRecord.shopContactNumber().value_or(QString());
    identity.shopEmail = shopRecord.email().value_or(QString());
  } else {
    // Reached only when the record of a separate shop could not be read; the details stored
    // earlier then stand in for all four members.
    identity.shopName = SessionKeys::shopName();
    identity.shopAddress = SessionKeys::shopAddress().value_or(QString());
    identity.shopContactNumber = SessionKeys::shopContactNumber().value_or(QString());
    identity.shopEmail = SessionKeys::shopEmail().value_or(QString());
  }
  QCoro::Task<SessionProfile> establishing = routine_.establish(identity);
  co_return co_await establishing;
}

// Builds the identity from the given ids and the stored keys, without reading a record or a
// document, which is why both run and storedSessionPath can fall back on it offline. The caller
// supplies the shop name to show by default.
QCoro::Task<SessionProfile> SessionBootstrap::openStoredSession(QString actingId, QString shopId,
                                                                QString defaultShopName) {
  SessionIdentity identity;
  identity.uid = actingId;
  identity.shopId = shopId;
  // Without a verified identity saying otherwise, the least trusted role: staff with no pages.
  identity.accountType = firstNonEmpty({SessionKeys::accountType()}, kStaff);
  identity.actorName = firstNonEmpty({SessionKeys::actorName()}, actingId);
  identity.shopEmail = SessionKeys::shopEmail().value_or(QString());
  identity.shopName = SessionKeys::shopName();
  identity.shopNameShown = defaultShopName;
  identity.shopAddress = SessionKeys::shopAddress().value_or(QString());
  identity.shopContactNumber = SessionKeys::shopContactNumber().value_or(QString());
  QCoro::Task<SessionProfile> establishing = routine_.establish(identity);
  co_return co_await establishing;
}

// Turns each kind of failure into "no document", so that ownerPath has one case to handle. The
// outer optional is empty when the time limit passed, the result inside it may hold an error, and
// the inner optional is empty when there is no document.
QCoro::Task<std::optional<Json>> SessionBootstrap::readUsersDocument(QString uid) {
  QCoro::Task<std::optional<plugins::FirebaseResult<std::optional<Json>>>> reading =
      time_limit::awaitWithin(firestore_.getDocument(SessionServices::kUsersCollection, uid), limits_.usersDocument);
  const std::optional<plugins::FirebaseResult<std::optional<Json>>> read = co_await reading;
  if (!read) {
    logLine(QStringLiteral("Firestore fetch notice (likely offline): no answer within %1 ms")
                .arg(limits_.usersDocument.count()));
    co_return std::nullopt;
  }
  if (!read->ok()) {
    logLine(QStringLiteral("Firestore fetch notice (likely offline): ") + read->error().code);
    co_return std::nullopt;
  }
  const std::optional<Json>& document = read->value();
  // Anything but a JSON object counts as missing, since the callers look up members by name.
  if (!document || !document->is_object()) {
    co_return std::nullopt;
  }
  co_return *document;
}

// Has Firebase refresh the signed-in user and only logs a failure. It returns nothing, so
// ownerPath reads currentUser afterwards to see what the reload left.
QCoro::Task<> SessionBootstrap::reloadUser() {
  QCoro::Task<std::optional<plugins::FirebaseStatus>> reloading =
      time_limit::awaitWithin(auth_.reload(), limits_.userReload);
  const std::optional<plugins::FirebaseStatus> reloaded = co_await reloading;
  if (!reloaded) {
    logLine(
        QStringLiteral("User reload notice (likely offline): no answer within %1 ms").arg(limits_.userReload.count()));
  } else if (!reloaded->ok()) {
    logLine(QStringLiteral("User reload notice (likely offline): ") + reloaded->error().code);
  }
}
