/*
 * Joins parts that are already encoded and parses them as such, so a "&" or "#" in the message
 * travels as %26 or %23 and cannot end the text early.
 */
#include "services/whatsapp/whatsapp_link.h"

QUrl WhatsappLink::clickToChat(const QString& digits, const QString& message) {
  const QByteArray link =
      QByteArray(kClickToChatAddress) + '/' + encodeUriComponent(digits) + "?text=" + encodeUriComponent(message);
  return QUrl::fromEncoded(link, QUrl::StrictMode);
}

QByteArray WhatsappLink::encodeUriComponent(const QString& text) {
  // Letters, digits, "-", ".", "_" and "~" are never encoded by toPercentEncoding.
  return text.toUtf8().toPercentEncoding("!*'()");
}
