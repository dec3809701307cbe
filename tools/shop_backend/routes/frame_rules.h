#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace shop_backend {

// What a frame must hold to be stored: a brand and a model number that are not blank,
// prices above 0 and a stock that is a whole number from 0. A new frame is checked
// whole; a change only in the members it gives.
class FrameRules {
public:
    using Json = nlohmann::ordered_json;

    // Why the frame is refused, or nothing.
    [[nodiscard]] static std::optional<std::string> refusal(const Json& frame, bool whole);
    // A whole number from 0, as the stock of a frame is written.
    [[nodiscard]] static bool isStock(const Json& value);
};

} // namespace shop_backend
