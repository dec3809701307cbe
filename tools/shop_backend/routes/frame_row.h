#pragma once

#include <nlohmann/json.hpp>

namespace shop_backend {

// A stored frame as the frame records read it: its id as text under "id" (the id the
// client gave, else the server's), and its dates as "date_added" and "last_updated".
[[nodiscard]] nlohmann::ordered_json frameRow(const nlohmann::ordered_json& document);

} // namespace shop_backend
