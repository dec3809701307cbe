/*
 * Drives the sign-in flow against the fixture's backend and Firebase, then checks the outcome, the
 * settings left behind and the requests sent. Each case gets a reset fixture and a new flow,
 * prepares accounts, records or injected faults, and signs in through the blocking helper
 * signIn(). Staff cases use the demo staff account; owner cases create an account of their own
 * with signUpOwner(). Some cases clear the request log after their setup, so that later counts
 * cover the sign-in alone.
 */
#include "sign_in_flow_test.h"

#include <qcoro/qcorotask.h>

#include <QtTest>

#include "features/auth/sign_in_messages.h"
#include "json_qtest.h"
#include "log_capture.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/session_token.h"
#include "services/settings/tax_service.h"
#include "shop_fixture.h"
#include "stored_settings.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = SignInOutcome::Kind;

const QString kOwnerPassword = QString::fromLatin1(ShopFixture::kOwnerPassword);
// Messages are compared whole, symbol and line break included, so a change of wording has to be
// made here too.
const QString kMismatch =
    QStringLiteral("❌ Password Mismatch!\nThe password you entered is incorrect. Please try again.");
const QString kNotRegistered = QStringLiteral("🔍 Account Not Found!\nThis email is not registered in our system.");
// One entry is false, so a result that simply switched everything on would fail. ordered_json
// compares objects in insertion order, so these entries must stay in the order in which the
// permissions are stored.
const Json kDemoPermissions{{"Dashboard", true},
                            {"Add Customer", true},
                            {"Search Customer", true},
                            {"Repairing", true},
                            {"POS", true},
                            {"Stock Control", false}};

// Every key and value of the settings store.
QMap<QString, QString> everySetting() {
  QMap<QString, QString> settings;
  for (const QString& key : SettingsStore::instance().keys()) {
    // Keys come back as plain names, so a text key is built for each. The placeholder keeps an
    // entry that does not read as text in the map, so its coming or going still shows in a
    // comparison.
    const std::optional<QString> text = SettingsStore::instance().get(SettingsKey<QString>(key));
    settings.insert(key, text.value_or(QStringLiteral("<not text>")));
  }
  return settings;
}

}  // namespace


SignInFlowTest::SignInFlowTest(ShopFixture& fixture) : fixture_(fixture) {}

// The flow is made from the fixture, so the reset comes first.
void SignInFlowTest::init() {
  fixture_.reset();
  flow_ = fixture_.makeSignInFlow();
}

// Destroys the flow as soon as a case ends, so that none is alive when the next init() resets the
// fixture.
void SignInFlowTest::cleanup() { flow_.reset(); }

// The counter goes up before use, so the first address is owner1@lens-hub.test and the next
// owner2. It is not set back between cases, so no case or data row meets an address that an
// earlier one signed up.
SignInFlowTest::Owner SignInFlowTest::signUpOwner(bool verified) {
  const QString email = QStringLiteral("owner%1@lens-hub.test").arg(++ownerCount_);
  return {email, fixture_.signUpOwner(email, verified)};
}

// Blocks the test but keeps the event loop running, so replies and signals the flow waits for
// still arrive.
SignInOutcome SignInFlowTest::signIn(const QString& email, const QString& password) {
  return QCoro::waitFor(flow_->signIn(email, password));
}

void SignInFlowTest::shouldRefuseAWrongStaffPasswordWithoutAskingFirebase() {
  const SignInOutcome outcome = signIn(kDemoStaffEmail, QStringLiteral("not-the-password"));

  QCOMPARE(outcome.kind, Kind::Refused);
  QCOMPARE(SignInMessages::of(outcome).title, QStringLiteral("sign_in_blocked"));
  QCOMPARE(SignInMessages::of(outcome).message, kMismatch);
  QVERIFY(!fixture_.contactedFirebase());
  // A refusal leaves no trace: not one setting, and no bearer token.
  QVERIFY(SettingsStore::instance().keys().isEmpty());
  QVERIFY(SessionToken::current().isEmpty());
}

