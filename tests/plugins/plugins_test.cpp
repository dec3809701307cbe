/*
 * Drives the plugins through their registration entries, the functions a host calls with a
 * registrar. Some tests pass an entry a registrar from TestPluginRegistry, or null, and look at
 * what was published. Others fetch a service through serviceOf() and call it. The URL tests put a
 * UrlRecorder in front of the system for one scheme, so opened URLs are collected there and can be
 * compared.
 */
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "audio_player/audio_player.h"
#include "audio_player/audio_player_plugin.h"
#include "cloud_firestore/cloud_firestore_plugin.h"
#include "cloud_firestore/firestore.h"
#include "connectivity/connectivity_plugin.h"
#include "connectivity/network_connectivity.h"
#include "file_selector/file_dialogs.h"
#include "file_selector/file_selector_plugin.h"
#include "firebase_auth/firebase_auth.h"
#include "firebase_auth/firebase_auth_plugin.h"
#include "firebase_core/firebase_app.h"
#include "firebase_core/firebase_core_plugin.h"
#include "firebase_storage/firebase_storage_plugin.h"
#include "printing/document_printer.h"
#include "printing/printing_plugin.h"
#include "share/document_sharer.h"
#include "share/share_plugin.h"
#include "sqlite3/sqlite3_plugin.h"
#include "sqlite3/sqlite_library.h"
#include "test_plugin_registry.h"
#include "url_launcher/url_launcher.h"
#include "url_launcher/url_launcher_plugin.h"
#include "url_recorder.h"
#include "test_entries.h"

using RegistrationEntry = void (*)(engine::PluginRegistrar*);

namespace {

// The registry lives only for this call; the returned shared_ptr keeps the service alive after it.
// Interface appears only in the return type, so callers have to name it.
template <class Interface>
std::shared_ptr<Interface> serviceOf(RegistrationEntry entry, const char* pluginName) {
  TestPluginRegistry registry;
  entry(registry.registrarForPlugin(pluginName));
  return registry.service<Interface>();
}

// Each call registers the plugin again, with a new registry.
std::shared_ptr<plugins::UrlLauncher> urlLauncher() {
  return serviceOf<plugins::UrlLauncher>(&UrlLauncherPluginRegisterWithRegistrar, kUrlLauncherPluginName);
}

}  // namespace

class PluginsTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldPublishExactlyItsOwnServices_data() {
    QTest::addColumn<RegistrationEntry>("entry");
    QTest::addColumn<QString>("pluginName");
    QTest::addColumn<QStringList>("interfaceIds");

