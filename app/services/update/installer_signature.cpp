/*
 * Checks a file on disk against a detached Ed25519 signature given as Base64. The signature and
 * key are checked for form first, then the file is mapped and handed whole to OpenSSL. An empty
 * status means the signature matched; every other outcome is a sentence for the user. The messages
 * speak of deletion, but nothing here removes the file, so that is left to the caller.
 */
#include "services/update/installer_signature.h"

#include <memory>

#include <QFile>

#include <openssl/evp.h>

namespace {

constexpr qsizetype kKeyBytes = 32;
constexpr qsizetype kSignatureBytes = 64;

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

QString notVerified() {
  return QStringLiteral("The downloaded update could not be verified as genuine, so it was deleted.");
}

bool signatureMatches(const uchar* data, qint64 size, const QByteArray& signature, const QByteArray& publicKey) {
  const std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_PKEY_new_raw_public_key(
      EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.constData()),
      static_cast<size_t>(publicKey.size())));
  const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
  // The digest argument stays null because Ed25519 does its own hashing; OpenSSL refuses to start
  // if one is named.
  if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
    return false;
  }
  // Ed25519 signs the whole message in one pass; an empty file still needs a valid pointer.
  static const unsigned char kNothing = 0;
  // Only 1 means a match. OpenSSL answers 0 for a mismatch and may answer a negative number for
  // other errors, so testing for non-zero would accept a failure.
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                          static_cast<size_t>(signature.size()), size > 0 ? data : &kNothing,
                          static_cast<size_t>(size)) == 1;
}

}  // namespace

Status<QString> InstallerSignature::verify(const QString& filePath, const QString& signatureBase64,
                                           const QByteArray& publicKey) {
  if (signatureBase64.isEmpty()) {
    return QStringLiteral("The update is not signed by the maker, so it was deleted.");
  }
  const auto decoded =
      QByteArray::fromBase64Encoding(signatureBase64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // The length is taken after decoding: 64 signature bytes arrive as 88 Base64 characters. A stray
  // character fails the decoding instead of being skipped.
  if (!decoded || decoded.decoded.size() != kSignatureBytes || publicKey.size() != kKeyBytes) {
    return notVerified();
  }
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly)) {
    return QStringLiteral("The downloaded update could not be read (%1).").arg(file.errorString());
  }
  // Mapped rather than read, so a large installer is not copied into memory.
  const qint64 size = file.size();
  // Zero bytes cannot be mapped, so an empty file keeps a null pointer and still goes on to
  // verification. `file` must outlive `data`, since destroying it unmaps the bytes.
  const uchar* data = size > 0 ? file.map(0, size) : nullptr;
  if (size > 0 && data == nullptr) {
    return QStringLiteral("The downloaded update could not be read (%1).").arg(file.errorString());
  }
  if (!signatureMatches(data, size, decoded.decoded, publicKey)) {
    return notVerified();
  }
  return {};
}
