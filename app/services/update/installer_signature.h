#pragma once

#include <QByteArray>
#include <QString>

#include "plugins/result.h"

// Proves that a downloaded installer is the maker's: its Ed25519 signature over the
// file's bytes must verify against the public key built into the program.
class InstallerSignature {
 public:
  // Fails with a sentence for the user when the signature is missing, malformed or
  // does not match the file, or the file cannot be read.
  static Status<QString> verify(const QString& filePath, const QString& signatureBase64, const QByteArray& publicKey);
};
