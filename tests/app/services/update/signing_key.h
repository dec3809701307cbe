#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

#include <openssl/types.h>

// An Ed25519 key pair made for one test run, standing in for the maker's.
class SigningKey {
 public:
  SigningKey();
  ~SigningKey();
  SigningKey(const SigningKey&) = delete;
  SigningKey& operator=(const SigningKey&) = delete;

  // The 32 raw bytes, as the program holds the maker's key.
  QByteArray publicKey() const;
  // Base64 of the signature over the bytes, as the manifest carries it.
  QString sign(const QByteArray& bytes) const;

 private:
  struct Free {
    void operator()(EVP_PKEY* key) const;
  };
  std::unique_ptr<EVP_PKEY, Free> key_;
};
