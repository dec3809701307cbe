#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

// A stand-in for the WhatsApp gateway: each shop's simulated link with a phone, its
// message templates, and the messages it "sent". Kept in memory; request threads share it.
//
// A shop starts unlinked. Asking for a QR code or a pairing code makes the link pending;
// the simulated phone (driven by tests) then pairs and connects. Only a connected shop
// sends messages.
class WhatsappGateway {
public:
    using Json = nlohmann::ordered_json;

    enum class Stage { Disconnected, QrShown, CodeShown, Paired, Connected };
    enum class Outcome { Done, NotConnected, AlreadyConnected, NothingPending };

    struct Message {
        std::string shopId;
        std::string phoneNumber;
        std::string text;
    };
    struct Customer {
        std::string name;
        std::string phoneNumber;
    };
    struct Reminders {
        Outcome outcome = Outcome::Done;
        int sent = 0;
        int eligible = 0;
    };

    // {"status", "is_active"} and, once connected, "phone_number". A shop whose phone
    // links by itself finishes a pending link here, as a phone would while the user looks.
    [[nodiscard]] Json status(const std::string& shopId);
    [[nodiscard]] Outcome showQr(const std::string& shopId);
    [[nodiscard]] Outcome showPairingCode(const std::string& shopId, const std::string& phoneNumber);
    void disconnect(const std::string& shopId);
    // What the phone does: pair (to Paired) or finish linking (to Connected). A QR code
    // tells the gateway nothing about the phone, so `phoneNumber` names it.
    [[nodiscard]] Outcome advancePhone(const std::string& shopId, Stage to, const std::string& phoneNumber);

    [[nodiscard]] Outcome send(const Message& message);
    [[nodiscard]] std::vector<Message> sentMessages() const;

    // Only the templates the shop saved.
    [[nodiscard]] Json templates(const std::string& shopId) const;
    void saveTemplate(const std::string& shopId, const std::string& name, const std::string& text);

    // For the demo shop, which has no test to drive its phone: a QR code or pairing code
    // shown is taken up at once, by `qrPhoneNumber` for a QR code (a pairing code names
    // its own number).
    void linkByItself(const std::string& shopId, const std::string& qrPhoneNumber);

    void setCheckupDue(const std::string& shopId, std::vector<Customer> customers);
    // Sends the check-up template to every customer due, when connected.
    [[nodiscard]] Reminders sendCheckupReminders(const std::string& shopId);

    void clear();

private:
    struct Shop {
        Stage stage = Stage::Disconnected;
        std::string phoneNumber;
        Json templates = Json::object();
        std::vector<Customer> checkupDue;
        std::optional<std::string> selfLinkingNumber;
    };

    [[nodiscard]] const Shop* find(const std::string& shopId) const;
    [[nodiscard]] static std::string checkupText(const Shop& shop, const std::string& customerName);

    mutable std::mutex mutex_;
    std::map<std::string, Shop> shops_;
    std::vector<Message> sent_;
};

} // namespace shop_backend
