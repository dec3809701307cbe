#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace shop_backend {

// A frame from a row of the frame template, its cells by column name: the stock and
// prices as numbers where they read as one, everything else as typed, then checked as
// every new frame is (RecordSchemas::frame); a refused row gives the reason.
class FrameImportRow {
public:
    using Json = nlohmann::ordered_json;

    [[nodiscard]] static std::variant<Json, std::string> read(const Json& row);
    [[nodiscard]] static std::string identifier(const Json& row);
};

} // namespace shop_backend
