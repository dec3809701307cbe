#include "services/whatsapp/whatsapp_template.h"

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/whatsapp/whatsapp_service.h"
#include "services/whatsapp/whatsapp_template_store.h"

bool WhatsappTemplate::save(WhatsAppService& whatsapp, const QString& text) {
  // The signed-in shop's id, so that the gateway's copy stays in step with this one and a
  // later fetch of the gateway's templates does not bring the old text back.
  const QString shopId = SettingsStore::instance().get(keys::shopId).value_or(QString());
  return whatsapp.saveTemplate(WhatsappTemplateStore::Kind::OrderReceipt, shopId, text);
}

QString WhatsappTemplate::load() { return WhatsappTemplateStore::load(WhatsappTemplateStore::Kind::OrderReceipt); }