void SignInFlowTest::shouldPutALoginRefusalInWordsUsersKnow_data() {
  QTest::addColumn<int>("status");
  QTest::addColumn<Json>("answer");
  QTest::addColumn<QString>("expected");
  // The backend's wording decides the message, not the status: "PASSWORD" is recognised in
  // capitals, and "not found" with 401 and "does not exist" with 400 give the same text. Words
  // that match nothing are shown as they came, and an answer without a message gets a general one.
  QTest::newRow("password in capitals") << 401 << Json{{"message", "Wrong PASSWORD"}} << kMismatch;
  QTest::newRow("not found") << 401 << Json{{"message", "User not found"}} << kNotRegistered;
  QTest::newRow("does not exist") << 400 << Json{{"message", "Account does not exist"}} << kNotRegistered;
  QTest::newRow("other words") << 400 << Json{{"message", "Email is required"}} << QStringLiteral("Email is required");
  QTest::newRow("no message") << 401 << Json{{"success", false}} << QStringLiteral("Authentication rejected.");
  QTest::newRow("provider code") << 400 << Json{{"message", "Exception: invalid-email"}}
                                 << QStringLiteral(
                                        "🔍 Account Not Found!\nThere is no registered account matching "
                                        "this email address.");
}

void SignInFlowTest::shouldPutALoginRefusalInWordsUsersKnow() {
  QFETCH(int, status);
  QFETCH(Json, answer);
  QFETCH(QString, expected);
  // The injected answer stands in for the real login. The password sent below is the right one, so
  // the refusal can come from this answer alone.
  fixture_.backend.inject({{"path", "/api/users/login"}, {"status", status}, {"body", answer}});

  const SignInOutcome outcome = signIn(kDemoStaffEmail, kDemoStaffPassword);

  QCOMPARE(outcome.kind, Kind::Refused);
  QCOMPARE(SignInMessages::of(outcome).title, QStringLiteral("sign_in_blocked"));
  QCOMPARE(SignInMessages::of(outcome).message, expected);
  QVERIFY(!fixture_.contactedFirebase());
}

// The backend stops checking an account's password after a few wrong ones; the right one
// then waits too, and the sign-in says so rather than trying it as an owner's.
void SignInFlowTest::shouldTellStaffToWaitAfterTooManyWrongPasswords() {
  // The five wrong guesses are each still answered as a mismatch. The sixth attempt, with the
  // right password, is the first to be held back.
  for (int guess = 0; guess < 5; ++guess) {
    QCOMPARE(signIn(kDemoStaffEmail, QStringLiteral("guess-%1").arg(guess)).refusal, SignInOutcome::Refusal::PasswordMismatch);
  }

  const SignInOutcome outcome = signIn(kDemoStaffEmail, kDemoStaffPassword);

  // A wait is reported as AuthFailed, not Refused. QCOMPARE leaves the test when it fails, so
  // authError is not dereferenced for another kind of outcome.
  QCOMPARE(outcome.kind, Kind::AuthFailed);
  QCOMPARE(outcome.authError->code, QStringLiteral("too-many-requests"));
  QVERIFY(!fixture_.contactedFirebase());
}

void SignInFlowTest::shouldSignStaffIntoTheirOwnersShop_data() {
  QTest::addColumn<QString>("email");
  QTest::addColumn<QString>("password");
  QTest::newRow("as registered") << kDemoStaffEmail << kDemoStaffPassword;
  // Both fields get blanks, a tab among them. The row shares every check with the plain one, so
  // trimming must lead to the very same session.
  QTest::newRow("with blanks around") << QStringLiteral("  ") + kDemoStaffEmail + QStringLiteral("\t")
                                      << QStringLiteral(" ") + kDemoStaffPassword + QStringLiteral("  ");
}

