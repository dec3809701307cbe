#pragma once

#include <QString>
#include <QUrl>

// Where the WhatsApp gateway is reached: keys::whatsappBackendUrl when it is
// safe to send the session's token there, else the backend. Read afresh for every
// request, so a changed setting applies to the next one.
class WhatsappGatewayUrl {
 public:
  static QUrl base();
  // `path` (already percent-encoded) on the gateway's base URL.
  static QUrl of(const QString& path);
  // https anywhere; plain http only on this machine, for development.
  static bool isSafe(const QUrl& url);
};
