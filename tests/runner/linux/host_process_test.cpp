// Starts the real host program from a copy of the bundle, with a stand-in application.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "build_paths.h"
#include "plugin_names.h"
#include "test_entries.h"

namespace {

// The defaults are also the result of a run that did not finish: -1 matches neither 0 nor 1, the
// codes the tests expect.
struct Run {
  int exitCode = -1;
  QByteArray standardOutput;
  QByteArray standardError;
};

// Each copy lives in its own temporary folder, removed with the object, so a test can delete a
// library without harming the build's bundle.
class BundleCopy {
 public:
  explicit BundleCopy(bool withApplication) {
    const QDir bundle(build_paths::bundleDir());
    QDir target(folder_.path());
    for (const QString& file : bundle.entryList({QStringLiteral(ZZ_HOST_EXECUTABLE_NAME), QStringLiteral("*.so")},
                                                QDir::Files)) {
      QFile::copy(bundle.filePath(file), target.filePath(file));
      // The host must be executable in the copy as well, or the shell's exec would fail.
      QFile::setPermissions(target.filePath(file), QFile::permissions(bundle.filePath(file)));
    }
    // Made even without the application, so that such a bundle lacks just app.so and not the
    // folder around it.
    target.mkpath(QStringLiteral("data"));
    if (withApplication) {
      QFile::copy(QDir(build_paths::engineTestAppDir()).filePath(QStringLiteral("app.so")),
                  target.filePath(QStringLiteral("data/app.so")));
    }
  }

  // Only joins names and does not ask whether the file exists: data/assets is compared as a path
  // though the copy does not create it.
  QString path(const QString& file) const { return QDir(folder_.path()).filePath(file); }

  // Through the shell so that an argument can carry bytes that are not UTF-8.
  Run run(const QString& shellArguments, const QStringList& environment = {}) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZZ_TEST_APP_CLOSE_WHEN_SHOWN"), QStringLiteral("1"));
    // The list holds bare names, each set to "1"; they are inserted last and so win over the
    // values above.
    for (const QString& variable : environment) {
      env.insert(variable, QStringLiteral("1"));
    }
    process.setProcessEnvironment(env);
    // Started from another folder: the program finds "data" beside itself.
    process.setWorkingDirectory(QDir::tempPath());
    // The first word after the command text becomes $0, so the host's path is not parsed by the
    // shell, while shellArguments is and needs its own quoting. With exec the host replaces the
    // shell, so the exit status and kill() below concern the host itself.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec \"$0\" ") + shellArguments,
                   path(QStringLiteral(ZZ_HOST_EXECUTABLE_NAME))});
    Run result;
    // The second wait collects the killed process before QProcess is destroyed. Output gathered
    // until then is dropped.
    if (!process.waitForFinished(30000)) {
      process.kill();
      process.waitForFinished();
      return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
  }

 private:
  QTemporaryDir folder_;
};

// Output that is not a JSON object gives an empty object, so the fields read from it come out
// empty and the comparisons fail.
QJsonObject reportOf(const Run& run) {
  return QJsonDocument::fromJson(run.standardOutput.trimmed()).object();
}

}  // namespace

class HostProcessTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldHandTheApplicationExactlyTheArgumentsAfterTheProgramName() {
    const BundleCopy bundle(true);
    // printf turns \377 into the byte FF, which no UTF-8 text contains. That fourth argument must
    // arrive empty, with "c" still fifth.
    const Run run = bundle.run(QStringLiteral("a b 'ج é' \"$(printf 'x\\377y')\" c"));
    QCOMPARE(run.exitCode, 0);
    const QJsonObject report = reportOf(run);
    QCOMPARE(report.value("arguments").toArray().toVariantList(),
             QVariantList({"a", "b", "ج é", "", "c"}));
    QCOMPARE(report.value("assets").toString(), bundle.path(QStringLiteral("data/assets")));
  }

  void shouldNameTheDataFolderAndVersionFromTheVersionBlock() {
    const BundleCopy bundle(true);
    const QJsonObject report = reportOf(bundle.run(QString()));
    QCOMPARE(report.value("organization").toString(), QStringLiteral("Corvain Solutions"));
    QCOMPARE(report.value("application").toString(), QStringLiteral("Zelvano Zoduza Desktop Pro"));
    QCOMPARE(report.value("version").toString(), QStringLiteral("6.6.0+14"));
  }

  void shouldRegisterEveryPluginBeforeTheApplicationStarts() {
    const BundleCopy bundle(true);
    const Run run = bundle.run(QString());
    QCOMPARE(run.exitCode, 0);
    // Both sides become lists of QVariant, and the comparison covers the order as well as the
    // names.
    QCOMPARE(reportOf(run).value("plugins").toArray().toVariantList(),
             QVariant(kPluginsInRegistrationOrder).toList());
  }

  void shouldExitWithOneWithoutShowingAnythingWhenTheApplicationCannotStart_data() {
    QTest::addColumn<bool>("withApplication");
    QTest::addColumn<QStringList>("environment");
    QTest::newRow("no application library") << false << QStringList();
    QTest::newRow("application refuses to start") << true << QStringList({"ZZ_TEST_APP_REFUSE_TO_START"});
  }
  void shouldExitWithOneWithoutShowingAnythingWhenTheApplicationCannotStart() {
    QFETCH(bool, withApplication);
    QFETCH(QStringList, environment);
    const BundleCopy bundle(withApplication);
    // The stand-in closes its window only once shown: a clean exit 1 proves it never was.
    const Run run = bundle.run(QString(), environment);
    QCOMPARE(run.exitCode, 1);
  }

  void shouldNotStartWhenAPluginLibraryIsMissing() {
    const BundleCopy bundle(true);
    // Checking the removal proves that the library was in the copy, so the failure below comes
    // from its absence.
    QVERIFY(QFile::remove(bundle.path(QStringLiteral("libconnectivity_plugin.so"))));
    const Run run = bundle.run(QString());
    // A run that timed out would pass this with its -1, but its standardError is empty and fails
    // the next check. Empty standard output then shows that the application did not get as far as
    // its report.
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.standardError.contains("libconnectivity_plugin.so"), run.standardError.constData());
    QVERIFY(run.standardOutput.isEmpty());
  }
};

ZZ_TEST_GUILESS_MAIN(host_process_test, HostProcessTest)
#include "host_process_test.moc"
