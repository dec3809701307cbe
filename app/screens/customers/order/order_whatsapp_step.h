#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "services/whatsapp/whatsapp_message.h"

class WhatsAppService;

// The order receipt by WhatsApp after a save, a new order or an edit: sent by the
// shop's linked gateway when automatic receipts are on, else offered to the user as a
// chat to open.
class OrderWhatsappStep {
 public:
  struct Receipt {
    // International digits; empty when the number has none.
    QString number;
    QString text;
  };

  enum class Outcome {
    SentAutomatically,
    SendingFailed,  // the gateway was asked and did not send: offer the chat
    NotSent,        // automatic receipts off, gateway not linked or no number: offer the chat
  };

  // The receipt text from the shop's template and the number in international form.
  static Receipt compose(const QString& whatsappNumber, const WhatsappMessage::Values& values);
  // Asks the switch and the gateway's status (always both) and sends when both allow.
  static QCoro::Task<Outcome> send(WhatsAppService& whatsapp, QString shopId, Receipt receipt);

  static QString sentText(const QString& number);
  static QString failedText();
  static QString questionText(const QString& number);
};
