#pragma once

#include "answer.h"

#include <nlohmann/json.hpp>

#include <variant>

namespace shop_backend {

// A sale as the routes store it and as its readers get it back. The items sold are kept
// in one place, the JSON text "products_json", whether a writer sent that text or the
// list "products"; every read gives them back as the list "products" too.
class SaleRecord {
public:
    using Json = nlohmann::ordered_json;

    // The member that keeps the items sold, as JSON text.
    static constexpr const char* kItemsText = "products_json";

    // The fields of a write as they are stored, or the 422 refusal of items that are
    // neither a list nor the JSON text of one. "products", when given, replaces
    // "products_json".
    [[nodiscard]] static std::variant<Json, Answer> stored(Json fields);
    // A stored sale as its readers get it: as stored ("_id" and "createdAt" included),
    // with "id" (the "_id"), "created_at" (the "createdAt", UTC with "Z") and the items as
    // the list "products" too.
    [[nodiscard]] static Json read(Json sale);
    // The items of a stored sale (or of fields as stored); none when its text holds no list.
    [[nodiscard]] static Json items(const Json& sale);
};

} // namespace shop_backend
