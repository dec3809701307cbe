/*
 * Puts "_id" first as "id"; a stored "id" member then overwrites it in place.
 */
#include "public_row.h"

namespace shop_backend {

nlohmann::ordered_json publicRow(const nlohmann::ordered_json& document)
{
    nlohmann::ordered_json row {{"id", document.at("_id")}};
    for (const auto& [name, value] : document.items())
        row[name] = value;
    return row;
}

} // namespace shop_backend
