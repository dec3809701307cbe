#pragma once

#include <QString>

class WhatsAppService;

// The order-receipt template as the My Shop screen reads and saves it.
class WhatsappTemplate {
 public:
  // Stores the text and copies it to the signed-in shop's gateway through `whatsapp`;
  // whether it was stored.
  static bool save(WhatsAppService& whatsapp, const QString& text);
  static QString load();
};
