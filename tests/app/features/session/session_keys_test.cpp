/*
 * Checks how an identity is laid down in the settings store, read back and taken away again, and
 * how the session routine turns one into a profile. Cases start from a reset fixture, take one
 * sample staff identity and change the fields they care about. They then read raw setting names
 * through stored(), which answers "<absent>" for a missing key. The cases up to the removal call
 * SessionKeys directly; the later ones run SessionRoutine::establish() to its end on the fixture's
 * session and currency.
 */
#include "session_keys_test.h"

#include <qcoro/qcorotask.h>

#include <QtTest>

#include "features/auth/session/session_routine.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/session_token.h"
#include "services/session/session_keys.h"
#include "shop_fixture.h"
#include "stored_settings.h"

namespace {

using Permissions = SessionIdentity::Permissions;

// The uid and the shop id differ, so a mix-up of the two shows in the stored values. Permissions
// and the shown shop name stay at their defaults; cases that depend on them set them.
SessionIdentity lensHubStaff() {
  SessionIdentity identity;
  identity.uid = QStringLiteral("staff-4");
  identity.shopId = QStringLiteral("shop-7");
  identity.accountType = QStringLiteral("staff");
  identity.actorName = QStringLiteral("Maya");
  identity.shopEmail = QStringLiteral("front@lens-hub.test");
  identity.shopName = QStringLiteral("Lens Hub");
  identity.shopAddress = QStringLiteral("1 Main Street");
  identity.shopContactNumber = QStringLiteral("+15550142");
  return identity;
}

}  // namespace

SessionKeysTest::SessionKeysTest(ShopFixture& fixture) : fixture_(fixture) {}

void SessionKeysTest::init() { fixture_.reset(); }

void SessionKeysTest::shouldWriteEveryTwinOfTheIdentity() {
  // A different contact number is stored beforehand, so write() has to replace a value here and
  // not just fill an empty store.
  SettingsStore::instance().set(keys::shopContact, QStringLiteral("+10000000"));

  QVERIFY(SessionKeys::write(lensHubStaff()));

  QCOMPARE(ShopFixture::sessionFaults(), QStringList());
  QCOMPARE(stored("uid"), QStringLiteral("staff-4"));
  QCOMPARE(stored("owner_id"), QStringLiteral("shop-7"));
  QCOMPARE(stored("account_type"), QStringLiteral("staff"));
  QCOMPARE(stored("actor_name"), QStringLiteral("Maya"));
  QCOMPARE(stored("shop_email"), QStringLiteral("front@lens-hub.test"));
  QCOMPARE(stored("shop_name"), QStringLiteral("Lens Hub"));
  QCOMPARE(stored("shop_address"), QStringLiteral("1 Main Street"));
  QCOMPARE(stored("shop_contact"), QStringLiteral("+15550142"));
}

void SessionKeysTest::shouldTreatStoredPermissionsAsTheIdentitySays_data() {
  QTest::addColumn<Permissions>("change");
  QTest::addColumn<QString>("expected");
  QTest::newRow("keep") << Permissions::Keep << QStringLiteral(R"({"sales":true})");
  QTest::newRow("write") << Permissions::Write << QStringLiteral(R"({"stock":true})");
  QTest::newRow("remove") << Permissions::Remove << QStringLiteral("<absent>");
}

void SessionKeysTest::shouldTreatStoredPermissionsAsTheIdentitySays() {
  QFETCH(Permissions, change);
  QFETCH(QString, expected);
  // Stored and incoming permissions differ, so the three outcomes can be told apart: Keep leaves
  // sales, Write gives stock, Remove leaves no key. The identity carries the stock text in every
  // row, so Keep and Remove must ignore it.
  SettingsStore::instance().set(keys::staffPermissions, QStringLiteral(R"({"sales":true})"));
  SessionIdentity identity = lensHubStaff();
  identity.permissionsChange = change;
  identity.permissions = QStringLiteral(R"({"stock":true})");

  SessionKeys::write(identity);

  QCOMPARE(stored("staff_permissions"), expected);
}

void SessionKeysTest::shouldFallBackFromAnEmptyUidToTheShopId() {
  // The uid is stored as empty rather than left out, and storedId() must pass over it. Once the
  // shop id is gone too, the answer is nullopt, not an empty string.
  SettingsStore::instance().set(keys::uid, QString());
  SettingsStore::instance().set(keys::shopId, QStringLiteral("shop-7"));

  QCOMPARE(SessionKeys::storedId(), std::optional<QString>(QStringLiteral("shop-7")));
  SettingsStore::instance().remove(keys::shopId);
  QCOMPARE(SessionKeys::storedId(), std::nullopt);
}

