#pragma once

#include <QString>

// The order-receipt template as the My Shop screen reads and saves it.
class WhatsappTemplate {
 public:
  // Stores the text and copies it to the signed-in shop's gateway; whether it was stored.
  static bool save(const QString& text);
  static QString load();
};
