/*
 * Makes an Ed25519 key pair through OpenSSL and signs bytes with it, for tests that need a
 * signature and the matching public key. An OpenSSL failure ends the process through qFatal, so
 * callers have no error to check.
 */
#include "signing_key.h"

#include <openssl/evp.h>

#include <QtTest>

void SigningKey::Free::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }

SigningKey::SigningKey() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {
  if (!key_) {
    qFatal("An Ed25519 key could not be made");
  }
}

SigningKey::~SigningKey() = default;

QByteArray SigningKey::publicKey() const {
  QByteArray raw(32, '\0');
  // Goes in as the room in the buffer and comes back as the length written; a raw Ed25519 public
  // key fills all 32 bytes.
  size_t size = static_cast<size_t>(raw.size());
  if (EVP_PKEY_get_raw_public_key(key_.get(), reinterpret_cast<unsigned char*>(raw.data()), &size) != 1) {
    qFatal("The public key could not be read");
  }
  return raw;
}

QString SigningKey::sign(const QByteArray& bytes) const {
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  QByteArray signature(64, '\0');
  size_t size = static_cast<size_t>(signature.size());
  // The digest stays null because Ed25519 does its own hashing, and the bytes must be passed in
  // one call, as it has no incremental form.
  if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get()) != 1 ||
      EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                     reinterpret_cast<const unsigned char*>(bytes.constData()),
                     static_cast<size_t>(bytes.size())) != 1) {
    qFatal("The bytes could not be signed");
  }
  return QString::fromLatin1(signature.toBase64());
}
