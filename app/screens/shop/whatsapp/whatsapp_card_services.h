#pragma once

#include <QString>

class WhatsAppService;

namespace plugins {
class FirebaseAuth;
}  // namespace plugins

// What the WhatsApp card works with: the gateway client and the shop the gateway knows
// (the cloud user's id, else the signed-in shop's id).
struct WhatsAppCardServices {
  WhatsAppService& whatsapp;
  QString shopId;

  // The gateway knows the shop by its cloud account's id; before that account is signed
  // in, by the id the backend gave the signed-in shop.
  static WhatsAppCardServices ofSignedInShop(WhatsAppService& whatsapp, plugins::FirebaseAuth& auth);
};