void SignInFlowTest::shouldSignStaffIntoTheirOwnersShop() {
  QFETCH(QString, email);
  QFETCH(QString, password);

  const SignInOutcome outcome = signIn(email, password);

  QCOMPARE(outcome.kind, Kind::StaffSignedIn);
  QVERIFY(outcome.profile);
  QCOMPARE(outcome.profile->role, QStringLiteral("staff"));
  // The branch is the owner's id, while the stored uid further down is the staff member's own: uid
  // holds "demo-staff" and user_id "demo-owner".
  QCOMPARE(outcome.profile->branchId, QStringLiteral("demo-owner"));
  QCOMPARE(outcome.profile->shopName, QStringLiteral("Demo Optics"));
  QCOMPARE(ShopFixture::sessionFaults(), QStringList());
  QCOMPARE(stored("uid"), QStringLiteral("demo-staff"));
  QCOMPARE(stored("user_id"), QStringLiteral("demo-owner"));
  QCOMPARE(stored("account_type"), QStringLiteral("staff"));
  QCOMPARE(stored("actor_name"), QStringLiteral("Demo Staff"));
  QCOMPARE(stored("shop_email"), kDemoStaffEmail);
  QCOMPARE(stored("shop_address"), QStringLiteral("12 Harbour Road, Springfield"));
  QCOMPARE(stored("shop_contact"), QStringLiteral("+15550100"));
  QCOMPARE(Json::parse(stored("staff_permissions").toStdString()), kDemoPermissions);
  // The shop's own record set the tax and the currency.
  QCOMPARE(TaxService::settings().taxLabel(), QStringLiteral("Sales Tax"));
  QCOMPARE(fixture_.currency->currency(), QStringLiteral("$"));
  // The size is spelled as std::size_t because QCOMPARE wants the same type on both sides.
  QCOMPARE(fixture_.requestsTo("POST", QStringLiteral("/api/device/register")).size(), std::size_t{1});
  QVERIFY(ShopFixture::stored(QStringLiteral("device_prefix")));
  // The backend's token is the bearer, and it opens the shop's paths.
  QCOMPARE(fixture_.apiStatus(QStringLiteral("/api/users/demo-owner"), SessionToken::current()), 200);
  QVERIFY(!fixture_.contactedFirebase());
  const Json logins = fixture_.requestsTo("POST", QStringLiteral("/api/users/login"));
  // One login request and no more. The check also guards logins[0] below, since the test ends here
  // if the list is empty.
  QCOMPARE(logins.size(), std::size_t{1});
  // The log blanks the password; the backend takes it as sent, so the sign-in itself shows
  // that the blanks around it were left out.
  QCOMPARE(Json::parse(logins[0].value("body", std::string())),
           (Json{{"email", ShopFixture::kStaffEmail}, {"password", ""}}));
}

void SignInFlowTest::shouldStoreStaffPermissionsAsAnObject_data() {
  QTest::addColumn<Json>("subscription");
  QTest::addColumn<Json>("expected");
  const Json permissions{{"sales", true}, {"stock", false}};
  const Json subscription{{"permissions", permissions}, {"joiningDate", "2026-02-01"}};
  // The same subscription comes once as an object and once as JSON text, and both must yield the
  // inner permissions without the joining date. A missing subscription or missing permissions are
  // stored as an empty object, not left absent.
  QTest::newRow("object") << subscription << permissions;
  QTest::newRow("JSON text") << Json(subscription.dump()) << permissions;
  QTest::newRow("no subscription") << Json() << Json::object();
  QTest::newRow("no permissions") << Json{{"joiningDate", "2026-02-01"}} << Json::object();
}

void SignInFlowTest::shouldStoreStaffPermissionsAsAnObject() {
  QFETCH(Json, subscription);
  QFETCH(Json, expected);
  fixture_.updateStaffRecord({{"subscription", subscription}});

  QCOMPARE(signIn(kDemoStaffEmail, kDemoStaffPassword).kind, Kind::StaffSignedIn);

  QCOMPARE(Json::parse(stored("staff_permissions").toStdString()), expected);
}

