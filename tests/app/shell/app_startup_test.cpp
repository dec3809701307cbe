/*
 * Starts the application where nothing around it works: the backend address points at a port with
 * no listener, and a directory sits where the database file belongs. The environment and
 * application names are set once before the first case, and the harness is reset before each one.
 * The start-up cases save their settings first and wait for the coroutine to finish, then read the
 * outcome from process-wide state: the localizer, the layout direction and the tax settings.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <qcoro/qcorotask.h>

#include "app_root_view.h"
#include "app_startup.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "platform/app_folders.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/settings/tax_service.h"
#include "services/sync/sync_service.h"
#include "test_harness.h"
#include "test_entries.h"

namespace {

// A loopback port nobody listens on.
quint16 closedPort() {
  // No port is named, so the system picks a free one. The local server closes on return, which
  // leaves the number without a listener.
  QTcpServer server;
  server.listen(QHostAddress::LocalHost);
  return server.serverPort();
}

}  // namespace

class AppStartupTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dataFolder_.isValid());
    qputenv("XDG_DATA_HOME", dataFolder_.path().toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Corvain Solutions"));
    QCoreApplication::setApplicationName(QStringLiteral("Zelvano Zoduza Desktop Pro"));
    qputenv("ZZ_API_BASE_URL", QStringLiteral("http://127.0.0.1:%1").arg(closedPort()).toUtf8());
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
  }

  void init() { TestHarness::resetGlobalState(); }

  void shouldDrawTheFirstFrameOnlyOnceTheApplicationIsPresented() {
    AppRootView root;
    QVERIFY(root.property("engineFirstFrameDeferred").toBool());
    QSignalSpy ready(&root, &AppRootView::firstFrameReady);
    auto* application = new QWidget();
    root.present(application);
    QTRY_COMPARE(ready.count(), 1);
    QCOMPARE(root.application(), application);
  }

  // The backend does not answer, the database file cannot be opened, and the saved
  // language is Urdu: start-up still completes, in Urdu, right to left.
  void shouldCompleteWithoutBackendOrDatabaseInTheSavedLanguage() {
    const QDir support(AppFolders::appSupport());
    // A directory under the database's name makes opening it as a file fail without any change of
    // permissions.
    QVERIFY(support.mkpath(QStringLiteral("zelvano_pos.db")));
    SettingsStore::instance().set(keys::locale, QStringLiteral("ur"));
    SettingsStore::instance().set(keys::ownerId, QStringLiteral("shop-1"));
    SettingsStore::instance().set(keys::taxPercentage, 5);

    // To QtTest an ignored message is also an expected one: the case fails if no matching warning
    // arrives, so this proves that the failure really happened. It has to be registered before
    // start-up runs.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("zelvano_pos.db|database")));
    QCoro::waitFor(AppStartup::prepare(nullptr));

    QCOMPARE(Localizer::instance().currentLanguage(), QStringLiteral("ur"));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    QCOMPARE(TaxService::settings().taxPercentage(), 5.0);
  }

  // The sign-in registers the terminal once it knows the shop.
  void shouldNotRegisterTheTerminalBeforeAnyoneSignedIn() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Device registration warning")));

    AppStartup::registerTerminalLater();

    // Nothing is returned to wait for, so the event loop runs for a while: a warning logged
    // meanwhile fails the case.
    QTest::qWait(50);
  }

  void shouldStartInEnglishWhenTheSavedLanguageIsNotOffered() {
    SettingsStore::instance().set(keys::locale, QStringLiteral("de"));
    QCoro::waitFor(AppStartup::prepare(nullptr));
    QCOMPARE(Localizer::instance().currentLanguage(), QStringLiteral("en"));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
  }

 private:
  QTemporaryDir dataFolder_;
};

ZZ_TEST_MAIN(app_startup_test, AppStartupTest)
#include "app_startup_test.moc"
