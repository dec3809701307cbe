/*
 * Turns HTTP calls into calls on one WhatsappGateway, which holds the link, the templates and the
 * sent messages, and turns its outcomes back into JSON answers. The registration function has the
 * registry keep the gateway and the handlers over it, then binds each path to a handler.
 * Operations with the shop in the path share one wrapper that checks the caller's shop first,
 * while sending finds its shop in the body and checks it there. Handlers validate the whole body
 * before they touch the gateway, so a refused request changes nothing. A code must be shown before
 * a phone can be advanced.
 */
#include "whatsapp_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "demo_seed.h"
#include "request_body.h"
#include "whatsapp_gateway.h"

#include <array>
#include <random>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// The members that saving looks at; a member with another name is ignored without an error.
constexpr std::array<std::string_view, 5> templateNames {"receipt", "ready", "completion", "repair", "checkup"};
// A small black-and-white PNG standing in for the QR code a phone would scan.
constexpr std::string_view qrImage = "data:image/png;base64,"
                                     "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAAAAADhZOFXAAAAF0lEQVR42mP4"
                                     "/5+BAYQZ4AwkJpRBhBoAfAQf4U8gu58AAAAASUVORK5CYII=";

// The fields are merged in after "success", so they must be an object: update() throws on an
// array. Without fields the body is just {"success": true}.
Answer succeeded(Json fields = Json::object())
{
    Json body {{"success", true}};
    body.update(fields);
    return {200, std::move(body)};
}

// The real gateway answers a refused sending with 200 and a reason.
Answer notConnected()
{
    return {200, {{"success", false}, {"message", "WhatsApp is not connected"}}};
}

// Unlike a refused sending, this is a real error status: the callers reach it when a QR or pairing
// code is asked for while a link exists, and the way on is to disconnect.
Answer alreadyConnected()
{
    return Answer::failure(409, "ALREADY_CONNECTED", "WhatsApp is already connected; disconnect it first");
}

// The member as non-empty text, or nothing.
std::optional<std::string> textMember(const Json& object, const char* name)
{
    // Missing, of another type and empty all count as nothing, so callers need one test for the
    // three. find() on JSON that is not an object gives end().
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty())
        return std::nullopt;
    return found->get<std::string>();
}

// Eight characters in two groups, as a phone shows them; no 0/O or 1/I to confuse.
std::string newPairingCode()
{
    constexpr std::string_view alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // A generator is not safe to share between threads, so each thread has its own, seeded once on
    // its first code.
    thread_local std::mt19937 random {std::random_device {}()};
    // Both bounds are inclusive, hence the minus one: the 32 characters have the indexes 0 to 31.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string code;
    for (int i = 0; i < 8; ++i) {
        // The dash goes in before the fifth character, which gives nine characters in all, as in
        // "ABCD-EFGH".
        if (i == 4)
            code += '-';
        code += alphabet[pick(random)];
    }
    return code;
}

// The demo shop's phone links as soon as a code is shown, and two customers are due for
// a check-up, so that a newcomer can walk the whole WhatsApp card.
void loadDemoGateway(WhatsappGateway& gateway)
{
    const std::string shop(DemoSeed::tenantId);
    gateway.linkByItself(shop, "923001234567");
    gateway.setCheckupDue(shop, {{"Ayesha Khan", "923211234567"}, {"Bilal Ahmed", "923331234567"}});
}

} // namespace

