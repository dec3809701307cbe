// The backend's stand-in for the maker's update site: the manifest and the test
// installer that the update check fetches, published by tests through the test control.

#include "backend_process.h"
#include "http_test_client.h"
#include "json_qtest.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

const QString manifestPath = QStringLiteral("/updates/version.json");
const QString installerPath = QStringLiteral("/updates/ZelvanoZoduza_Setup_Update.exe");

} // namespace

// Runs the tests against one backend process, started once and reset before each test and each
// data row. A test first publishes through the control helper, then fetches the public path with a
// plain GET that carries no token.
class UpdateRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { backend_ = std::make_unique<BackendProcess>(); }
    void init() { backend_->reset(); }

    void shouldAnswerNotFoundUntilATestPublishes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("manifest") << manifestPath;
        QTest::newRow("installer") << installerPath;
    }
    void shouldAnswerNotFoundUntilATestPublishes()
    {
        QFETCH(QString, path);
        QCOMPARE(client_.send("GET", backend_->url(path)).status, 404);
    }

    void shouldServeThePublishedManifestAsItStandsWithoutAToken_data()
    {
        QTest::addColumn<QString>("manifest");
        QTest::newRow("an object") << QStringLiteral("{\"version\":\"9.0\",\"download_url\":\"https://x\"}");
        // A list is no usable manifest, yet it must come back unchanged, because the route passes
        // on what was published without judging its shape.
        QTest::newRow("not an object") << QStringLiteral("[\"9.0\"]");
    }
    void shouldServeThePublishedManifestAsItStandsWithoutAToken()
    {
        QFETCH(QString, manifest);
        QCOMPARE(control("/__test/updates/manifest", manifest.toUtf8()).status, 200);

        const HttpReply reply = client_.send("GET", backend_->url(manifestPath));

        QCOMPARE(reply.status, 200);
        // Both sides are parsed before they are compared, so a difference in white space alone
        // would not fail the test.
        QCOMPARE(reply.json(), Json::parse(manifest.toStdString()));
    }

    // The path has a space and quotes, which the script must keep as they are.
    void shouldServeAnInstallerThatRecordsItsArguments()
    {
        QTemporaryDir folder;
        // The apostrophe would end a single-quoted shell string, and the double quotes and $HOME
        // would be taken up by the shell within double quotes, so careless quoting would write to
        // another path.
        const QString record = folder.filePath(QStringLiteral("it's \"recorded\" $HOME.txt"));
        const HttpReply published = control("/__test/updates/installer",
            QByteArray::fromStdString(Json {{"record_arguments_to", record.toStdString()}}.dump()));
        QCOMPARE(published.status, 200);

        const HttpReply served = client_.send("GET", backend_->url(installerPath));
        QCOMPARE(served.status, 200);
        // The control call answers with the installer's text, which must be what the public path
        // then serves.
        QCOMPARE(served.body, QByteArray::fromStdString(published.json()["installer"].get<std::string>()));

        QFile script(folder.filePath(QStringLiteral("setup")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(served.body);
        // Closing flushes the script to disk before the shell reads it. It needs no execute
        // permission, since it is handed to /bin/sh as a file to read.
        script.close();
        // "two words" shows whether an argument gets split, and "$x" whether it gets expanded.
        const QStringList arguments {QStringLiteral("/VERYSILENT"), QStringLiteral("two words"), QStringLiteral("$x")};
        // execute waits for the script to end and returns its exit code, so the record is complete
        // when it is opened below.
        QCOMPARE(QProcess::execute(QStringLiteral("/bin/sh"), QStringList {script.fileName()} + arguments), 0);

        QFile recorded(record);
        QVERIFY(recorded.open(QIODevice::ReadOnly));
        // Each argument stands on its own line with a line break after the last one too, so three
        // arguments give three ended lines.
        QCOMPARE(QString::fromUtf8(recorded.readAll()), arguments.join(u'\n') + u'\n');
    }

    void shouldRefuseAnInstallerWithoutAnAbsoluteRecordPath_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("relative") << QByteArray(R"({"record_arguments_to":"args.txt"})");
        QTest::newRow("missing") << QByteArray("{}");
        QTest::newRow("not text") << QByteArray(R"({"record_arguments_to":5})");
        QTest::newRow("not an object") << QByteArray("[]");
    }
    void shouldRefuseAnInstallerWithoutAnAbsoluteRecordPath()
    {
        QFETCH(QByteArray, body);
        QCOMPARE(control("/__test/updates/installer", body).status, 400);
        // A refused request must leave nothing behind. The reset before each row ensures that an
        // earlier installer cannot be what answers here.
        QCOMPARE(client_.send("GET", backend_->url(installerPath)).status, 404);
    }

    void shouldForgetWhatWasPublishedOnReset()
    {
        // Both publications must succeed first, or the 404 answers after the reset would prove
        // nothing.
        QCOMPARE(control("/__test/updates/manifest", "{}").status, 200);
        QCOMPARE(control("/__test/updates/installer", R"({"record_arguments_to":"/tmp/x"})").status, 200);

        backend_->reset();

        QCOMPARE(client_.send("GET", backend_->url(manifestPath)).status, 404);
        QCOMPARE(client_.send("GET", backend_->url(installerPath)).status, 404);
    }

private:
    // Returns the reply unchecked, because some tests expect the control call to be refused with
    // 400.
    HttpReply control(const QString& path, const QByteArray& body)
    {
        return client_.send("POST", backend_->url(path), body, {{"Content-Type", "application/json"}});
    }

    std::unique_ptr<BackendProcess> backend_;
    HttpTestClient client_;
};

ZZ_TEST_GUILESS_MAIN(update_routes_test, UpdateRoutesTest)
#include "update_routes_test.moc"
