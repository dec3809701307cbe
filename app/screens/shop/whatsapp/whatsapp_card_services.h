#pragma once

#include <QString>

class WhatsAppService;

namespace plugins {
class FirebaseAuth;
}  // namespace plugins

// What the WhatsApp card works with: the gateway client, the shop the gateway knows
// (the cloud user's id, else the signed-in shop's id), and the number a test message
// goes to when the gateway reported none for the linked account.
struct WhatsAppCardServices {
  WhatsAppService& whatsapp;
  QString shopId;
  QString fallbackTestRecipient = QStringLiteral("923001234567");

  // The gateway knows the shop by its cloud account's id; before that account is signed
  // in, by the id the backend gave the signed-in shop.
  static WhatsAppCardServices ofSignedInShop(WhatsAppService& whatsapp, plugins::FirebaseAuth& auth);
};
