/*
 * Checks the small rules behind the updater without a network or a window: how versions compare,
 * how a manifest is read, which addresses may be fetched and how progress is worded. The tests are
 * table-driven, with a data method that supplies the rows for the test of the same name. Each
 * calls one static function, and no state is shared between them.
 */
#include <QtTest>

#include <nlohmann/json.hpp>

#include "screens/home/update/update_panel.h"
#include "services/update/update_manifest.h"
#include "services/update/update_url_rule.h"
#include "services/update/update_version.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

class UpdateRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldCompareVersionsPartByPartAsNumbers_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<bool>("newer");
    QTest::newRow("next patch") << "6.6.0" << "6.6.1" << true;
    QTest::newRow("same") << "6.6.0" << "6.6.0" << false;
    // The part missing from 6.6 counts as 0, so 6.6 and 6.6.0 are the same version.
    QTest::newRow("shorter but equal") << "6.6.0" << "6.6" << false;
    // At the second part 10 is greater than 9, whereas a text comparison would put "10" before
    // "9".
    QTest::newRow("numeric, not text") << "6.9.9" << "6.10.0" << true;
    QTest::newRow("older") << "6.6.0" << "6.5.9" << false;
    QTest::newRow("longer current not looked at") << "6.6.0.1" << "6.6.0" << false;
    QTest::newRow("latest has more parts") << "6.6" << "6.6.0.1" << true;
    QTest::newRow("build on latest is ignored") << "6.6.0" << "6.6.1+15" << true;
    // Everything from the plus sign on is dropped, so both sides become 6.6.0 and a new build
    // alone is no update.
    QTest::newRow("build on both is ignored") << "6.6.0+14" << "6.6.0+15" << false;
    QTest::newRow("build on current is ignored") << "6.6.0+99" << "6.6.1" << true;
    QTest::newRow("older with a build") << "6.6.1" << "6.6.0+99" << false;
    // "rc1" is not a number and becomes 0, which makes this 6.6.0 against 6.6.0. In the next row
    // the same rule gives 6.6.0 against 6.6.1, which is newer.
    QTest::newRow("text part counts as 0") << "6.6.0" << "6.6.rc1" << false;
    QTest::newRow("text part against 0") << "6.6.rc1" << "6.6.1" << true;
    // An empty version has no parts and counts as zeros, so any version with a part above 0 is
    // newer than it, and it is itself never newer.
    QTest::newRow("nothing running") << "" << "0.0.1" << true;
    QTest::newRow("empty latest") << "6.6.0" << "" << false;
  }
  void shouldCompareVersionsPartByPartAsNumbers() {
    QFETCH(QString, current);
    QFETCH(QString, latest);
    QFETCH(bool, newer);
    QCOMPARE(UpdateVersion::_isVersionNewer(current, latest), newer);
  }

  void shouldRunTheProductVersionWithoutItsBuild() {
    const QString running = UpdateVersion::running();
    QVERIFY(!running.isEmpty());
    // The running version is shown to the user and compared with the manifest, and neither use
    // wants a build suffix.
    QVERIFY(!running.contains(QLatin1Char('+')));
  }

  void shouldReadTheManifestWithItsDefaults_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("downloadUrl");
    QTest::addColumn<QString>("releaseNotes");
    QTest::addColumn<QString>("signature");
    const QString general = QStringLiteral("General bug fixes and performance improvements.");
    QTest::newRow("complete") << R"({"version":"6.6.1","download_url":"https://x/s.exe","release_notes":"New",)"
                                 R"("installer_signature":"c2ln"})"
                              << true << "6.6.1" << "https://x/s.exe" << "New" << "c2ln";
    QTest::newRow("empty object") << "{}" << true << "" << "" << general << "";
    // A null member is treated like an absent one: the notes fall back to the general sentence and
    // the others to empty text. Only a value of another type makes the whole manifest invalid.
    QTest::newRow("nulls") << R"({"version":null,"download_url":null,"release_notes":null,"installer_signature":null})"
                           << true << "" << "" << general << "";
    QTest::newRow("version a number") << R"({"version":6.6,"download_url":"https://x"})" << false << "" << "" << ""
                                      << "";
    QTest::newRow("notes a list") << R"({"version":"1","release_notes":["a"]})" << false << "" << "" << "" << "";
    QTest::newRow("signature a number") << R"({"installer_signature":5})" << false << "" << "" << "" << "";
    QTest::newRow("an array") << R"(["6.6.1"])" << false << "" << "" << "" << "";
    QTest::newRow("text") << R"("6.6.1")" << false << "" << "" << "" << "";
  }
  void shouldReadTheManifestWithItsDefaults() {
    QFETCH(QString, body);
    QFETCH(bool, ok);
    // Each body is well-formed JSON, so parsing does not throw, and a failure here comes from the
    // manifest's shape.
    const Result<UpdateManifest, QString> manifest = UpdateManifest::read(Json::parse(body.toStdString()));
    QCOMPARE(manifest.ok(), ok);
    if (!ok) {
      // There is no manifest to look at after a failure, so the remaining columns of those rows
      // are mere fillers.
      return;
    }
    QTEST(manifest->version, "version");
    QTEST(manifest->downloadUrl, "downloadUrl");
    QTEST(manifest->releaseNotes, "releaseNotes");
    QTEST(manifest->installerSignature, "signature");
  }

  void shouldFetchOnlyOverHttps_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowLoopbackHttp");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://corvain.example/version.json" << false << true;
    QTest::newRow("https, upper case") << "HTTPS://corvain.example/version.json" << false << true;
    QTest::newRow("http") << "http://corvain.example/version.json" << false << false;
    // The loopback switch opens http for this machine only; any other host still needs https.
    QTest::newRow("http, loopback allowed, other host") << "http://corvain.example/x" << true << false;
    QTest::newRow("http loopback, not allowed") << "http://127.0.0.1:8080/x" << false << false;
    QTest::newRow("http loopback, allowed") << "http://127.0.0.1:8080/x" << true << true;
    QTest::newRow("http loopback v6, allowed") << "http://[::1]:8080/x" << true << true;
    QTest::newRow("http localhost, allowed") << "http://localhost:8080/x" << true << true;
    QTest::newRow("a look-alike host") << "http://127.0.0.1.corvain.example/x" << true << false;
    QTest::newRow("file") << "file:///tmp/setup.exe" << true << false;
    QTest::newRow("ftp") << "ftp://corvain.example/setup.exe" << false << false;
    // The scheme is right, but three slashes leave the host empty, so https alone is not enough.
    QTest::newRow("no host") << "https:///setup.exe" << false << false;
    QTest::newRow("empty") << "" << false << false;
  }
  void shouldFetchOnlyOverHttps() {
    QFETCH(QString, url);
    QFETCH(bool, allowLoopbackHttp);
    QFETCH(bool, allowed);
    // refusal() gives a reason or nothing, so an address is allowed when there is no value.
    QCOMPARE(!UpdateUrlRule::refusal(QUrl(url), allowLoopbackHttp).has_value(), allowed);
  }

  void shouldShowTheProgressAsAWholePercentage_data() {
    QTest::addColumn<double>("progress");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << 0.0 << "0%";
    QTest::newRow("a third") << 1.0 / 3 << "33%";
    // 0.005 is 0.5 percent and rounds up to 1, while 0.994 in the next row is 99.4 percent and
    // stays at 99, so 100% does not show at that point.
    QTest::newRow("half a percent rounds up") << 0.005 << "1%";
    QTest::newRow("just under") << 0.994 << "99%";
    QTest::newRow("done") << 1.0 << "100%";
  }
  void shouldShowTheProgressAsAWholePercentage() {
    QFETCH(double, progress);
    QTEST(UpdatePanel::percentText(progress), "text");
  }
};

ZZ_TEST_GUILESS_MAIN(update_rules_test, UpdateRulesTest)
#include "update_rules_test.moc"
