#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

// What the demo shop's register shows beyond the bare orders: the customers' gender,
// birthdays, delivery and outsourcing, who booked each order, every spelling of a status
// the register meets, and repair jobs, some of them due today.
class DemoRegister {
public:
    using Json = nlohmann::ordered_json;

    // The demo orders with these details added, in the same order.
    [[nodiscard]] static std::vector<Json> orders(std::vector<Json> orders);
    [[nodiscard]] static std::vector<Json> repairs();
    // A record's "date" ("yyyy-MM-dd HH:mm:ss", local time) as the UTC creation time the
    // store keeps, so that the register shows the demo records as made on their dates.
    [[nodiscard]] static std::optional<std::string> createdAt(const Json& record);
};

} // namespace shop_backend
