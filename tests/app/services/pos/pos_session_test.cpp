#include <QCoreApplication>
#include <QtTest>

#include <qcoro/qcorotask.h>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "private_user_folders.h"
#include "services/http/api_service.h"
#include "services/pos/pos_session.h"
#include "test_harness.h"
#include "test_entries.h"

using Settings = QMap<QString, QString>;

// Who works at this till, read from the session keys: the actor falls back to the
// shop, the role to owner, the name through its fallbacks, and a session without shop,
// actor or terminal is none.
class PosSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { TestHarness::resetGlobalState(); }

  void shouldReadTheSessionKeys_data() {
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QStringList>("expected");  // actor id, actor name, account type, terminal, counter
    const Settings signedIn{{"user_id", "shop-1"}, {"device_id", "T-9"}};
    QTest::newRow("no uid: the shop acts") << signedIn << true << QStringList{"shop-1", "", "owner", "T-9", "(none)"};
    Settings staff = signedIn;
    staff.insert({{"uid", "kim"}, {"account_type", "Admin"}, {"actor_name", "  Kim  "}, {"counter_name", " Front "}});
    QTest::newRow("a named actor at a counter") << staff << true << QStringList{"kim", "Kim", "admin", "T-9", "Front"};
    Settings email = signedIn;
    email.insert({{"uid", "u7"}, {"actor_name", "  "}, {"shop_email", " shop@optics.test "}, {"counter_name", "   "}});
    QTest::newRow("the e-mail for a blank name") << email << true << QStringList{"u7", "shop@optics.test", "owner", "T-9", "(none)"};
    Settings bare = signedIn;
    bare.insert("uid", "u8");
    QTest::newRow("the uid for no name at all") << bare << true << QStringList{"u8", "u8", "owner", "T-9", "(none)"};
    QTest::newRow("no shop") << Settings{{"uid", "kim"}, {"device_id", "T-9"}} << false << QStringList{};
  }

  void shouldReadTheSessionKeys() {
    QFETCH(Settings, settings);
    QFETCH(bool, loaded);
    QFETCH(QStringList, expected);
    for (auto [key, value] : settings.asKeyValueRange()) {
      QVERIFY(SettingsStore::instance().set(SettingsKey<QString>{key}, value));
    }
    ApiService api;
    const std::optional<PosSession> session = QCoro::waitFor(PosSession::load(api));
    QCOMPARE(session.has_value(), loaded);
    if (session) {
      QCOMPARE(QStringList({session->actorId, session->actorName, session->accountType, session->terminalId,
                            session->counterName.value_or(QStringLiteral("(none)"))}),
               expected);
      QCOMPARE(session->userId, settings.value(QStringLiteral("user_id")));
    }
  }

  void shouldRegisterAMissingTerminalAndLoadWithoutTheBackend() {
    QVERIFY(SettingsStore::instance().set(keys::shopId, QStringLiteral("shop-1")));
    ApiService api;
    const std::optional<PosSession> session = QCoro::waitFor(PosSession::load(api));
    QVERIFY(session.has_value());
    QVERIFY(!session->terminalId.isEmpty());
    QCOMPARE(SettingsStore::instance().get(keys::deviceId), std::optional(session->terminalId));
  }
};

ZZ_TEST_ENTRY(pos_session_test) {
  const PrivateUserFolders userFolders;
  // Nothing answers here: the terminal's registration fails at once.
  qputenv("ZZ_API_BASE_URL", "http://127.0.0.1:9");
  QCoreApplication app(argc, argv);
  PosSessionTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "pos_session_test.moc"