    // The plugin name also labels the row, so a failure says which plugin it belongs to.
    const auto row = [](RegistrationEntry entry, const char* pluginName, QStringList interfaceIds) {
      QTest::newRow(pluginName) << entry << QString::fromUtf8(pluginName) << interfaceIds;
    };
    row(&AudioPlayerPluginRegisterWithRegistrar, kAudioPlayerPluginName, {plugins::AudioPlayer::kInterfaceId});
    row(&CloudFirestorePluginRegisterWithRegistrar, kCloudFirestorePluginName, {plugins::Firestore::kInterfaceId});
    row(&ConnectivityPluginRegisterWithRegistrar, kConnectivityPluginName,
        {plugins::NetworkConnectivity::kInterfaceId});
    row(&FileSelectorPluginRegisterWithRegistrar, kFileSelectorPluginName, {plugins::FileDialogs::kInterfaceId});
    row(&FirebaseAuthPluginRegisterWithRegistrar, kFirebaseAuthPluginName, {plugins::FirebaseAuth::kInterfaceId});
    row(&FirebaseCorePluginRegisterWithRegistrar, kFirebaseCorePluginName, {plugins::FirebaseApp::kInterfaceId});
    // The empty list is a real expectation: this entry must run with a valid registrar and publish
    // nothing.
    row(&FirebaseStoragePluginRegisterWithRegistrar, kFirebaseStoragePluginName, {});
    row(&PrintingPluginRegisterWithRegistrar, kPrintingPluginName, {plugins::DocumentPrinter::kInterfaceId});
    row(&SharePluginRegisterWithRegistrar, kSharePluginName, {plugins::DocumentSharer::kInterfaceId});
    row(&Sqlite3PluginRegisterWithRegistrar, kSqlite3PluginName, {plugins::SqliteLibrary::kInterfaceId});
    row(&UrlLauncherPluginRegisterWithRegistrar, kUrlLauncherPluginName, {plugins::UrlLauncher::kInterfaceId});
  }

  void shouldPublishExactlyItsOwnServices() {
    QFETCH(RegistrationEntry, entry);
    QFETCH(QString, pluginName);
    QFETCH(QStringList, interfaceIds);

    TestPluginRegistry registry;
    entry(registry.registrarForPlugin(pluginName.toStdString()));

    // Comparing whole lists catches a surplus or repeated id as well as a missing one, and also a
    // change of order.
    QCOMPARE(registry.publishedBy(pluginName.toStdString()), interfaceIds);
    for (const QString& interfaceId : interfaceIds) {
      // The list above holds only ids. This makes sure there is an object behind each of them.
      QVERIFY(registry.findService(interfaceId.toUtf8().constData()) != nullptr);
    }
  }

  // The host calls every entry with whatever registrar the engine answered.
  void shouldDoNothingWithoutARegistrar_data() { shouldPublishExactlyItsOwnServices_data(); }

  // There is nothing to compare: the test passes if the entry returns from a null registrar
  // without crashing.
  void shouldDoNothingWithoutARegistrar() {
    QFETCH(RegistrationEntry, entry);
    entry(nullptr);
  }

  void shouldAnswerConnectivityWithoutWaitingOnTheNetwork() {
    const auto connectivity =
        serviceOf<plugins::NetworkConnectivity>(&ConnectivityPluginRegisterWithRegistrar, kConnectivityPluginName);
    QVERIFY(connectivity);

    // Waiting for the network monitor's report would run this timer; a host-name
    // lookup without a name server takes seconds to fail.
    bool eventsRan = false;
    // A zero-length timer fires as soon as this thread's event loop runs, so it stays silent only
    // if the calls below never start a nested loop.
    QTimer probe;
    probe.setSingleShot(true);
    connect(&probe, &QTimer::timeout, this, [&eventsRan] { eventsRan = true; });
    probe.start(0);
    QElapsedTimer clock;
    clock.start();

    connectivity->hasNetwork();  // the first call loads the monitor
    // The answers are ignored, since the test machine may or may not have a network. The second
    // call covers the path where the monitor is already loaded.
    connectivity->hasNetwork();

    QVERIFY(!eventsRan);
    // The timer cannot notice a wait that blocks the thread without running events; the clock can.
    // Two seconds leave room for loading the monitor.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QStringLiteral("answered after %1 ms").arg(clock.elapsed())));
  }

  void shouldReportTheSqliteLibraryInUse() {
    const auto sqlite = serviceOf<plugins::SqliteLibrary>(&Sqlite3PluginRegisterWithRegistrar, kSqlite3PluginName);
    QVERIFY(sqlite);

    // sqlite3_libversion() reports the library loaded at run time, which may differ from the
    // version in the header.
    QCOMPARE(sqlite->version(), std::string(sqlite3_libversion()));
    // sqlite3_threadsafe() answers 0 for a single-threaded build and 1 or 2 for the others, so any
    // non-zero number counts as true.
    QCOMPARE(sqlite->isThreadSafe(), sqlite3_threadsafe() != 0);
  }

  void shouldRefuseAUrlTheSystemCannotOpen_data() {
    QTest::addColumn<QUrl>("url");
    QTest::newRow("empty") << QUrl();
    // Ports end at 65535, so QUrl marks this one as invalid.
    QTest::newRow("port out of range") << QUrl(QStringLiteral("zz-test://shop:99999/receipt"));
    QTest::newRow("space in host") << QUrl(QStringLiteral("zz-test://sh op/receipt"));
    // This is a valid QUrl, but it has no scheme to choose a handler by, so checking validity
    // alone would let it through.
    QTest::newRow("relative") << QUrl(QStringLiteral("receipt.pdf"));
  }

  void shouldRefuseAUrlTheSystemCannotOpen() {
    QFETCH(QUrl, url);
    const UrlRecorder system(QStringLiteral("zz-test"));

    QVERIFY(!urlLauncher()->openUrl(url));
    // A false answer is not enough: a launcher that passed the URL on and then reported failure
    // would be caught here.
    QVERIFY(system.received().isEmpty());
  }

  void shouldHandAValidUrlToTheSystem() {
    // The recorder must exist before openUrl() is called, or the URL would go to the real system
    // handler.
    const UrlRecorder system(QStringLiteral("zz-test"));
    const QUrl url(QStringLiteral("zz-test://shop/receipt?id=7"));

    QVERIFY(urlLauncher()->openUrl(url));
    // Exactly one URL must arrive, with its query intact.
    QCOMPARE(system.received(), QList<QUrl>{url});
  }

  void shouldHandAnExistingFileToTheSystem() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The space in the name shows whether the path is turned into a proper file URL instead of
    // being pasted into one.
    const QString path = folder.filePath(QStringLiteral("receipt 7.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // An empty file is enough, because only its existence matters here.
    file.close();
    const UrlRecorder system(QStringLiteral("file"));

    QVERIFY(urlLauncher()->openFile(path));
    QCOMPARE(system.received(), QList<QUrl>{QUrl::fromLocalFile(path)});
  }

  void shouldRefuseAPathThatNamesNoFile_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << QString();
    QTest::newRow("missing") << QDir::temp().filePath(QStringLiteral("zz-no-such-folder/receipt.pdf"));
    // A folder does exist, so a plain existence check would wrongly accept it.
    QTest::newRow("folder") << QDir::tempPath();
  }

  void shouldRefuseAPathThatNamesNoFile() {
    QFETCH(QString, path);
    // Taking over `file` for this scope also keeps a wrongly accepted folder from opening on the
    // desktop.
    const UrlRecorder system(QStringLiteral("file"));

    QVERIFY(!urlLauncher()->openFile(path));
    QVERIFY(system.received().isEmpty());
  }
};

ZZ_TEST_MAIN(plugins_test, PluginsTest)
#include "plugins_test.moc"
