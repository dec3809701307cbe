#pragma once

#include <functional>

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtGlobal>

// Where the update check looks, whom it trusts and how it ends the program. The
// program uses the build's values; tests give their own backend, key and exit.
struct UpdateOptions {
  QUrl manifestUrl;
  // The maker's Ed25519 public key, its 32 raw bytes.
  QByteArray publicKey;
  // Lets plain http through to this machine's loopback addresses, for the local
  // backend in tests. Never on in the program: everything else needs https.
  bool allowLoopbackHttp = false;
  // The folder under which each download gets a private folder of its own.
  QString temporaryRoot;
  // Ends the program once the installer has started.
  std::function<void(int exitCode)> exitProgram;
  // The largest installer taken, far above any real one: a larger answer is refused as
  // soon as its stated length or its bytes pass it, so it can never fill the disk.
  static constexpr qint64 kMaximumInstallerBytes = qint64{1} << 30;
  qint64 maximumInstallerBytes = kMaximumInstallerBytes;

  static UpdateOptions fromBuild();
};
