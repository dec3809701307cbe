#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace shop_backend {

// A product from a row of the product template, stored with every member of the product
// record: texts as typed, the lower-case copies of name, brand and supplier, prices and
// quantity as numbers (blank is 0), the category as one of the five when it names one in
// any case ("accessories"), else as typed, "Accessories" when blank, and the times of
// the import as "yyyy-MM-dd HH:mm:ss". A row needs a name; a price or quantity that does
// not read as a number from 0 (a whole one for the quantity) refuses it.
class ProductImportRow {
public:
    using Json = nlohmann::ordered_json;

    // `id` is the product's id; `now` the time of the import.
    [[nodiscard]] static std::variant<Json, std::string> read(const Json& row, const std::string& id,
        const std::string& now);
    [[nodiscard]] static std::string identifier(const Json& row);
};

} // namespace shop_backend