void SessionKeysTest::shouldKeepTheShopIdentityWhenRemovingTheIdentity() {
  SessionIdentity identity = lensHubStaff();
  // Permissions are written first, so that finding none after removeIdentity() means something.
  identity.permissionsChange = Permissions::Write;
  identity.permissions = QStringLiteral("{}");
  SessionKeys::write(identity);

  QVERIFY(SessionKeys::removeIdentity());

  for (const char* key : {"uid", "user_id", "owner_id", "account_type", "staff_permissions"}) {
    QVERIFY2(!ShopFixture::stored(QString::fromLatin1(key)), key);
  }
  QCOMPARE(stored("shopName"), QStringLiteral("Lens Hub"));
  QCOMPARE(SessionKeys::storedId(), std::nullopt);
}

void SessionKeysTest::shouldLoadTheShopsCurrencyBeforeAnsweringTheProfile() {
  // The record's id matches the identity's shopId. The identity holds no currency, so AED has to
  // come from this record.
  fixture_.createRecord(QString::fromLatin1(ShopFixture::kDemoOwner),
                        {{"id", "shop-7"}, {"shop_name", "Lens Hub"}, {"currency", "AED"}});
  SessionToken::set(
      fixture_.backend.createToken(QStringLiteral("demo-staff"), QString::fromLatin1(ShopFixture::kDemoShop),
                                   QStringLiteral("staff")));
  SessionRoutine routine(*fixture_.session, *fixture_.currency);

  // waitFor() runs the event loop until the coroutine ends, so the checks below see its final
  // state.
  const SessionProfile profile = QCoro::waitFor(routine.establish(lensHubStaff()));

  QCOMPARE(fixture_.currency->currency(), QStringLiteral("AED"));
  QCOMPARE(stored("currency"), QStringLiteral("AED"));
  QCOMPARE(profile.shopName, QStringLiteral("Lens Hub"));
  QCOMPARE(profile.role, QStringLiteral("staff"));
  QCOMPARE(profile.uid, QStringLiteral("staff-4"));
  // The branch is the shop's id, not the staff member's uid.
  QCOMPARE(profile.branchId, QStringLiteral("shop-7"));
  // The screens see the same session.
  QCOMPARE(fixture_.session->shopName(), QStringLiteral("Lens Hub"));
  QCOMPARE(fixture_.session->role(), QStringLiteral("staff"));
}

void SessionKeysTest::shouldWriteNoShopNameItHasNotRead_data() {
  QTest::addColumn<QString>("storedName");
  QTest::addColumn<std::optional<QString>>("readName");
  QTest::addColumn<QString>("expectedStored");
  QTest::addColumn<QString>("expectedShown");
  QTest::newRow("nothing read, nothing stored") << QString() << std::optional<QString>() << QStringLiteral("<absent>")
                                                << QStringLiteral("Staff Account");
  QTest::newRow("nothing read, a name stored") << QStringLiteral("Lens Hub") << std::optional<QString>()
                                               << QStringLiteral("Lens Hub") << QStringLiteral("Lens Hub");
  QTest::newRow("a name read") << QStringLiteral("Lens Hub") << std::optional<QString>(QStringLiteral("Iris Optics"))
                               << QStringLiteral("Iris Optics") << QStringLiteral("Iris Optics");
}

void SessionKeysTest::shouldWriteNoShopNameItHasNotRead() {
  QFETCH(QString, storedName);
  QFETCH(std::optional<QString>, readName);
  if (!storedName.isEmpty()) {
    SettingsStore::instance().set(keys::shopName, storedName);
    SettingsStore::instance().set(keys::shopNameTwin, storedName);
  }
  SessionIdentity identity = lensHubStaff();
  identity.shopName = readName;
  // This text is for display when no name is known. The first row shows it yet stores nothing, the
  // second shows the stored "Lens Hub" instead, and in the third the name read, "Iris Optics",
  // replaces the stored one.
  identity.shopNameShown = QStringLiteral("Staff Account");
  SessionRoutine routine(*fixture_.session, *fixture_.currency);

  const SessionProfile profile = QCoro::waitFor(routine.establish(identity));

  QTEST(stored("shopName"), "expectedStored");
  QTEST(stored("shop_name"), "expectedStored");
  QTEST(profile.shopName, "expectedShown");
}
