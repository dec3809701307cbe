/*
 * Runs RestFirestore calls against the local backend that EmulatedFirebase provides. Each test
 * builds its own SignedInFirestore, which signs up an owner, and then works mostly on that owner's
 * document in `users`. The calls are coroutines, and QCoro::waitFor finishes one before the next
 * begins, so a read sees the write before it.
 */
#include "firestore_test.h"

#include <QDateTime>
#include <QTest>

#include <qcoro/qcorotask.h>

#include "emulated_firebase.h"
#include "json_qtest.h"
#include "rest_firestore.h"

using Json = nlohmann::ordered_json;

namespace {

const QString kUsers = QStringLiteral("users");

// The member order matters: `owner` and `firestore` are initialised from `firebase`, so it must be
// built first, and it is destroyed last.
struct SignedInFirestore {
  EmulatedFirebase firebase;
  plugins::FirebaseUser owner = firebase.signUp(QStringLiteral("owner@shop.test"));
  plugins::RestFirestore firestore{firebase.app, firebase.auth};

  // A failed call and a missing document both come back as null JSON. Tests that must tell them
  // apart call getDocument() themselves.
  Json read() {
    const auto result = QCoro::waitFor(firestore.getDocument(kUsers, owner.uid));
    return result.ok() && result.value() ? *result.value() : Json();
  }
  bool set(const Json& data, bool merge) {
    return QCoro::waitFor(firestore.setDocument(kUsers, owner.uid, data, merge)).ok();
  }
};

}  // namespace

void FirestoreTest::shouldAnswerNothingForAMissingDocument() {
  SignedInFirestore store;
  const auto result = QCoro::waitFor(store.firestore.getDocument(kUsers, store.owner.uid));
  QVERIFY(result.ok());
  // A missing document is a successful answer with an empty value, not an error.
  QVERIFY(!result.value());
}

void FirestoreTest::shouldKeepAnotherUsersDocumentOutOfReach() {
  SignedInFirestore store;
  const auto read = QCoro::waitFor(store.firestore.getDocument(kUsers, QStringLiteral("demo-owner")));
  QCOMPARE(read.error().code, QStringLiteral("permission-denied"));
  const auto written = QCoro::waitFor(store.firestore.setDocument(kUsers, QStringLiteral("demo-owner"), {{"a", 1}}, true));
  QCOMPARE(written.error().code, QStringLiteral("permission-denied"));
  // Signing out comes last because the refusals above need a signed-in user. Afterwards even the
  // owner's own document is refused, with a different code.
  QCoro::waitFor(store.firebase.auth->signOut());
  const auto signedOut = QCoro::waitFor(store.firestore.getDocument(kUsers, store.owner.uid));
  QCOMPARE(signedOut.error().code, QStringLiteral("unauthenticated"));
}

void FirestoreTest::shouldRefuseAnAnswerNestedTooDeepWithoutCrashing() {
  SignedInFirestore store;
  // Code that recurses once per level could exhaust the stack on 100000 nested arrays, so the
  // answer must be turned down before its values are copied or written out.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The path has to match the request getDocument() makes below. Status 200 leaves the body as the
  // only reason to fail.
  store.firebase.backend.inject({{"path", "/v1/projects/" + AuthEmulator::projectId().toStdString() +
                                              "/databases/(default)/documents/users/" + store.owner.uid.toStdString()},
                                 {"status", 200},
                                 {"raw_body", deep}});
  const auto result = QCoro::waitFor(store.firestore.getDocument(kUsers, store.owner.uid));
  QVERIFY(!result.ok());
}

void FirestoreTest::shouldReplaceTheWholeDocumentOnSet() {
  SignedInFirestore store;
  QVERIFY(store.set({{"email", "a@shop.test"}, {"role", "user"}}, false));
  QVERIFY(store.set({{"email", "b@shop.test"}}, false));
  // `role` is gone because a set without merge keeps nothing of the earlier document.
  QCOMPARE(store.read(), (Json{{"email", "b@shop.test"}}));
}

void FirestoreTest::shouldMergeOnlyTheGivenFields() {
  SignedInFirestore store;
  QVERIFY(store.set({{"email", "a@shop.test"}, {"shop", {{"name", "A"}, {"city", "Lahore"}}}}, false));
  QVERIFY(store.set({{"version", 1.1}, {"shop", {{"name", "B"}}}}, true));
  // The merge reaches into the nested map: `name` changes from A to B while `city` stays.
  QCOMPARE(store.read(),
           (Json{{"email", "a@shop.test"}, {"shop", {{"name", "B"}, {"city", "Lahore"}}}, {"version", 1.1}}));
}

void FirestoreTest::shouldUpdateAnExistingDocumentOnly() {
  SignedInFirestore store;
  const auto missing = QCoro::waitFor(store.firestore.updateDocument(kUsers, store.owner.uid, {{"currency", "$"}}));
  QCOMPARE(missing.error().code, QStringLiteral("not-found"));
  // The refused update must not have created the document either.
  QVERIFY(store.read().is_null());

  QVERIFY(store.set({{"email", "a@shop.test"}, {"shop", {{"name", "A"}, {"city", "Lahore"}}}}, false));
  QVERIFY(QCoro::waitFor(store.firestore.updateDocument(kUsers, store.owner.uid, {{"shop", {{"name", "B"}}}})).ok());
  // An update replaces each top-level field it names: `shop` loses `city`, while `email`, which
  // was not named, stays.
  QCOMPARE(store.read(), (Json{{"email", "a@shop.test"}, {"shop", {{"name", "B"}}}}));
}

void FirestoreTest::shouldRoundTripEveryValueType() {
  SignedInFirestore store;
  const Json data = {{"text", "Zelvano"},
                     {"integer", 42},
                     {"large", 9007199254740993},
                     {"double", 5.0},
                     {"flag", true},
                     {"nothing", nullptr},
                     {"map", {{"inner", -1.25}}},
                     {"array", Json::array({1, "two", false})},
                     {"when", {{"__timestamp", "2026-01-02T03:04:05.678Z"}}}};
  QVERIFY(store.set(data, false));
  const Json read = store.read();
  QCOMPARE(read, data);
  // Equality alone would accept 5 for 5.0, so the number kinds are checked separately.
  QVERIFY(read["double"].is_number_float());
  QVERIFY(read["integer"].is_number_integer());
}

void FirestoreTest::shouldStampTheServerTime() {
  SignedInFirestore store;
  // The second of slack allows for a stamp cut to whole seconds: a start at 10.7 s still accepts a
  // stamp of 10.0 s.
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
  QVERIFY(store.set({{"email", "a@shop.test"}, {"createdAt", plugins::Firestore::serverTimestamp()}}, false));
  // Merging keeps `createdAt` from the first write, so both stamps can be read back together.
  QVERIFY(store.set({{"lastSignedIn", plugins::Firestore::serverTimestamp()}}, true));

  const Json read = store.read();
  QCOMPARE(read["email"], Json("a@shop.test"));
  for (const char* field : {"createdAt", "lastSignedIn"}) {
    const QDateTime stamped = QDateTime::fromString(
        QString::fromStdString(read[field].value("__timestamp", std::string())), Qt::ISODateWithMs);
    // A stamp that cannot be parsed gives an invalid QDateTime and fails here. The field name is
    // the failure message, since the loop checks two fields.
    QVERIFY2(stamped.isValid() && stamped >= before && stamped <= QDateTime::currentDateTimeUtc(), field);
  }
}
