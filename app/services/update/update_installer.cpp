/*
 * Takes a manifest through download, signature check and launch, then leaves the program. One
 * status value travels through the steps: a step runs only while it still reports success, and the
 * first error text is what the caller gets. The same value decides at the end whether the
 * temporary folder outlives the coroutine.
 */
#include "services/update/update_installer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "services/update/installer_signature.h"

const QString UpdateInstaller::kFileName = QStringLiteral("ZelvanoZoduza_Setup_Update.exe");
const QStringList UpdateInstaller::kArguments{QStringLiteral("/VERYSILENT"), QStringLiteral("/SUPPRESSMSGBOXES"),
                                              QStringLiteral("/NORESTART")};

namespace {

// Runs the installer and ends the program; the folder stays for the installer.
Status<QString> start(const QString& filePath, const UpdateOptions& options) {
  // The || makes the order matter: if the file cannot be made executable, no launch is tried. A
  // detached process is used because the installer has to outlive this program.
  if (!QFile::setPermissions(filePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) ||
      !QProcess::startDetached(filePath, UpdateInstaller::kArguments)) {
    return QStringLiteral("The installer could not be started.");
  }
  // Reached only after a successful launch. The build's exitProgram asks the event loops to end
  // and then returns, so the caller below still gets to keep the folder.
  options.exitProgram(0);
  return {};
}

}  // namespace

QCoro::Task<Status<QString>> UpdateInstaller::_downloadAndInstallUpdate(UpdateManifest manifest,
                                                                        InstallerDownload::Progress progress,
                                                                        UpdateOptions options) {
  // Created by mkdtemp: a new folder, readable by this user only.
  QTemporaryDir folder(QDir(options.temporaryRoot).filePath(QStringLiteral("zelvano_zoduza_update-XXXXXX")));
  if (!folder.isValid()) {
    co_return QStringLiteral("The update could not be saved (%1).").arg(folder.errorString());
  }
  const QString filePath = folder.filePath(kFileName);

  const QUrl url(manifest.downloadUrl);
  QCoro::Task<Status<QString>> downloading =
      InstallerDownload::download(url, filePath, std::move(progress), options.allowLoopbackHttp,
                                  options.maximumInstallerBytes);
  Status<QString> outcome = co_await downloading;
  // The signature is checked on the finished file on disk, the same path that start() runs, and
  // before it is made executable.
  if (outcome) {
    outcome = InstallerSignature::verify(filePath, manifest.installerSignature, options.publicKey);
  }
  if (outcome) {
    outcome = start(filePath, options);
  }
  // The folder's destructor deletes it by default. Success switches that off because the installer
  // is still running from it; after a failure the partial or rejected file goes with the folder.
  folder.setAutoRemove(!outcome);
  co_return outcome;
}
