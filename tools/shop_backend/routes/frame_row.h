#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace shop_backend {

class DocumentStore;

// A stored frame as the frame records read it: its id as text under "id" (the id the
// client gave, else the server's), and its dates as "date_added" and "last_updated".
[[nodiscard]] nlohmann::ordered_json frameRow(const nlohmann::ordered_json& document);

// The store's id of the shop's frame that `id` names: the id its client gave it, or the
// server's for a frame written without one. Nothing when the shop has no such frame.
[[nodiscard]] std::optional<std::string> storedFrameId(DocumentStore& documents, const std::string& shop,
    const std::string& id);

} // namespace shop_backend