void SignInFlowTest::shouldBindStaffToTheFirstShopIdThatIsNotNullText() {
  // The text "null" counts as no id, so the search moves on from parentId to owner_id and finds
  // branch-2.
  fixture_.updateStaffRecord({{"parentId", "null"}, {"owner_id", "branch-2"}});

  const SignInOutcome outcome = signIn(kDemoStaffEmail, kDemoStaffPassword);

  QCOMPARE(outcome.kind, Kind::StaffSignedIn);
  QCOMPARE(stored("user_id"), QStringLiteral("branch-2"));
  QCOMPARE(stored("owner_id"), QStringLiteral("branch-2"));
  // That shop has no record here: the staff object's own values stand.
  QCOMPARE(stored("shopName"), QStringLiteral("Demo Staff"));
  QCOMPARE(ShopFixture::sessionFaults(), QStringList());
}

void SignInFlowTest::shouldRefuseStaffLinkedToNoShop() {
  // Here parentId is the text "null" and no other id is put in its place, so no shop is found.
  fixture_.updateStaffRecord({{"parentId", "null"}});

  const SignInOutcome outcome = signIn(kDemoStaffEmail, kDemoStaffPassword);

  QCOMPARE(outcome.kind, Kind::Refused);
  QCOMPARE(SignInMessages::of(outcome).title, QStringLiteral("sign_in_blocked"));
  QCOMPARE(SignInMessages::of(outcome).message,
           QStringLiteral("This staff account is not linked to a shop. Please contact your shop "
                                           "owner or Zelvano Zoduza support."));
  // The password was right, yet the refusal must come before anything is stored, or a session
  // without a shop would remain.
  QVERIFY(SettingsStore::instance().keys().isEmpty());
}

void SignInFlowTest::shouldSendAnUnverifiedOwnerANewVerificationEmail() {
  const QString email = signUpOwner(false).email;
  // One setting is stored first so that the snapshot is not empty. Comparing it afterwards shows
  // that the sign-in neither added a key nor wiped the store.
  SettingsStore::instance().set(keys::locale, QStringLiteral("fr"));
  const QMap<QString, QString> before = everySetting();

  const SignInOutcome outcome = signIn(email, kOwnerPassword);

  QCOMPARE(outcome.kind, Kind::EmailNotVerified);
  QCOMPARE(outcome.email, email);
  // Firebase has to accept the password before it can tell that the address is unverified, so the
  // flow must sign the owner out again.
  QVERIFY(!fixture_.auth->currentUser());
  QCOMPARE(everySetting(), before);
  // Codes for other accounts or purposes may be listed as well, so a single entry has to match
  // both the address and the request type.
  bool sent = false;
  for (const Json& code : fixture_.oobCodes()) {
    sent = sent || (code.value("email", std::string()) == email.toStdString() &&
                    code.value("requestType", std::string()) == "VERIFY_EMAIL");
  }
  QVERIFY(sent);
}

void SignInFlowTest::shouldRegisterAnOwnerTheBackendHasNoRecordOf_data() {
  QTest::addColumn<bool>("recordWithoutAccountType");
  QTest::newRow("no record") << false;
  QTest::newRow("record without account type") << true;
}

