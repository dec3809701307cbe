/*
 * Simulates linking a phone to each shop and records messages instead of delivering them. Showing
 * a QR or pairing code makes a link pending, a phone step or a status poll moves it on, and
 * messages are added to one list shared by all shops, only while the sending shop is connected.
 * Each public method holds the one mutex for its whole body; the private helpers take no lock and
 * rely on their caller holding it.
 */
#include "whatsapp_gateway.h"

namespace shop_backend {

namespace {

const char* statusName(WhatsappGateway::Stage stage)
{
    switch (stage) {
    case WhatsappGateway::Stage::QrShown:
        return "QR_READY";
    case WhatsappGateway::Stage::CodeShown:
        return "PAIRING_CODE_READY";
    case WhatsappGateway::Stage::Paired:
        return "PAIRED";
    case WhatsappGateway::Stage::Connected:
        return "CONNECTED";
    case WhatsappGateway::Stage::Disconnected:
        break;
    }
    // Disconnected breaks out of the switch to here, so a stage without a case of its own also
    // reads as disconnected.
    return "DISCONNECTED";
}

bool isPending(WhatsappGateway::Stage stage)
{
    // Paired does not count: the code has been taken up by then, and only the step to Connected is
    // left.
    return stage == WhatsappGateway::Stage::QrShown || stage == WhatsappGateway::Stage::CodeShown;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search goes on after the inserted text, so a customer named "{customer_name}" is not
    // replaced again without end. `from` must not be empty, because an empty text is found at
    // every position.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

WhatsappGateway::Json WhatsappGateway::status(const std::string& shopId)
{
    const std::lock_guard guard(mutex_);
    // Looked up with find, not [], so that polling an unknown shop adds no entry.
    if (const auto it = shops_.find(shopId); it != shops_.end()) {
        Shop& linking = it->second;
        if (linking.selfLinkingNumber && isPending(linking.stage)) {
            // Only a QR code needs the number filled in here; showPairingCode has already stored
            // its own.
            if (linking.stage == Stage::QrShown)
                linking.phoneNumber = *linking.selfLinkingNumber;
            linking.stage = Stage::Connected;
        }
    }
    // Read after the step above, so the poll that finishes a link already answers "CONNECTED". An
    // unknown shop reads as disconnected.
    const Shop* shop = find(shopId);
    const Stage stage = shop ? shop->stage : Stage::Disconnected;
    Json answer {{"status", statusName(stage)}, {"is_active", stage == Stage::Connected}};
    // `shop` is not null here, since a missing shop gave Disconnected.
    if (stage == Stage::Connected)
        answer["phone_number"] = shop->phoneNumber;
    return answer;
}

WhatsappGateway::Outcome WhatsappGateway::showQr(const std::string& shopId)
{
    const std::lock_guard guard(mutex_);
    Shop& shop = shops_[shopId];
    // A connected shop must disconnect first. Any other stage, Paired included, starts over with a
    // new code.
    if (shop.stage == Stage::Connected)
        return Outcome::AlreadyConnected;
    shop.stage = Stage::QrShown;
    // Drops the number of an earlier pairing code, which need not be the phone that scans this QR
    // code.
    shop.phoneNumber.clear();
    return Outcome::Done;
}

WhatsappGateway::Outcome WhatsappGateway::showPairingCode(const std::string& shopId, const std::string& phoneNumber)
{
    const std::lock_guard guard(mutex_);
    Shop& shop = shops_[shopId];
    if (shop.stage == Stage::Connected)
        return Outcome::AlreadyConnected;
    shop.stage = Stage::CodeShown;
    // Known before the phone acts, so advancePhone may later be given an empty number.
    shop.phoneNumber = phoneNumber;
    return Outcome::Done;
}

void WhatsappGateway::disconnect(const std::string& shopId)
{
    const std::lock_guard guard(mutex_);
    Shop& shop = shops_[shopId];
    // Only the link ends: templates, customers due and the self-linking number stay, so a
    // self-linking shop links again after its next code.
    shop.stage = Stage::Disconnected;
    shop.phoneNumber.clear();
}

WhatsappGateway::Outcome WhatsappGateway::advancePhone(const std::string& shopId, Stage to,
    const std::string& phoneNumber)
{
    const std::lock_guard guard(mutex_);
    Shop& shop = shops_[shopId];
    // A pending link may go to Paired or straight to Connected, but a paired one only to
    // Connected: pairing twice gives NothingPending the second time.
    const bool mayAdvance = isPending(shop.stage) || (to == Stage::Connected && shop.stage == Stage::Paired);
    if (!mayAdvance)
        return Outcome::NothingPending;
    // An empty number keeps the one stored by the pairing code or an earlier step.
    if (!phoneNumber.empty())
        shop.phoneNumber = phoneNumber;
    shop.stage = to;
    return Outcome::Done;
}

WhatsappGateway::Outcome WhatsappGateway::send(const Message& message)
{
    const std::lock_guard guard(mutex_);
    const Shop* shop = find(message.shopId);
    if (!shop || shop->stage != Stage::Connected)
        return Outcome::NotConnected;
    sent_.push_back(message);
    return Outcome::Done;
}

std::vector<WhatsappGateway::Message> WhatsappGateway::sentMessages() const
{
    const std::lock_guard guard(mutex_);
    // Copied under the lock, so the caller can read the list while other threads send.
    return sent_;
}

WhatsappGateway::Json WhatsappGateway::templates(const std::string& shopId) const
{
    const std::lock_guard guard(mutex_);
    const Shop* shop = find(shopId);
    return shop ? shop->templates : Json::object();
}

void WhatsappGateway::saveTemplate(const std::string& shopId, const std::string& name, const std::string& text)
{
    const std::lock_guard guard(mutex_);
    shops_[shopId].templates[name] = text;
}

void WhatsappGateway::linkByItself(const std::string& shopId, const std::string& qrPhoneNumber)
{
    const std::lock_guard guard(mutex_);
    // Changes no stage; status() acts on it at the next poll, so this may come before or after the
    // code is shown.
    shops_[shopId].selfLinkingNumber = qrPhoneNumber;
}

void WhatsappGateway::setCheckupDue(const std::string& shopId, std::vector<Customer> customers)
{
    const std::lock_guard guard(mutex_);
    shops_[shopId].checkupDue = std::move(customers);
}

WhatsappGateway::Reminders WhatsappGateway::sendCheckupReminders(const std::string& shopId)
{
    const std::lock_guard guard(mutex_);
    const Shop* shop = find(shopId);
    // Customers due are counted even when nothing is sent: three due on an unconnected shop give
    // sent 0, eligible 3.
    if (!shop || shop->stage != Stage::Connected)
        return {Outcome::NotConnected, 0, shop ? static_cast<int>(shop->checkupDue.size()) : 0};
    // Appends directly because send() would lock the mutex this thread already holds. The due list
    // is left as it is, so another call sends to the same customers again.
    for (const Customer& customer : shop->checkupDue)
        sent_.push_back({shopId, customer.phoneNumber, checkupText(*shop, customer.name)});
    const int count = static_cast<int>(shop->checkupDue.size());
    return {Outcome::Done, count, count};
}

void WhatsappGateway::clear()
{
    const std::lock_guard guard(mutex_);
    // Self-linking numbers go too, so linkByItself must be called again afterwards.
    shops_.clear();
    sent_.clear();
}

// The pointer is good only while the caller holds the lock, as clear() destroys the shops.
const WhatsappGateway::Shop* WhatsappGateway::find(const std::string& shopId) const
{
    const auto it = shops_.find(shopId);
    return it == shops_.end() ? nullptr : &it->second;
}

std::string WhatsappGateway::checkupText(const Shop& shop, const std::string& customerName)
{
    const auto saved = shop.templates.find("checkup");
    // A template saved under "checkup" replaces the default text; saveTemplate stores only
    // strings, so the conversion holds.
    std::string text = saved != shop.templates.end()
        ? saved->get<std::string>()
        : std::string("Dear {customer_name}, it is time for your eye check-up. Visit us soon!");
    replaceAll(text, "{customer_name}", customerName);
    return text;
}

} // namespace shop_backend