void addWhatsappArea(AreaRegistry& registry, const SharedStores& /*stores*/)
{
    // The handlers registered below hold references to these two objects and run long after this
    // function returns, so both belong to the registry and not to this scope. The gateway comes
    // first because the routes are built on it.
    auto& gateway = registry.keep<WhatsappGateway>();
    const auto& routes = registry.keep<WhatsappRoutes>(gateway);
    // Captures by reference because it is only used during this call; the handler it registers
    // outlives it and so copies the member pointer.
    const auto onShop = [&](const char* method, const char* operation, Access access,
                            WhatsappRoutes::ShopOperation run) {
        registry.route(method, std::string("/api/whatsapp/") + operation + "/:shop", access,
            [&routes, run](const RouteCall& call) {
                // The shop check comes before the operation runs, so the operations themselves
                // take the shop id as given. One bound without this wrapper has to do the check
                // itself.
                const std::string& shopId = call.parameter("shop");
                if (auto refusal = refuseOtherShop(call, shopId))
                    return std::move(*refusal);
                return (routes.*run)(shopId, call.body);
            });
    };
    // Every role sends and reads the link's state; the shop's settings link it and
    // write its texts.
    const Access everyone = Access::signedIn();
    const Access managers = Access::managers();
    onShop("GET", "status", everyone, &WhatsappRoutes::status);
    onShop("GET", "templates", everyone, &WhatsappRoutes::templates);
    onShop("POST", "templates", managers, &WhatsappRoutes::saveTemplates);
    onShop("POST", "qr", managers, &WhatsappRoutes::showQr);
    onShop("POST", "pair", managers, &WhatsappRoutes::pair);
    onShop("POST", "disconnect", managers, &WhatsappRoutes::disconnect);
    onShop("POST", "send-checkup-reminders", managers, &WhatsappRoutes::checkupReminders);
    // Has no shop in its path, so it goes round onShop and gets the whole call: the shop is known
    // only once the body is read.
    registry.route("POST", "/api/whatsapp/send", everyone,
        [&routes](const RouteCall& call) { return routes.send(call); });
    registry.testRoute("POST", "/__test/whatsapp/phone",
        [&routes](const RouteCall& call) { return routes.advancePhone(call); });
    registry.testRoute("POST", "/__test/whatsapp/checkup-due",
        [&routes](const RouteCall& call) { return routes.setCheckupDue(call); });
    registry.testRoute("GET", "/__test/whatsapp/messages",
        [&routes](const RouteCall& call) { return routes.sentMessages(call); });
    registry.onReset([&gateway] { gateway.clear(); });
    registry.onDemoData([&gateway] { loadDemoGateway(gateway); });
}

WhatsappRoutes::WhatsappRoutes(WhatsappGateway& gateway)
    : gateway_(gateway)
{
}

Answer WhatsappRoutes::status(const std::string& shopId, const std::string& /*body*/) const
{
    // The gateway's JSON is the whole body here, without the "success" member that the other shop
    // operations add.
    return {200, gateway_.status(shopId)};
}

Answer WhatsappRoutes::templates(const std::string& shopId, const std::string& /*body*/) const
{
    return succeeded({{"templates", gateway_.templates(shopId)}});
}

Answer WhatsappRoutes::showQr(const std::string& shopId, const std::string& /*body*/) const
{
    if (gateway_.showQr(shopId) == WhatsappGateway::Outcome::AlreadyConnected)
        return alreadyConnected();
    // The picture is the same for each shop and each call; what matters for the link is the
    // gateway call above.
    return succeeded({{"qr_code", qrImage}});
}

Answer WhatsappRoutes::disconnect(const std::string& shopId, const std::string& /*body*/) const
{
    gateway_.disconnect(shopId);
    return succeeded();
}

Answer WhatsappRoutes::send(const RouteCall& call) const
{
    const auto fields = objectBody(call.body);
    if (!fields)
        return Answer::badRequest("The body must be a JSON object");
    const auto shopId = textMember(*fields, "shop_id");
    const auto phoneNumber = textMember(*fields, "phone_number");
    const auto message = textMember(*fields, "message");
    if (!shopId || !phoneNumber || !message)
        return Answer::badRequest("\"shop_id\", \"phone_number\" and \"message\" must be non-empty text");
    // Can only come after the body is parsed, and must come before the gateway call, or a caller
    // could send in another shop's name.
    if (auto refusal = refuseOtherShop(call, *shopId))
        return std::move(*refusal);
    if (gateway_.send({*shopId, *phoneNumber, *message}) == WhatsappGateway::Outcome::NotConnected)
        return notConnected();
    return succeeded();
}

Answer WhatsappRoutes::saveTemplates(const std::string& shopId, const std::string& body) const
{
    const auto fields = objectBody(body);
    if (!fields)
        return Answer::badRequest("The body must be a JSON object");
    // A first pass only checks, so that a bad template late in the list leaves the earlier ones
    // unsaved: {"receipt": "Hi", "repair": 5} is answered with 400 and "receipt" keeps its old
    // text.
    for (const std::string_view name : templateNames) {
        const auto found = fields->find(std::string(name));
        if (found != fields->end() && !found->is_string() && !found->is_null())
            return Answer::badRequest("A template must be text, or null to leave it as it is");
    }
    // Null leaves a template as it is: the application sends one template at a time.
    for (const std::string_view name : templateNames) {
        // An empty text is still text and is saved as such; only null or a missing member skips
        // the template.
        if (const auto text = fields->find(std::string(name)); text != fields->end() && text->is_string())
            gateway_.saveTemplate(shopId, std::string(name), text->get<std::string>());
    }
    // Read back from the gateway, so the answer also holds the templates that this request left
    // alone.
    return succeeded({{"templates", gateway_.templates(shopId)}});
}

