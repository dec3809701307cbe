#pragma once

#include <nlohmann/json.hpp>

namespace shop_backend {

// What the till's customer picker reads of the orders: whom each is for and how to reach
// them, and nothing of their prescriptions, amounts or notes. Staff who have the till but
// not the order pages get this much.
class CustomerPicks {
public:
    using Json = nlohmann::ordered_json;

    // The picker's members of each register record, in order.
    [[nodiscard]] static Json of(const Json& records);
};

} // namespace shop_backend
