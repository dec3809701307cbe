/*
 * Converts a sale's items between the list that callers handle and the single JSON text that is
 * kept. `stored` folds either form into that text before a write, while `read` and `items` unfold
 * it afterwards. All three parse through `itemsIn`, so a string that passes its check in `stored`
 * also opens as a list later.
 */
#include "sale_record.h"

#include "plugins/json_depth.h"
#include "record_schema.h"

#include <optional>
#include <string>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kItems = "products";

// The items of the JSON text, when it is the text of a list.
std::optional<Json> itemsIn(const std::string& text)
{
    Json items = plugins::parseOutsideJson(text);
    return items.is_array() ? std::optional(std::move(items)) : std::nullopt;
}

} // namespace

std::variant<Json, Answer> SaleRecord::stored(Json fields)
{
    if (const auto items = fields.find(kItems); items != fields.end()) {
        if (!items->is_array() && !items->is_null())
            return RecordSchema::refused("\"products\" must be a list");
        // Taken out before the erase, which destroys the element and invalidates the iterator to
        // it.
        const Json given = std::move(*items);
        fields.erase(kItems);
        if (given.is_array())
            fields[SaleRecord::kItemsText] = given.dump();
        return fields;
    }
    const auto text = fields.find(SaleRecord::kItemsText);
    if (text == fields.end() || text->is_null())
        return fields;
    if (text->is_array()) {
        *text = text->dump();
        return fields;
    }
    if (!text->is_string() || !itemsIn(text->get<std::string>()))
        return RecordSchema::refused("\"products_json\" must be a list or the JSON text of one");
    return fields;
}

Json SaleRecord::read(Json sale)
{
    sale["id"] = sale.at("_id");
    sale["created_at"] = sale.value("createdAt", Json());
    const auto text = sale.find(SaleRecord::kItemsText);
    if (text == sale.end() || !text->is_string())
        return sale;
    // A text that holds no list adds no "products" here and does not fail the read; `items` gives
    // an empty list for the same text.
    if (auto items = itemsIn(text->get<std::string>()))
        sale[kItems] = std::move(*items);
    return sale;
}

Json SaleRecord::items(const Json& sale)
{
    const auto text = sale.find(SaleRecord::kItemsText);
    if (text == sale.end() || !text->is_string())
        return Json::array();
    return itemsIn(text->get<std::string>()).value_or(Json::array());
}

} // namespace shop_backend
