// CredentialVault against a real Secret Service (gnome-keyring, run_with_keyring.sh),
// and without one, where secrets last for the run only.

#include <QCoreApplication>
#include <QTest>

#include <qcoro/qcorotask.h>

#include "plugins/credential_vault.h"
#include "private_user_folders.h"
#include "test_entries.h"

using plugins::CredentialVault;

// A restart is played by constructing another CredentialVault in the same process, so whatever the
// new object can load did not come from the memory of the old one. ZZ_TEST_KEYRING tells whether
// the run has a keyring.
class CredentialVaultTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldGiveEachSecretBackAfterARestart_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("refresh token") << "firebase-refresh-token/zelvano-zoduza-dev";
    QTest::newRow("staff token") << "backend-session-token";
  }

  void shouldGiveEachSecretBackAfterARestart() {
    QFETCH(QString, key);
    requireKeyring();
    {
      CredentialVault first;
      QCoro::waitFor(first.store(key, QStringLiteral("first-secret")));
      // The same key is stored twice, so the later value must replace the earlier one. Loading
      // "first-secret" afterwards would mean that the old entry survived.
      QCoro::waitFor(first.store(key, QStringLiteral("second-secret")));
    }
    // A new vault knows nothing in memory: only the store can answer.
    CredentialVault restarted;
    QCOMPARE(QCoro::waitFor(restarted.load(key)), std::optional<QString>(QStringLiteral("second-secret")));

    // Erasing is checked through yet another vault, so the entry must be gone from the store and
    // not just from this object. It also leaves nothing behind for later rows.
    QCoro::waitFor(restarted.erase(key));
    CredentialVault afterForgetting;
    QCOMPARE(QCoro::waitFor(afterForgetting.load(key)), std::optional<QString>());
  }

  void shouldKeepTheTwoSecretsApart() {
    requireKeyring();
    CredentialVault vault;
    QCoro::waitFor(vault.store(QStringLiteral("backend-session-token"), QStringLiteral("staff")));
    QCoro::waitFor(vault.store(QStringLiteral("firebase-refresh-token/p"), QStringLiteral("owner")));
    // Erases one of two stored keys; the other must still load with its own value.
    QCoro::waitFor(vault.erase(QStringLiteral("backend-session-token")));

    CredentialVault restarted;
    QCOMPARE(QCoro::waitFor(restarted.load(QStringLiteral("backend-session-token"))), std::optional<QString>());
    QCOMPARE(QCoro::waitFor(restarted.load(QStringLiteral("firebase-refresh-token/p"))),
             std::optional<QString>(QStringLiteral("owner")));
    // The keyring outlives the vault objects, so the test takes away the entry it left.
    QCoro::waitFor(restarted.erase(QStringLiteral("firebase-refresh-token/p")));
  }

  void shouldKeepSecretsForThisRunOnlyWithoutAStore() {
    if (qEnvironmentVariableIsSet("ZZ_TEST_KEYRING")) {
      QSKIP("runs without the test keyring");
    }
    // With no store behind it, the secret belongs to this one object: vault finds it, while a
    // second vault living at the same time finds nothing. Erasing must work on the copy in memory
    // too.
    CredentialVault vault;
    QCoro::waitFor(vault.store(QStringLiteral("backend-session-token"), QStringLiteral("staff")));
    QCOMPARE(QCoro::waitFor(vault.load(QStringLiteral("backend-session-token"))),
             std::optional<QString>(QStringLiteral("staff")));
    CredentialVault restarted;
    QCOMPARE(QCoro::waitFor(restarted.load(QStringLiteral("backend-session-token"))), std::optional<QString>());
    QCoro::waitFor(vault.erase(QStringLiteral("backend-session-token")));
    QCOMPARE(QCoro::waitFor(vault.load(QStringLiteral("backend-session-token"))), std::optional<QString>());
  }

 private:
  static void requireKeyring() {
    if (!qEnvironmentVariableIsSet("ZZ_TEST_KEYRING")) {
      QSKIP("needs the test keyring (run_with_keyring.sh)");
    }
  }
};

ZZ_TEST_ENTRY(credential_vault_test) {
  // Locals are destroyed in reverse order, so the private folders are in place before the
  // application object exists and outlast both it and the test. The application object must come
  // before qExec, because waiting for a coroutine runs an event loop.
  const PrivateUserFolders userFolders;
  QCoreApplication app(argc, argv);
  CredentialVaultTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "credential_vault_test.moc"