void SignInFlowTest::shouldRegisterAnOwnerTheBackendHasNoRecordOf() {
  QFETCH(bool, recordWithoutAccountType);
  // The names bind by position, so they follow the field order of Owner: email first, then uid.
  const auto [email, uid] = signUpOwner(true);
  if (recordWithoutAccountType) {
    // This record exists but does not say what kind of account it is. The flow must treat it like
    // no record at all and register the owner.
    fixture_.createRecord(uid, {{"id", uid.toStdString()}, {"shopName", "Old Name"}});
  }

  // Drops what the setup sent, so that the one POST counted below is the sign-in's own.
  fixture_.forgetRequestsSoFar();
  const SignInOutcome outcome = signIn(email, kOwnerPassword);

  QCOMPARE(outcome.kind, Kind::OwnerSignedIn);
  const Json registrations = fixture_.requestsTo("POST", QStringLiteral("/api/users"));
  QCOMPARE(registrations.size(), std::size_t{1});
  const Json body = Json::parse(registrations[0].value("body", std::string()));
  QCOMPARE(body.value("id", std::string()), uid.toStdString());
  QCOMPARE(body.value("email", std::string()), email.toStdString());
  QCOMPARE(body.value("accountType", std::string()), std::string("owner"));
  QVERIFY(!body.value("lastSignedIn", std::string()).empty());
  // Registering takes the place of updating; the two must not both happen in one sign-in.
  QCOMPARE(fixture_.requestsTo("PUT", QStringLiteral("/api/users/") + uid).size(), std::size_t{0});
  QCOMPARE(stored("uid"), uid);
  QCOMPARE(stored("user_id"), uid);
  QCOMPARE(stored("account_type"), QStringLiteral("owner"));
  QCOMPARE(stored("actor_name"), email);
  // Both rows expect the default name: "Old Name" from the record without an account type is not
  // taken over.
  QCOMPARE(stored("shopName"), QStringLiteral("Zoduza Shop"));
  QCOMPARE(ShopFixture::sessionFaults(), QStringList());

  // The second sign-in below is checked just for the row that began without a record.
  if (recordWithoutAccountType) {
    return;
  }
  // Known from now on: the next sign-in updates the record instead.
  QCoro::waitFor(fixture_.auth->signOut());
  // Forgets the POST of the first sign-in, so the zero below speaks for the second alone.
  fixture_.forgetRequestsSoFar();
  QCOMPARE(signIn(email, kOwnerPassword).kind, Kind::OwnerSignedIn);
  QCOMPARE(fixture_.requestsTo("POST", QStringLiteral("/api/users")).size(), std::size_t{0});
  QCOMPARE(fixture_.requestsTo("PUT", QStringLiteral("/api/users/") + uid).size(), std::size_t{1});
}

void SignInFlowTest::shouldUpdateTheRecordOfAKnownOwner() {
  const auto [email, uid] = signUpOwner(true);
  // The Firestore document is written while the owner is signed in. The sign-out after it lets the
  // flow start without a current user.
  QVERIFY(QCoro::waitFor(fixture_.auth->signInWithEmailAndPassword(email, kOwnerPassword)).ok());
  QVERIFY(QCoro::waitFor(fixture_.firestore->setDocument(QStringLiteral("users"), uid,
                                                 {{"email", email.toStdString()},
                                                  {"shopName", "Lens Hub"},
                                                  {"shopAddress", "1 Main Street"},
                                                  {"shopContactNumber", "+15550142"}},
                                                 false)).ok());
  QCoro::waitFor(fixture_.auth->signOut());
  // The owner's own record names branch-9 as the shop and holds the tax label; the record after it
  // is that branch, with the currency. Each source has values the others lack, so the checks can
  // tell where a value came from: GST from the owner's record, SAR from the branch, and "Lens Hub"
  // from Firestore in preference to "Branch Nine".
  fixture_.createRecord(
      uid, {{"id", uid.toStdString()}, {"account_type", "owner"}, {"branch_id", "branch-9"}, {"tax_label", "GST"}});
  fixture_.createRecord(uid, {{"id", "branch-9"}, {"shop_name", "Branch Nine"}, {"currency", "SAR"}});
  // Stands for a leftover of a staff session. An owner has no such permissions, so the sign-in
  // must remove the key.
  SettingsStore::instance().set(keys::staffPermissions, QStringLiteral("{}"));
  fixture_.forgetRequestsSoFar();

  const SignInOutcome outcome = signIn(email, kOwnerPassword);

  QCOMPARE(outcome.kind, Kind::OwnerSignedIn);
  QCOMPARE(fixture_.requestsTo("POST", QStringLiteral("/api/users")).size(), std::size_t{0});
  const Json updates = fixture_.requestsTo("PUT", QStringLiteral("/api/users/") + uid);
  QCOMPARE(updates.size(), std::size_t{1});
  const Json body = Json::parse(updates[0].value("body", std::string()));
  // The shop details kept in Firestore are copied to the backend with the update; the record
  // created above held none of them.
  QCOMPARE(body.value("shopName", std::string()), std::string("Lens Hub"));
  QCOMPARE(body.value("shopAddress", std::string()), std::string("1 Main Street"));
  QCOMPARE(body.value("shopContactNumber", std::string()), std::string("+15550142"));
  // The shop id follows branch_id, not the owner's uid.
  QCOMPARE(stored("user_id"), QStringLiteral("branch-9"));
  QCOMPARE(stored("shop_name"), QStringLiteral("Lens Hub"));
  QCOMPARE(stored("staff_permissions"), QStringLiteral("<absent>"));
  QCOMPARE(TaxService::settings().taxLabel(), QStringLiteral("GST"));
  QCOMPARE(fixture_.currency->currency(), QStringLiteral("SAR"));
  QCOMPARE(ShopFixture::sessionFaults(), QStringList());
  const auto document = QCoro::waitFor(fixture_.firestore->getDocument(QStringLiteral("users"), uid));
  // The read can succeed and still find no document, so both are checked before the value is
  // dereferenced.
  QVERIFY(document.ok() && document.value());
  // Neither version nor lastSignedIn was in the document written above, so the sign-in added them.
  QCOMPARE((*document.value()).value("version", 0.0), 1.1);
  QVERIFY((*document.value()).contains("lastSignedIn"));
}

