#pragma once

#include <QString>

class WhatsAppService;

// What the WhatsApp card works with: the gateway client, the shop the gateway knows
// (the cloud user's id, else the signed-in shop's id), and the number a test message
// goes to when the gateway reported none for the linked account.
struct WhatsAppCardServices {
  WhatsAppService& whatsapp;
  QString shopId;
  QString fallbackTestRecipient = QStringLiteral("923001234567");
};
