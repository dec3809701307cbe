#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// WhatsApp's click-to-chat links: a chat with a number, its text filled in.
class WhatsappLink {
 public:
  static constexpr const char* kClickToChatAddress = "https://wa.me";

  // `digits` is the number in international form, digits only.
  static QUrl clickToChat(const QString& digits, const QString& message);
  // UTF-8, percent-encoded except for letters, digits and - _ . ! ~ * ' ( ), as the
  // click-to-chat service expects; a blank becomes %20.
  static QByteArray encodeUriComponent(const QString& text);
};