void SignInFlowTest::shouldRegisterNothingWhenTheBackendCannotSay_data() {
  QTest::addColumn<Json>("fault");
  QTest::addColumn<QString>("storedType");
  QTest::addColumn<QString>("storedShop");
  QTest::addColumn<QString>("expectedType");
  QTest::addColumn<QString>("expectedShop");
  // With nothing stored, the flow falls back to an owner whose shop is the owner's own uid. With a
  // stored session, its type and shop are kept. "<uid>" is a marker, because the real uid does not
  // exist until the test body signs the owner up.
  QTest::newRow("dropped, nothing stored")
      << Json{{"drop", true}} << QString() << QString() << QStringLiteral("owner") << QStringLiteral("<uid>");
  QTest::newRow("503, a stored session") << Json{{"status", 503}} << QStringLiteral("admin") << QStringLiteral("shop-5")
                                         << QStringLiteral("admin") << QStringLiteral("shop-5");
}

void SignInFlowTest::shouldRegisterNothingWhenTheBackendCannotSay() {
  QFETCH(Json, fault);
  QFETCH(QString, storedType);
  QFETCH(QString, storedShop);
  QFETCH(QString, expectedType);
  QFETCH(QString, expectedShop);
  const auto [email, uid] = signUpOwner(true);
  if (!storedType.isEmpty()) {
    SettingsStore::instance().set(keys::accountType, storedType);
    SettingsStore::instance().set(keys::shopId, storedShop);
  }
  // The fault is narrowed to the GET of this owner's record. A POST or PUT would still get
  // through, so the zero counts below mean that the flow sent none.
  Json rule = fault;
  rule["path"] = (QStringLiteral("/api/users/") + uid).toStdString();
  rule["method"] = "GET";
  fixture_.backend.inject(rule);
  // Has to exist before the sign-in, or the warning would be logged unseen.
  LogCapture log;

  const SignInOutcome outcome = signIn(email, kOwnerPassword);

  QCOMPARE(outcome.kind, Kind::OwnerSignedIn);
  // A failed read does not prove that the record is missing, so nothing may be registered on the
  // strength of it.
  QCOMPARE(fixture_.requestsTo("POST", QStringLiteral("/api/users")).size(), std::size_t{0});
  QCOMPARE(fixture_.requestsTo("PUT", QStringLiteral("/api/users/") + uid).size(), std::size_t{0});
  // The owner still gets in, so this warning is what tells of the failed read.
  QVERIFY(log.mentions(QStringLiteral("Non-blocking database registry warning")));
  QCOMPARE(stored("account_type"), expectedType);
  QCOMPARE(stored("user_id"), expectedShop == QStringLiteral("<uid>") ? uid : expectedShop);
  QCOMPARE(ShopFixture::sessionFaults(), QStringList());
}

