/*
 * Picks the shop id that the card's gateway calls carry, which is empty when there is neither a
 * cloud user nor a stored shop id.
 */
#include "screens/shop/whatsapp/whatsapp_card_services.h"

#include "firebase_auth/firebase_auth.h"
#include "services/session/session_keys.h"

WhatsAppCardServices WhatsAppCardServices::ofSignedInShop(WhatsAppService& whatsapp, plugins::FirebaseAuth& auth) {
  if (const std::optional<plugins::FirebaseUser> user = auth.currentUser()) {
    return {whatsapp, user->uid};
  }
  return {whatsapp, SessionKeys::shopId().value_or(QString())};
}
