/*
 * Runs DeviceService::ensureDeviceRegistered against the fixture's backend and looks at its
 * effects in three places: the returned failure text, the device id and prefix left in
 * SettingsStore, and the requests the backend received. A result without a value means success.
 * One fixture serves the whole class; init resets it and signs in again before each test, so a
 * test just adds or removes the settings its case turns on.
 */
#include <memory>

#include <QRegularExpression>
#include <QUuid>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "json_qtest.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/session_token.h"
#include "services/outbox/offline_queue.h"
#include "services/sync/device_service.h"
#include "shop_fixture.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kRegister = QStringLiteral("/api/device/register");
// The tests read what the service stored through these two keys, so their names must match the
// ones the service writes.
const SettingsKey<QString> kDeviceId{QStringLiteral("device_id")};
const SettingsKey<QString> kPrefix{QStringLiteral("device_prefix")};

// An absent key reads as a null string, which compares equal to an empty one. Tests that must
// prove absence therefore ask contains() instead.
QString setting(const SettingsKey<QString>& key) { return SettingsStore::instance().get(key).value_or(QString()); }

}  // namespace

class DeviceServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { fixture_ = std::make_unique<ShopFixture>(); }
  void init() {
    fixture_->reset();
    fixture_->signIn();
  }
  void cleanupTestCase() { fixture_.reset(); }

  void shouldRegisterTheTerminalOnItsFirstStart() {
    // The fixture brings its own device id, ShopFixture::kTerminal; with that in place the service
    // would reuse it and never have to create one.
    SettingsStore::instance().remove(kDeviceId);

    const std::optional<QString> failure = QCoro::waitFor(DeviceService::ensureDeviceRegistered(*fixture_->api));

    QVERIFY(!failure);
    const QString deviceId = setting(kDeviceId);
    // 32 hex digits and 4 hyphens make 36, so the id is stored without the braces that
    // QUuid::toString() adds by default, which would give 38.
    QCOMPARE(deviceId.size(), 36);
    QCOMPARE(QUuid::fromString(deviceId).version(), QUuid::Random);
    const Json requests = fixture_->requestsTo(kRegister);
    QCOMPARE(int(requests.size()), 1);
    // The body is compared as text, which pins the field order and the lack of spaces as well as
    // the values.
    QCOMPARE(requests[0]["body"],
             Json(QStringLiteral("{\"user_id\":\"shop-1\",\"device_id\":\"%1\"}").arg(deviceId).toStdString()));
    QCOMPARE(setting(kPrefix), QStringLiteral("T01"));
  }

  void shouldSendNothingOnceTheTerminalHasItsPrefix() {
    // A stored prefix marks the terminal as registered. T05 differs from the T01 that a
    // registration yields in the other tests, so an unwanted one would also show up in the last
    // check.
    SettingsStore::instance().set(kPrefix, QStringLiteral("T05"));

    const std::optional<QString> failure = QCoro::waitFor(DeviceService::ensureDeviceRegistered(*fixture_->api));

    QVERIFY(!failure);
    QCOMPARE(int(fixture_->backend.receivedRequests().size()), 0);
    QCOMPARE(setting(kPrefix), QStringLiteral("T05"));
  }

  void shouldRefuseWithoutAShop() {
    SettingsStore::instance().remove(keys::shopId);

    const std::optional<QString> failure = QCoro::waitFor(DeviceService::ensureDeviceRegistered(*fixture_->api));

    QCOMPARE(failure.value_or(QString()), QStringLiteral("user_id not found. Please logout & then login again."));
    QCOMPARE(int(fixture_->backend.receivedRequests().size()), 0);
  }

  void shouldFailWhenTheAnswerNamesNoPrefix() {
    // Status 200 and success true are not enough without a prefix. Since none is stored, a later
    // start still counts the terminal as unregistered.
    fixture_->backend.inject({{"path", "/api/device/register"}, {"status", 200}, {"body", {{"success", true}}}});

    const std::optional<QString> failure = QCoro::waitFor(DeviceService::ensureDeviceRegistered(*fixture_->api));

    QVERIFY(failure);
    QVERIFY(!SettingsStore::instance().contains(kPrefix));
  }

  // Every offline start tries again, and all of them wait in the outbox as one entry.
  void shouldKeepOneRegistrationWhileOffline() {
    SettingsStore::instance().remove(kDeviceId);
    // This one fault has to fail both calls below, as each is expected to return a failure.
    fixture_->backend.inject({{"path", "/api/device/register"}, {"drop", true}});

    const std::optional<QString> first = QCoro::waitFor(DeviceService::ensureDeviceRegistered(*fixture_->api));
    const QString deviceId = setting(kDeviceId);
    const std::optional<QString> second = QCoro::waitFor(DeviceService::ensureDeviceRegistered(*fixture_->api));

    QVERIFY(first && second);
    // The id made by the first failed attempt is already stored, so the second one registers the
    // same terminal instead of a new one.
    QCOMPARE(setting(kDeviceId), deviceId);
    QVERIFY(!SettingsStore::instance().contains(kPrefix));
    const std::vector<Json> outbox = ShopFixture::outbox();
    QCOMPARE(int(outbox.size()), 1);
    QCOMPARE(outbox[0]["body"]["device_id"], Json(deviceId.toStdString()));
    const QString key = QString::fromStdString(outbox[0]["idempotencyKey"].get<std::string>());
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(key).hasMatch());
    const Json requests = fixture_->requestsTo(kRegister);
    // Equal keys let the backend recognise the second attempt as a repeat of the first.
    QCOMPARE(requests[0]["headers"]["idempotency-key"], requests[1]["headers"]["idempotency-key"]);
  }

  void shouldRegisterTheSameTerminalAgainAfterANewSignIn() {
    const std::optional<QString> before = QCoro::waitFor(DeviceService::ensureDeviceRegistered(*fixture_->api));
    SettingsStore& store = SettingsStore::instance();
    // Has to drop the prefix but keep the device id: with the prefix left, the second call would
    // send nothing and the count would be 1, and with a new id the two bodies would differ.
    OfflineQueue::clearSessionKeepingQueue(store);
    store.set(keys::uid, QString::fromLatin1(ShopFixture::kUser));
    store.set(keys::shopId, QString::fromLatin1(ShopFixture::kShop));

    const std::optional<QString> after = QCoro::waitFor(DeviceService::ensureDeviceRegistered(*fixture_->api));

    QVERIFY(!before && !after);
    const Json requests = fixture_->requestsTo(kRegister);
    QCOMPARE(int(requests.size()), 2);
    QCOMPARE(requests[0]["body"], requests[1]["body"]);
    QCOMPARE(setting(kDeviceId), QString::fromLatin1(ShopFixture::kTerminal));
    QCOMPARE(setting(kPrefix), QStringLiteral("T01"));
  }

  // The next person at the till registers it too: a key held by the first would be refused.
  void shouldRegisterTheTerminalForAnotherPersonOfTheShop() {
    QVERIFY(!QCoro::waitFor(DeviceService::ensureDeviceRegistered(*fixture_->api)));
    SettingsStore& store = SettingsStore::instance();
    OfflineQueue::clearSessionKeepingQueue(store);
    store.set(keys::uid, QStringLiteral("staff-9"));
    store.set(keys::shopId, QString::fromLatin1(ShopFixture::kShop));
    store.set(keys::accountType, QStringLiteral("staff"));
    // Settings and token both move to staff-9; otherwise the request would still be authorised as
    // the first person.
    SessionToken::set(
        fixture_->backend.createToken(QStringLiteral("staff-9"), QString::fromLatin1(ShopFixture::kShop), QStringLiteral("staff")));

    const std::optional<QString> failure = QCoro::waitFor(DeviceService::ensureDeviceRegistered(*fixture_->api));

    // Comparing the text instead of testing for a value makes a failing run print the reason.
    QCOMPARE(failure.value_or(QString()), QString());
    QCOMPARE(setting(kPrefix), QStringLiteral("T01"));
    const Json requests = fixture_->requestsTo(kRegister);
    QCOMPARE(int(requests.size()), 2);
    // Terminal and shop are the same in both requests, so the key has to depend on more than those
    // two.
    QVERIFY(requests[0]["headers"]["idempotency-key"] != requests[1]["headers"]["idempotency-key"]);
  }

 private:
  std::unique_ptr<ShopFixture> fixture_;
};

ZZ_TEST_GUILESS_MAIN(device_service_test, DeviceServiceTest)
#include "device_service_test.moc"