void SignInFlowTest::shouldSignAnOwnerInWhenTheLoginCannotBeReached() {
  const QString email = signUpOwner(true).email;
  // A dropped connection says neither yes nor no to the password. Unlike a refusal, it must not
  // end the sign-in, which goes on to Firebase.
  fixture_.backend.inject({{"path", "/api/users/login"}, {"drop", true}});

  const SignInOutcome outcome = signIn(email, kOwnerPassword);

  QCOMPARE(outcome.kind, Kind::OwnerSignedIn);
  QCOMPARE(outcome.profile->role, QStringLiteral("owner"));
  QCOMPARE(ShopFixture::sessionFaults(), QStringList());
  // The owner's ID token is the bearer.
  QCOMPARE(fixture_.apiStatus(QStringLiteral("/api/users/") + stored("uid"), SessionToken::current()), 200);
}

void SignInFlowTest::shouldHandTheProvidersErrorBackForAWrongOwnerPassword() {
  const QString email = signUpOwner(true).email;

  const SignInOutcome outcome = signIn(email, QStringLiteral("wrong-pass-9"));

  // The error comes from Firebase, so the kind is AuthFailed with the provider's code, not Refused
  // with wording of the flow's own.
  QCOMPARE(outcome.kind, Kind::AuthFailed);
  QVERIFY(outcome.authError);
  // Firebase can report the same wrong password under either code, so both are accepted.
  QVERIFY2(QStringList({"invalid-credential", "wrong-password"}).contains(outcome.authError->code),
           qPrintable(outcome.authError->code));
  QVERIFY(SettingsStore::instance().keys().isEmpty());
}

void SignInFlowTest::shouldSayItIsRunningWhileFirebaseReportsTheOwner() {
  const QString email = signUpOwner(true).email;
  QList<bool> runningWhenReported;
  const int listener =
      fixture_.auth->addAuthStateListener([&runningWhenReported](const std::optional<plugins::FirebaseUser>& user) {
        // Reports without a user, such as a signed-out state, are passed over; the list holds one
        // entry for each time an owner is reported.
        if (user) {
          runningWhenReported << SignInFlow::isRunning();
        }
      });

  const SignInOutcome outcome = signIn(email, kOwnerPassword);
  // The listener writes to a local list, so it is removed before the checks: a failing one returns
  // at once and would leave the listener with a dangling reference.
  fixture_.auth->removeAuthStateListener(listener);

  QCOMPARE(outcome.kind, Kind::OwnerSignedIn);
  // Exactly one report, made while the flow was running. A second report, or one made after the
  // flow had ended, would fail here.
  QCOMPARE(runningWhenReported, QList<bool>{true});
  QVERIFY(!SignInFlow::isRunning());
}

void SignInFlowTest::shouldReplaceAnEarlierStaffSessionWhole() {
  const auto [email, uid] = signUpOwner(true);
  // Fills the store with staff values first, among them permissions and a shop address the new
  // owner does not have.
  QCOMPARE(signIn(kDemoStaffEmail, kDemoStaffPassword).kind, Kind::StaffSignedIn);

  const SignInOutcome outcome = signIn(email, kOwnerPassword);

  QCOMPARE(outcome.kind, Kind::OwnerSignedIn);
  QCOMPARE(ShopFixture::sessionFaults(), QStringList());
  QCOMPARE(stored("uid"), uid);
  QCOMPARE(stored("actor_name"), email);
  QCOMPARE(stored("shop_email"), email);
  // The owner has no address on record, so a placeholder text is stored. Skipping the write would
  // leave the demo shop's address in the owner's session.
  QCOMPARE(stored("shop_address"), QStringLiteral("Address not found"));
  QCOMPARE(stored("staff_permissions"), QStringLiteral("<absent>"));
  // The bearer is the owner's now: the owner's own paths open with it.
  QCOMPARE(fixture_.apiStatus(QStringLiteral("/api/users/") + uid, SessionToken::current()), 200);
}
