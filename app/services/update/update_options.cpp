#include "services/update/update_options.h"

#include <QCoreApplication>
#include <QDir>

#include "services/update/update_build_config.h"

UpdateOptions UpdateOptions::fromBuild() {
  UpdateOptions options;
  options.manifestUrl = QUrl(QString::fromUtf8(update_build_config::kManifestUrl));
  options.publicKey = QByteArray::fromBase64(update_build_config::kPublicKey);
  options.temporaryRoot = QDir::tempPath();
  // Leaves every event loop, so the program ends through its usual way out and the
  // settings file's last write is not cut short.
  options.exitProgram = [](int exitCode) { QCoreApplication::exit(exitCode); };
  return options;
}
