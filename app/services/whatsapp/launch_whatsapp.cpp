/*
 * Hands chats and phone calls to the system's URL launcher. Both paths first reduce the typed
 * number to what a link can carry and stop if nothing is left, then open the link. Exceptions
 * derived from std::exception are logged and turned into an ordinary result, so a screen only has
 * to look at the return value.
 */
#include "services/whatsapp/launch_whatsapp.h"

#include <exception>

#include <QUrl>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/whatsapp/whatsapp_link.h"
#include "services/whatsapp/whatsapp_service.h"
#include "url_launcher/url_launcher.h"

namespace {

// The country code the shop chose, without "+"; the home market's when none was chosen.
QString shopCountryCode() {
  return SettingsStore::instance()
      .get(keys::countryCode)
      .value_or(QStringLiteral("92"))
      .remove(QLatin1Char('+'));
}

}  // namespace

WhatsappLaunch launchWhatsApp(plugins::UrlLauncher* launcher, const QString& phone, const QString& message) {
  // The number is checked before the launcher, so an unusable number is reported as such even when
  // no launcher is registered.
  const QString digits = WhatsAppService::normalizePhoneNumber(phone, shopCountryCode());
  if (digits.isEmpty()) {
    return WhatsappLaunch::InvalidNumber;
  }
  if (!launcher) {
    qWarning("WhatsApp link could not be opened: no URL launcher is registered");
    return WhatsappLaunch::Failed;
  }
  try {
    return launcher->openUrl(WhatsappLink::clickToChat(digits, message)) ? WhatsappLaunch::Opened
                                                                         : WhatsappLaunch::NotOpened;
  } catch (const std::exception& error) {
    qWarning("WhatsApp link could not be opened: %s", error.what());
    return WhatsappLaunch::Failed;
  }
}

QString launchWhatsAppErrorText(WhatsappLaunch outcome) {
  switch (outcome) {
    case WhatsappLaunch::Opened:
      return QString();
    case WhatsappLaunch::InvalidNumber:
      return QStringLiteral("Invalid phone number");
    case WhatsappLaunch::NotOpened:
      return QStringLiteral("WhatsApp is not installed or number is invalid");
    case WhatsappLaunch::Failed:
      // Failed shares the text after the switch, which also covers a value outside the enum.
      // Without a default case, compilers can warn when a new outcome is not handled.
      break;
  }
  return QStringLiteral("Could not open WhatsApp");
}

// "+92 (300) 12-34" becomes "+923001234", and "0300+1" becomes "03001".
QString telephoneDigits(const QString& number) {
  QString digits;
  for (const QChar character : number) {
    if (character.isDigit()) {
      // Arabic-Indic and other decimal digits are dialled as the ASCII ones.
      digits.append(QChar(u'0' + character.digitValue()));
    } else if (character == QLatin1Char('+') && digits.isEmpty()) {
      // Tests what has been kept so far, not the position in the input: "(+92" keeps its plus
      // because the bracket was dropped, while a second plus is dropped.
      digits.append(character);
    }
  }
  // A plus alone gives nothing to dial, so it counts as empty and makePhoneCall refuses it.
  return digits == QLatin1String("+") ? QString() : digits;
}

bool makePhoneCall(plugins::UrlLauncher* launcher, const QString& number) {
  const QString digits = telephoneDigits(number);
  if (!launcher || digits.isEmpty()) {
    return false;
  }
  QUrl url;
  // Scheme and path are set separately, so the number is not parsed as the text of a URL.
  url.setScheme(QStringLiteral("tel"));
  url.setPath(digits);
  try {
    return launcher->openUrl(url);
  } catch (const std::exception& error) {
    qWarning("Phone link could not be opened: %s", error.what());
    return false;
  }
}
