/*
 * Turns the build's constants into Qt strings and URLs. Only the API base URL passes through an
 * environment lookup; the other values come straight from the build.
 */
#include "core/app_config.h"

#include "core/build_config.h"

namespace {

// A variable that is unset, empty or only blanks counts as not given, so the build's value is
// used. The environment is read again on each call.
QString fromEnvironmentOr(const char* variable, const char* buildValue) {
  const QString value = qEnvironmentVariable(variable).trimmed();
  return value.isEmpty() ? QString::fromUtf8(buildValue) : value;
}

}  // namespace

QUrl AppConfig::apiBaseUrl() { return QUrl(fromEnvironmentOr("ZZ_API_BASE_URL", build_config::kApiBaseUrl)); }

QString AppConfig::previousCompanyFolder() { return QString::fromUtf8(build_config::kPreviousCompanyFolder); }

QString AppConfig::supportEmail() { return QString::fromUtf8(build_config::kSupportEmail); }

QString AppConfig::supportWhatsApp1() { return QString::fromUtf8(build_config::kSupportWhatsApp1); }

QString AppConfig::supportWhatsApp2() { return QString::fromUtf8(build_config::kSupportWhatsApp2); }

QString AppConfig::supportWhatsAppLocal() { return QString::fromUtf8(build_config::kSupportWhatsAppLocal); }

QUrl AppConfig::makerWebsite() { return QUrl(QString::fromUtf8(build_config::kMakerWebsite)); }

QUrl AppConfig::mobileAppStorePage() { return QUrl(QString::fromUtf8(build_config::kMobileAppStorePage)); }