Answer WhatsappRoutes::pair(const std::string& shopId, const std::string& body) const
{
    const auto fields = objectBody(body);
    // A body that is no object ends in the same 400 as a missing number.
    const auto phoneNumber = fields ? textMember(*fields, "phone_number") : std::nullopt;
    if (!phoneNumber)
        return Answer::badRequest("\"phone_number\" must be non-empty text");
    if (gateway_.showPairingCode(shopId, *phoneNumber) == WhatsappGateway::Outcome::AlreadyConnected)
        return alreadyConnected();
    // Made only once the gateway has agreed. The code is not handed to the gateway, so the link
    // does not depend on its value.
    return succeeded({{"pairing_code", newPairingCode()}});
}

Answer WhatsappRoutes::checkupReminders(const std::string& shopId, const std::string& /*body*/) const
{
    const WhatsappGateway::Reminders reminders = gateway_.sendCheckupReminders(shopId);
    if (reminders.outcome == WhatsappGateway::Outcome::NotConnected)
        return notConnected();
    return succeeded({{"sent_count", reminders.sent}, {"total_eligible", reminders.eligible}});
}

Answer WhatsappRoutes::advancePhone(const RouteCall& call) const
{
    const auto fields = objectBody(call.body);
    const auto shopId = fields ? textMember(*fields, "shop_id") : std::nullopt;
    const auto stage = fields ? textMember(*fields, "stage") : std::nullopt;
    // An absent stage differs from both texts and is refused here too, which makes reading *stage
    // below valid. A shop id implies that the body was an object, so *fields is valid as well.
    if (!shopId || (stage != "paired" && stage != "connected"))
        return Answer::badRequest("\"shop_id\" and a \"stage\" of paired or connected are needed");
    const auto to = *stage == "paired" ? WhatsappGateway::Stage::Paired : WhatsappGateway::Stage::Connected;
    // Optional: without it the gateway gets an empty text.
    const auto phoneNumber = textMember(*fields, "phone_number");
    if (gateway_.advancePhone(*shopId, to, phoneNumber.value_or(std::string())) != WhatsappGateway::Outcome::Done)
        return Answer::failure(409, "NOTHING_PENDING", "No QR or pairing code is waiting for a phone");
    return {200, gateway_.status(*shopId)};
}

Answer WhatsappRoutes::setCheckupDue(const RouteCall& call) const
{
    const auto fields = objectBody(call.body);
    const auto shopId = fields ? textMember(*fields, "shop_id") : std::nullopt;
    // The order matters: the shop id proves there is an object, and contains() guards at(), which
    // throws on a missing member.
    if (!shopId || !fields->contains("customers") || !fields->at("customers").is_array())
        return Answer::badRequest("\"shop_id\" and a \"customers\" list are needed");
    // Collected in full before the gateway sees it, so one bad customer refuses the whole list. An
    // empty list is accepted and passed on.
    std::vector<WhatsappGateway::Customer> customers;
    for (const Json& customer : fields->at("customers")) {
        const auto name = customer.is_object() ? textMember(customer, "name") : std::nullopt;
        const auto phoneNumber = customer.is_object() ? textMember(customer, "phone_number") : std::nullopt;
        if (!name || !phoneNumber)
            return Answer::badRequest("Each customer needs a \"name\" and a \"phone_number\"");
        customers.push_back({*name, *phoneNumber});
    }
    gateway_.setCheckupDue(*shopId, std::move(customers));
    return succeeded();
}

Answer WhatsappRoutes::sentMessages(const RouteCall& /*call*/) const
{
    Json messages = Json::array();
    // Messages are not filtered by shop, so each entry names its own.
    for (const WhatsappGateway::Message& message : gateway_.sentMessages())
        messages.push_back(
            {{"shop_id", message.shopId}, {"phone_number", message.phoneNumber}, {"message", message.text}});
    // The data is an array, which succeeded() could not merge into its object.
    return Answer::success(200, std::move(messages));
}

} // namespace shop_backend
