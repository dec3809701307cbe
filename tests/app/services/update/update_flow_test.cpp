/*
 * Drives the update from manifest check to started installer against a real backend process. Each
 * test publishes a manifest, then either calls the feed and installer directly or goes through
 * AutoUpdater and presses the buttons of its dialog. The outcome is read from three traces: the
 * record file the installer writes when it runs, the exit codes passed to exitProgram, and what is
 * left in the download folder. init() renews all three before each test, while the backend process
 * and the signing key live as long as the test object.
 */
#include <memory>
#include <optional>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "application_look.h"
#include "backend_process.h"
#include "build_paths.h"
#include "http_test_client.h"
#include "plugins/json_depth.h"
#include "screens/home/update/auto_updater.h"
#include "screens/home/update/update_panel.h"
#include "screenshot.h"
#include "services/update/update_feed.h"
#include "services/update/update_installer.h"
#include "services/update/update_version.h"
#include "signing_key.h"
#include "ui/pill.h"
#include "ui/kit_button.h"
#include "widgets/app_dialog.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kManifestPath = QStringLiteral("/updates/version.json");
const QString kInstallerPath = QStringLiteral("/updates/ZelvanoZoduza_Setup_Update.exe");
// Long enough for a started installer to have written its record.
constexpr int kInstallerRunMs = 3000;

// How the manifest signs the installer the backend serves.
enum class Signing { Good, Tampered, Unsigned, OtherKey, Malformed };

}  // namespace

class UpdateFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    backend_ = std::make_unique<BackendProcess>();
  }

  void init() {
    backend_->reset();
    // Replacing the folders also deletes the previous test's downloads and record, so a leftover
    // cannot be mistaken for a new one.
    downloads_ = std::make_unique<QTemporaryDir>();
    records_ = std::make_unique<QTemporaryDir>();
    exitCodes_.clear();
    // Must follow the renewal of records_, because the request tells the backend where the
    // installer is to write its record.
    installer_ = publishInstaller();
  }

  void shouldStartOnlyAnInstallerWithTheMakersSignature_data() {
    QTest::addColumn<Signing>("signing");
    QTest::newRow("signed") << Signing::Good;
    QTest::newRow("tampered") << Signing::Tampered;
    QTest::newRow("unsigned") << Signing::Unsigned;
    QTest::newRow("signed by another key") << Signing::OtherKey;
    QTest::newRow("signature not base64") << Signing::Malformed;
  }
  void shouldStartOnlyAnInstallerWithTheMakersSignature() {
    QFETCH(Signing, signing);
    // Version 999.0 stands far above the running one, so the signature is what differs between the
    // rows.
    publishManifest(manifest(QStringLiteral("999.0"), signing));
    const UpdateOptions options = testOptions();
    const auto fetched = QCoro::waitFor(UpdateFeed::fetchManifest(options));
    QVERIFY(fetched.ok() && fetched.value().has_value());

    // Starts below any real fraction, so a callback that is never called cannot pass for progress.
    double lastProgress = -1;
    const auto progress = [&lastProgress](double fraction) { lastProgress = fraction; };
    const Status<QString> outcome =
        QCoro::waitFor(UpdateInstaller::_downloadAndInstallUpdate(*fetched.value(), progress, options));

    const bool genuine = signing == Signing::Good;
    QCOMPARE(outcome.ok(), genuine);
    // The server states the size, so the download reports up to the whole file.
    QCOMPARE(lastProgress, 1.0);
    if (genuine) {
      // Waits for the started installer, which runs as a process of its own and may write its
      // record after the call has returned.
      QCOMPARE(recordedArguments(), UpdateInstaller::kArguments);
      QCOMPARE(exitCodes_, QList<int>{0});
      const QString installer = downloadedInstaller();
      QCOMPARE(QFileInfo(installer).fileName(), UpdateInstaller::kFileName);
      // Only the owner may read, write or run the file, and the same goes for its folder below.
      // Otherwise another account could swap the installer between its check and its start.
      QCOMPARE(QFile::permissions(installer) & ownerAndOthers(),
               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
      QCOMPARE(QFile::permissions(QFileInfo(installer).path()) & ownerAndOthers(),
               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    } else {
      QVERIFY(!outcome.error().isEmpty());
      QVERIFY(!installerRan());
      QVERIFY(exitCodes_.isEmpty());
      // Folders count as well as files, so a refusal must also remove the directory made for the
      // download. The message lists what was found.
      QVERIFY2(downloadsLeft().isEmpty(), qPrintable(downloadsLeft().join(u',')));
    }
  }

  void shouldRefuseAddressesThatAreNotHttps_data() {
    QTest::addColumn<bool>("allowLoopbackHttp");
    QTest::addColumn<QString>("downloadUrl");
    // The empty address stands for the backend's own installer, filled in by the test; here only
    // the switch makes it unacceptable.
    QTest::newRow("loopback http not allowed") << false << QString();
    QTest::newRow("plain http elsewhere") << true << QStringLiteral("http://corvain.example/setup.exe");
    QTest::newRow("a file on this machine") << true << QStringLiteral("file:///bin/sh");
  }
  void shouldRefuseAddressesThatAreNotHttps() {
    QFETCH(bool, allowLoopbackHttp);
    QFETCH(QString, downloadUrl);
    UpdateOptions options = testOptions();
    options.allowLoopbackHttp = allowLoopbackHttp;
    // The signature is a good one for the served installer, so a refusal can come only from the
    // address.
    UpdateManifest offered{QStringLiteral("999.0"),
                           downloadUrl.isEmpty() ? backend_->url(kInstallerPath).toString() : downloadUrl, QString(),
                           key_.sign(installer_)};

    // The manifest itself also sits on the backend's loopback http address, so with the switch off
    // the fetch must fail as well.
    if (!allowLoopbackHttp) {
      QVERIFY(!QCoro::waitFor(UpdateFeed::fetchManifest(options)).ok());
    }
    const Status<QString> outcome = QCoro::waitFor(UpdateInstaller::_downloadAndInstallUpdate(offered, {}, options));

    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.error(), QStringLiteral("The update address is not secure (https is required)."));
    QVERIFY(!installerRan());
    QVERIFY(downloadsLeft().isEmpty());
    // The refusal has to come before anything is sent. This counts on the request log leaving out
    // the setup calls under /__test/, since init() has already posted the installer.
    QCOMPARE(backend_->receivedRequests().size(), std::size_t{0});
  }

  void shouldFollowARedirectOnlyToAnAllowedAddress_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("installed");
    QTest::newRow("to the installer") << backend_->url(kInstallerPath).toString() << true;
    // The test wraps each target in one redirect. This target is already a redirect, so the
    // download moves twice: to the inner redirect, then to the installer.
    QTest::newRow("through two moves") << redirectTo(backend_->url(kInstallerPath).toString()).toString() << true;
    QTest::newRow("to plain http elsewhere") << QStringLiteral("http://corvain.example/setup.exe") << false;
  }
  void shouldFollowARedirectOnlyToAnAllowedAddress() {
    QFETCH(QString, target);
    QFETCH(bool, installed);
    // The first address is allowed and the signature is good, so the row that fails does so
    // because of where the redirect leads.
    const UpdateManifest offered{QStringLiteral("999.0"), redirectTo(target).toString(), QString(),
                                 key_.sign(installer_)};

    const Status<QString> outcome =
        QCoro::waitFor(UpdateInstaller::_downloadAndInstallUpdate(offered, {}, testOptions()));

    QCOMPARE(outcome.ok(), installed);
    if (installed) {
      QCOMPARE(recordedArguments(), UpdateInstaller::kArguments);
    } else {
      QVERIFY(outcome.error().startsWith(
          QStringLiteral("The update server redirected to an address that is not allowed.")));
      QVERIFY(!installerRan());
      QVERIFY(downloadsLeft().isEmpty());
    }
  }

  void shouldFailToSaveIntoAFolderThatCannotBeWritten() {
    publishManifest(manifest(QStringLiteral("999.0"), Signing::Good));
    UpdateOptions options = testOptions();
    // Neither "missing" nor "folder" exists below the download folder. The manifest and signature
    // are fine, which leaves saving as the step that fails.
    options.temporaryRoot = downloads_->filePath(QStringLiteral("missing/folder"));
    const auto fetched = QCoro::waitFor(UpdateFeed::fetchManifest(options));
    QVERIFY(fetched.ok() && fetched.value().has_value());

    const Status<QString> outcome =
        QCoro::waitFor(UpdateInstaller::_downloadAndInstallUpdate(*fetched.value(), {}, options));

    QVERIFY(!outcome.ok());
    QVERIFY(outcome.error().startsWith(QStringLiteral("The update could not be saved")));
    QVERIFY(exitCodes_.isEmpty());
  }

  void shouldOfferOnlyANewerVersionWithAnInstaller_data() {
    QTest::addColumn<QString>("manifestText");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("debugLine");
    const QString running = UpdateVersion::running();
    const auto withVersion = [](const QString& version) {
      const Json manifest{{"version", version.toStdString()}, {"download_url", "https://corvain.example/setup.exe"}};
      return QString::fromStdString(manifest.dump());
    };
    QTest::newRow("newer") << withVersion(QStringLiteral("999.0")) << true << QString();
    // The running version carries no build part, so this row differs from it in the build alone: a
    // running 6.6.0 would be offered 6.6.0+99.
    QTest::newRow("the same with another build") << withVersion(running + QStringLiteral("+99")) << false << QString();
    QTest::newRow("the same") << withVersion(running) << false << QString();
    QTest::newRow("older") << withVersion(QStringLiteral("0.1")) << false << QString();
    // A missing or empty installer address is not an error: no dialog opens and no debug line is
    // expected, unlike for the two malformed manifests below.
    QTest::newRow("no installer") << R"({"version":"999.0"})" << false << QString();
    QTest::newRow("an empty installer address") << R"({"version":"999.0","download_url":""})" << false << QString();
    QTest::newRow("a version that is a number") << R"({"version":999,"download_url":"https://x/s.exe"})" << false
                                                << "❌ Update check failed: a member of the manifest is not text";
    QTest::newRow("not an object") << R"(["999.0"])" << false
                                   << "❌ Update check failed: the manifest is not a JSON object";
  }
  void shouldOfferOnlyANewerVersionWithAnInstaller() {
    QFETCH(QString, manifestText);
    QFETCH(bool, offered);
    QFETCH(QString, debugLine);
    publishManifest(Json::parse(manifestText.toStdString()));
    if (!debugLine.isEmpty()) {
      // This is a check as well as a filter: Qt Test fails the test if the announced message never
      // appears. The text must therefore match the logged line exactly.
      QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));
    }
    QWidget home;

    QCoro::waitFor(AutoUpdater::checkForUpdates(&home, testOptions()));

    // The dialog is made as a child of the home widget, and the check completes without waiting
    // for an answer to it, so it can be looked up here.
    QCOMPARE(home.findChild<AppDialog*>() != nullptr, offered);
  }

  // Nesting that deep is refused before the manifest is read, even in a member it ignores.
  void shouldRefuseAManifestNestedTooDeep() {
    // The brackets alone reach kMaxJsonDepth, and the manifest's own braces add one more level,
    // which takes the text just past the limit.
    const std::string deep = std::string(plugins::kMaxJsonDepth, '[') + std::string(plugins::kMaxJsonDepth, ']');
    const std::string text = R"({"version":"999.0","download_url":"https://corvain.example/setup.exe","extra":)" +
                             deep + "}";
    // The text goes out as a raw body, in place of a published manifest, so it reaches the updater
    // exactly as built here.
    backend_->inject({{"path", kManifestPath.toStdString()}, {"status", 200}, {"raw_body", text}});
    QTest::ignoreMessage(QtDebugMsg, "❌ Update check failed: the manifest is not a JSON object");
    QWidget home;

    QCoro::waitFor(AutoUpdater::checkForUpdates(&home, testOptions()));

    QVERIFY(home.findChild<AppDialog*>() == nullptr);
  }

  void shouldRefuseAnInstallerLargerThanTheCap_data() {
    QTest::addColumn<int>("extraBytes");
    // The cap is inclusive: an installer of exactly maximumInstallerBytes is still accepted, and
    // one more byte is refused.
    QTest::newRow("the installer at the cap") << 0;
    QTest::newRow("a byte past the cap") << 1;
    QTest::newRow("far past the cap") << 100000;
  }
  // The cap is the installer's own size here; a larger answer is refused and told in the dialog.
  void shouldRefuseAnInstallerLargerThanTheCap() {
    QFETCH(int, extraBytes);
    publishManifest(manifest(QStringLiteral("999.0"), Signing::Good));
    if (extraBytes > 0) {
      // The manifest still signs the original installer, so these bytes would fail the signature
      // too. The error text checked below shows that the size was what stopped them.
      const QByteArray larger = installer_ + QByteArray(extraBytes, '#');
      backend_->inject({{"path", kInstallerPath.toStdString()}, {"status", 200}, {"raw_body", larger.toStdString()}});
    }
    UpdateOptions options = testOptions();
    // With the cap equal to the installer's size, extraBytes is exactly how far the answer goes
    // past it.
    options.maximumInstallerBytes = installer_.size();
    QWidget home;
    QCoro::waitFor(AutoUpdater::checkForUpdates(&home, options));
    auto* dialog = home.findChild<AppDialog*>();
    QVERIFY(dialog != nullptr);
    auto* panel = dialog->findChild<UpdatePanel*>();

    pressUpdateNow(*dialog);

    if (extraBytes == 0) {
      // The click only starts the download, so the macro keeps the event loop running until the
      // exit code arrives. Code 0 is recorded once, which also rules out a second exit.
      QTRY_COMPARE(exitCodes_, QList<int>{0});
      return;
    }
    QTRY_COMPARE(panel->status(), UpdatePanel::Status::Error);
    // The message names the cap, not the size of the answer, so it is the same for both refused
    // rows.
    const QString refusal =
        QStringLiteral("Error: The update is larger than an installer may be (%1 bytes).").arg(installer_.size());
    QVERIFY2(labelTexts(*panel).contains(refusal), qPrintable(labelTexts(*panel).join(u'|')));
    QVERIFY(!installerRan());
    QVERIFY(downloadsLeft().isEmpty());
  }

  void shouldEndTheCheckSilentlyWhenTheManifestCannotBeHad_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("debugLine");
    QTest::newRow("not found") << 404 << "❌ Update check failed: The update server answered with HTTP status 404.";
    QTest::newRow("server error") << 500 << "❌ Update check failed: The update server answered with HTTP status 500.";
    // An answer without content counts as no update on offer, so no failure is logged for it.
    QTest::newRow("no content") << 204 << QString();
  }
  void shouldEndTheCheckSilentlyWhenTheManifestCannotBeHad() {
    QFETCH(int, status);
    QFETCH(QString, debugLine);
    publishManifest(manifest(QStringLiteral("999.0"), Signing::Good));
    // Overrides the good manifest published just above. That one would open the dialog, so the
    // dialog's absence is owed to the status.
    backend_->inject({{"path", kManifestPath.toStdString()}, {"status", status}});
    if (!debugLine.isEmpty()) {
      QTest::ignoreMessage(QtDebugMsg, qPrintable(debugLine));
    }
    QWidget home;

    QCoro::waitFor(AutoUpdater::checkForUpdates(&home, testOptions()));

    QVERIFY(home.findChild<AppDialog*>() == nullptr);
  }

  void shouldShowNothingWhenTheHomeScreenWentAwayDuringTheCheck() {
    publishManifest(manifest(QStringLiteral("999.0"), Signing::Good));
    // The delay keeps the answer away long enough for the home widget to be destroyed while the
    // request is under way.
    backend_->inject({{"path", kManifestPath.toStdString()}, {"delay_ms", 300}, {"times", 1}});
    auto home = std::make_unique<QWidget>();
    // A QCoro task starts running at the call and is suspended at its first wait, so the check is
    // already in progress when the widget goes.
    QCoro::Task<> checking = AutoUpdater::checkForUpdates(home.get(), testOptions());

    home.reset();
    QCoro::waitFor(checking);

    // The deleted home widget can no longer be searched for children, so a stray dialog would have
    // to show up among the top-level windows.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      QVERIFY(qobject_cast<AppDialog*>(window) == nullptr);
    }
  }

  void shouldRetryTheWholeDownloadFromTheDialogAfterAFailure() {
    publishManifest(manifest(QStringLiteral("999.0"), Signing::Good));
    // Fails one request only: the first press gets the 503 and the second is served the real
    // installer.
    backend_->inject({{"path", kInstallerPath.toStdString()}, {"status", 503}, {"times", 1}});
    QWidget home;
    QCoro::waitFor(AutoUpdater::checkForUpdates(&home, testOptions()));
    auto* dialog = home.findChild<AppDialog*>();
    QVERIFY(dialog != nullptr);
    auto* panel = dialog->findChild<UpdatePanel*>();
    QCOMPARE(panel->status(), UpdatePanel::Status::Idle);

    pressUpdateNow(*dialog);
    // Checked without running the event loop in between, so the panel must change state within the
    // click itself.
    QCOMPARE(panel->status(), UpdatePanel::Status::Downloading);
    QVERIFY(!saveScreenshot(dialog, QStringLiteral("update_dialog_downloading")).isEmpty());
    // While the download runs there must be no way to press a second time or to close the dialog.
    // The buttons come back with the error, which is what makes the retry possible.
    QVERIFY(!dialog->actionRow()->isVisibleTo(dialog));
    QVERIFY(!dialog->isClosable());
    QTRY_COMPARE(panel->status(), UpdatePanel::Status::Error);
    QVERIFY(dialog->actionRow()->isVisibleTo(dialog));
    QVERIFY(labelTexts(*panel).contains(QStringLiteral("Error: The update server answered with HTTP status 503.")));
    QVERIFY(!installerRan());
    QVERIFY(!saveScreenshot(dialog, QStringLiteral("update_dialog_error")).isEmpty());

    // The same dialog and panel are used again, so the state left by the failure must not hinder
    // the second run.
    pressUpdateNow(*dialog);
    QTRY_COMPARE(exitCodes_, QList<int>{0});
    QCOMPARE(recordedArguments(), UpdateInstaller::kArguments);
    QVERIFY(labelTexts(*panel).contains(QStringLiteral("100%")));
  }

  void shouldCloseTheOfferWhenRemindedLater() {
    publishManifest(manifest(QStringLiteral("999.0"), Signing::Good));
    QWidget home;
    QCoro::waitFor(AutoUpdater::checkForUpdates(&home, testOptions()));
    // A QPointer turns null when the dialog is destroyed, which a plain pointer could not show.
    QPointer<AppDialog> dialog = home.findChild<AppDialog*>();
    QVERIFY(dialog);
    const QStringList texts = labelTexts(*dialog);
    QVERIFY(texts.contains(QStringLiteral("Current: v") + UpdateVersion::running()));
    QVERIFY(texts.contains(QStringLiteral("Latest: v999.0")));
    QVERIFY(!saveScreenshot(dialog, QStringLiteral("update_dialog_offer")).isEmpty());

    pressAction(*dialog, QStringLiteral("Remind Me Later"));

    // Waits for the dialog to be destroyed, not merely hidden. Otherwise the lookup at the end
    // could find the old one instead of a new offer.
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(!installerRan());
    // Nothing is remembered: the next check offers it again.
    QCoro::waitFor(AutoUpdater::checkForUpdates(&home, testOptions()));
    QVERIFY(home.findChild<AppDialog*>() != nullptr);
  }

 private:
  // An address of the backend that answers with a redirect to the target.
  QUrl redirectTo(const QString& target) const {
    QUrl moved = backend_->url(QStringLiteral("/__test/updates/redirect"));
    // The target is percent-encoded because it may have a query of its own. In a nested redirect
    // the inner "%3A" becomes "%253A", so one round of decoding gives back the inner address
    // intact.
    moved.setQuery(QUrlQuery{{QStringLiteral("to"), QString::fromLatin1(QUrl::toPercentEncoding(target))}});
    return moved;
  }

  UpdateOptions testOptions() {
    UpdateOptions options;
    options.manifestUrl = backend_->url(kManifestPath);
    options.publicKey = key_.publicKey();
    // The backend answers over plain http on loopback, so without this both the manifest and the
    // installer would be refused.
    options.allowLoopbackHttp = true;
    options.temporaryRoot = downloads_->path();
    // Stands in for ending the program, which would take the test down with it. It captures this
    // object, so the options must not outlive it.
    options.exitProgram = [this](int code) { exitCodes_.append(code); };
    return options;
  }

  QString recordPath() const { return records_->filePath(QStringLiteral("arguments.txt")); }

  // The installer the backend serves from now on, as bytes to sign.
  QByteArray publishInstaller() {
    const HttpReply reply =
        client_.send("POST", backend_->url(QStringLiteral("/__test/updates/installer")),
                     QByteArray::fromStdString(Json{{"record_arguments_to", recordPath().toStdString()}}.dump()),
                     {{"Content-Type", "application/json"}});
    // Ends the run because each test needs the installer. QVERIFY and QFAIL are no alternative
    // here, as they return without a value.
    if (reply.status != 200) {
      qFatal("The backend took no installer: %s", reply.body.constData());
    }
    return QByteArray::fromStdString(reply.json()["installer"].get<std::string>());
  }

  void publishManifest(const Json& manifest) {
    const HttpReply reply =
        client_.send("POST", backend_->url(QStringLiteral("/__test/updates/manifest")),
                     QByteArray::fromStdString(manifest.dump()), {{"Content-Type", "application/json"}});
    // A failed comparison returns from this helper only: the test is marked as failed, but its
    // caller carries on.
    QCOMPARE(reply.status, 200);
  }

  // The cases differ only in installer_signature; version, address and notes stay the same, so a
  // refusal can be traced to the signature.
  Json manifest(const QString& version, Signing signing) const {
    Json manifest{{"version", version.toStdString()},
                  {"download_url", backend_->url(kInstallerPath).toString().toStdString()},
                  {"release_notes", "Faster reports."}};
    switch (signing) {
      case Signing::Good:
        manifest["installer_signature"] = key_.sign(installer_).toStdString();
        break;
      case Signing::Tampered:
        // A genuine signature by the right key, but over the installer plus one more line, so it
        // does not fit the bytes the backend serves.
        manifest["installer_signature"] = key_.sign(installer_ + "rm -rf \"$HOME\"\n").toStdString();
        break;
      case Signing::OtherKey:
        // A fresh key pair signs the right bytes. The signature is valid in itself but does not
        // match the public key in testOptions().
        manifest["installer_signature"] = SigningKey().sign(installer_).toStdString();
        break;
      case Signing::Malformed:
        // Neither "*" nor "!" belongs to the base64 alphabet, so this fails before there is a
        // signature to verify.
        manifest["installer_signature"] = "not*base64!";
        break;
      // The member is left out altogether, not sent empty.
      case Signing::Unsigned:
        break;
    }
    return manifest;
  }

  // The arguments the installer recorded; waits for them a while.
  QStringList recordedArguments() const {
    QFile record(recordPath());
    // Gives up after kInstallerRunMs and returns an empty list, so a missing record shows up as a
    // failed comparison of the arguments.
    if (!QTest::qWaitFor([&record] { return record.exists(); }, kInstallerRunMs) || !record.open(QIODevice::ReadOnly)) {
      return {};
    }
    // One argument per line. Dropping empty parts removes the one after a final line break, but
    // would also hide an empty argument.
    return QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  bool installerRan() const {
    // Waits 3000 / 6 = 500 ms before looking, so that an installer started by mistake has time to
    // leave its record. Each check that nothing ran costs this pause.
    QTest::qWait(kInstallerRunMs / 6);
    return QFile::exists(recordPath());
  }

  QStringList downloadsLeft() const {
    QStringList left;
    // Hidden entries and subfolders are included, so a partial file under a dotted name counts as
    // a leftover too.
    QDirIterator found(downloads_->path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
      left.append(found.next());
    }
    return left;
  }

  QString downloadedInstaller() const {
    const QStringList left = downloadsLeft();
    for (const QString& path : left) {
      // Skips the folder the installer was saved in, which the listing also contains. The first
      // regular file is returned, so this relies on a download leaving just one.
      if (QFileInfo(path).isFile()) {
        return path;
      }
    }
    return {};
  }

  static QFileDevice::Permissions ownerAndOthers() {
    // Qt also reports the rights of the current user as separate flags. Masking with this set
    // drops them, so a comparison sees only the mode bits of owner, group and others.
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
           QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
           QFileDevice::ExeOther;
  }

  static QStringList labelTexts(const QWidget& root) {
    QStringList texts;
    // The search covers all levels below the root. Pills are collected in a second pass, so the
    // result holds texts to look up, not their order on screen.
    for (const QLabel* label : root.findChildren<QLabel*>()) {
      texts.append(label->text());
    }
    for (const Pill* pill : root.findChildren<Pill*>()) {
      texts.append(pill->text());
    }
    return texts;
  }

  static void pressAction(AppDialog& dialog, const QString& label) {
    for (KitButton* button : dialog.actionRow()->findChildren<KitButton*>()) {
      // The label must match exactly and sit in the dialog's action row. The loop ends with the
      // click, since the click may change that row or close the dialog.
      if (button->text() == label) {
        button->click();
        return;
      }
    }
    QFAIL(qPrintable(QStringLiteral("No action ") + label));
  }

  static void pressUpdateNow(AppDialog& dialog) { pressAction(dialog, QStringLiteral("Update Now")); }

  std::unique_ptr<BackendProcess> backend_;
  HttpTestClient client_;
  // Signs the manifests and supplies the public key in testOptions(), so both sides of the check
  // belong together.
  SigningKey key_;
  std::unique_ptr<QTemporaryDir> downloads_;
  // Kept apart from downloads_, or the installer's record would count as something a download left
  // behind.
  std::unique_ptr<QTemporaryDir> records_;
  // The exact bytes the backend serves; signatures and the size cap are derived from them.
  QByteArray installer_;
  QList<int> exitCodes_;
};

ZZ_TEST_MAIN(update_flow_test, UpdateFlowTest)
#include "update_flow_test.moc"
