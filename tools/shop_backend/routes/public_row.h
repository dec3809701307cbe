#pragma once

#include <nlohmann/json.hpp>

namespace shop_backend {

// A stored document as the client's records read it: its id, as text, under "id" first,
// then every stored member ("_id" included, for readers of the plain document routes).
[[nodiscard]] nlohmann::ordered_json publicRow(const nlohmann::ordered_json& document);

} // namespace shop_backend
