#pragma once

#include <QString>
#include <QUrl>

// Values fixed by the build, each overridable by the environment variable of the same
// name (ZZ_API_BASE_URL) for development and tests.
class AppConfig {
 public:
  static QUrl apiBaseUrl();
  // The company folder under which earlier builds kept their settings file.
  static QString previousCompanyFolder();
  // The maker's support contacts shown to users.
  static QString supportEmail();
  static QString supportWhatsApp1();
  static QString supportWhatsApp2();
  // The first support number in local form, as people there dial it.
  static QString supportWhatsAppLocal();
  static QUrl makerWebsite();
  // The mobile app's page in the app store.
  static QUrl mobileAppStorePage();
};
