#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shop_backend {

// The demo shop that --seed-demo loads, so the application has something to show; each
// area loads its part of it.
class DemoSeed {
public:
    using Json = nlohmann::ordered_json;
    struct Collection {
        std::string_view path;
        // Made only when the collection is missing: a test reset finds them all there.
        std::function<std::vector<Json>()> documents;
        std::optional<std::string> createdAt; // UTC, as the store writes it; none: now
    };

    static const std::string_view tenantId;
    static const std::string_view shopName;
    static const std::string_view ownerId;
    static const std::string_view staffId;
    static const std::string_view ownerEmail;
    static const std::string_view ownerPassword;
    static const std::string_view staffEmail;
    static const std::string_view staffPassword;
    // The owner approves at the till with this PIN.
    static const std::string_view ownerPin;

    // The backend's own calendar day, some days from today ("yyyy-MM-dd"): the demo's
    // records are dated as a till on this machine dates its own.
    [[nodiscard]] static std::string localDay(int daysFromToday = 0);
    // The owner's user record, with the shop's identity, currency and tax settings.
    [[nodiscard]] static Json ownerRecord();
    // The staff member's user record: "parentId" binds a staff sign-in to the owner's shop.
    [[nodiscard]] static Json staffRecord();
    // The staff member's till policy: cash out up to 500 without approval, discounts up to 15 %.
    [[nodiscard]] static Json staffTillPolicy();
    // Stock (see DemoStock) and suppliers; the repair jobs are DemoRegister's.
    [[nodiscard]] static std::vector<Collection> collections();
    // A dozen prescription orders, each with its customer's eye data as the order form stores it.
    [[nodiscard]] static std::vector<Json> orders();
    // The serial of the newest demo order, written as the shop's counter hands serials out
    // (the number alone); the shop's next order gets the one after it.
    [[nodiscard]] static std::int64_t lastDemoSerial();
};

} // namespace shop_backend
