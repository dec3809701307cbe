#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include "plugins/result.h"

// What the maker publishes about the latest version ("version.json"): the version,
// where its installer is, what changed, and the installer's Ed25519 signature.
struct UpdateManifest {
  QString version;
  QString downloadUrl;
  QString releaseNotes;
  // Base64 of the signature over the installer's bytes; empty when the manifest has none.
  QString installerSignature;

  // Absent or null members take their defaults; a member of another type than text
  // makes the whole manifest an error.
  static Result<UpdateManifest, QString> read(const nlohmann::ordered_json& body);
};
