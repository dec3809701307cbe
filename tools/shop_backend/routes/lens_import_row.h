#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace shop_backend {

// A lens line from a row of the lens template, its cells by column name as typed: the
// powers written as the lens form writes them ("-2.25", "+1.00"), the quantity a whole
// number from 0, the price and addition numbers, the coatings a list from "coating"
// ("ARC, Blue Cut"). A row without a type, with no readable sphere, or with a quantity or
// price that does not read so is refused with the reason.
class LensImportRow {
public:
    using Json = nlohmann::ordered_json;

    [[nodiscard]] static std::variant<Json, std::string> read(const Json& cells);
    // The words that name the row in the import's report.
    [[nodiscard]] static std::string identifier(const Json& cells);
};

} // namespace shop_backend
