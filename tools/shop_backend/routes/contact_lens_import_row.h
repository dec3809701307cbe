#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace shop_backend {

// A contact lens from a row of the contact-lens template, stored as the contact-lens
// routes keep one: texts as typed; SPH and CYL as the form writes them ("-2.25",
// "+0.75"), ADD with two decimals and no sign; quantity, counts and prices as numbers;
// coatings a list from "UV, Tinted"; the expiry a calendar day. A row needs a
// brand, a lens type, a readable SPH and a whole quantity from 0; any other number that
// does not read as one refuses the row too.
class ContactLensImportRow {
public:
    using Json = nlohmann::ordered_json;

    [[nodiscard]] static std::variant<Json, std::string> read(const Json& row);
    [[nodiscard]] static std::string identifier(const Json& row);
};

} // namespace shop_backend
