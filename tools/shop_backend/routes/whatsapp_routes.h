#pragma once

#include "answer.h"
#include "route_call.h"

#include <string>
#include <string_view>

namespace shop_backend {

class WhatsappGateway;

// The REST face of the WhatsApp gateway. A shop id in a path or body must be the
// caller's own shop.
//   GET  /api/whatsapp/status/<shop>                  {"status", "is_active", "phone_number"}
//   GET  /api/whatsapp/templates/<shop>               {"success", "templates": {name: text}}
//   POST /api/whatsapp/templates/<shop>               {name: text or null, ...}: saves the texts
//   POST /api/whatsapp/qr/<shop>                      {"success", "qr_code": data URI of a PNG}
//   POST /api/whatsapp/pair/<shop>                    {"phone_number"} -> {"success", "pairing_code"}
//   POST /api/whatsapp/disconnect/<shop>              {"success"}
//   POST /api/whatsapp/send-checkup-reminders/<shop>  {"success", "sent_count", "total_eligible"}
//   POST /api/whatsapp/send                           {"shop_id", "phone_number", "message"} -> {"success"}
// and, for tests, with the test control on:
//   POST /__test/whatsapp/phone         {"shop_id", "stage": "paired" or "connected", "phone_number"}
//   POST /__test/whatsapp/checkup-due   {"shop_id", "customers": [{"name", "phone_number"}]}
//   GET  /__test/whatsapp/messages      the messages sent so far, oldest first
class WhatsappRoutes {
public:
    // An operation on the shop named in the path, once it is known to be the caller's.
    using ShopOperation = Answer (WhatsappRoutes::*)(const std::string& shopId, const std::string& body) const;

    explicit WhatsappRoutes(WhatsappGateway& gateway);

    [[nodiscard]] Answer status(const std::string& shopId, const std::string& body) const;
    [[nodiscard]] Answer templates(const std::string& shopId, const std::string& body) const;
    [[nodiscard]] Answer saveTemplates(const std::string& shopId, const std::string& body) const;
    [[nodiscard]] Answer showQr(const std::string& shopId, const std::string& body) const;
    [[nodiscard]] Answer pair(const std::string& shopId, const std::string& body) const;
    [[nodiscard]] Answer disconnect(const std::string& shopId, const std::string& body) const;
    [[nodiscard]] Answer checkupReminders(const std::string& shopId, const std::string& body) const;
    [[nodiscard]] Answer send(const RouteCall& call) const;

    [[nodiscard]] Answer advancePhone(const RouteCall& call) const;
    [[nodiscard]] Answer setCheckupDue(const RouteCall& call) const;
    [[nodiscard]] Answer sentMessages(const RouteCall& call) const;

private:
    WhatsappGateway& gateway_;
};

} // namespace shop_backend
