/*
 * Turns the parsed manifest JSON into an UpdateManifest, or into an error text. Each member goes
 * through one helper that tells a missing value from one of the wrong type, so a single check at
 * the end can reject the whole manifest.
 */
#include "services/update/update_manifest.h"

#include <optional>

namespace {

using Json = nlohmann::ordered_json;

// The member's text, the fallback when absent or null, nothing when of another type.
std::optional<QString> textMember(const Json& body, const char* name, const QString& fallback = QString()) {
  const auto found = body.find(name);
  if (found == body.end() || found->is_null()) {
    return fallback;
  }
  if (!found->is_string()) {
    return std::nullopt;
  }
  return QString::fromStdString(found->get<std::string>());
}

}  // namespace

Result<UpdateManifest, QString> UpdateManifest::read(const Json& body) {
  if (!body.is_object()) {
    return QStringLiteral("the manifest is not a JSON object");
  }
  const auto version = textMember(body, "version");
  const auto downloadUrl = textMember(body, "download_url");
  const auto releaseNotes =
      textMember(body, "release_notes", QStringLiteral("General bug fixes and performance improvements."));
  const auto signature = textMember(body, "installer_signature");
  // An empty optional here means a wrong type, not absence. {"version": "2.1.0"} passes with an
  // empty address and signature and the default notes, while {"version": 2} fails, so callers must
  // expect empty strings.
  if (!version || !downloadUrl || !releaseNotes || !signature) {
    return QStringLiteral("a member of the manifest is not text");
  }
  return UpdateManifest{*version, *downloadUrl, *releaseNotes, *signature};
}
