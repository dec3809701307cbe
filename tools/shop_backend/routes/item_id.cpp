/*
 * Resolves an id against the clients' own ids first and the store's ids second.
 */
#include "item_id.h"

namespace shop_backend {

std::optional<std::string> storedItemId(DocumentStore& documents, const DocumentStore::Scope& scope,
    const std::string& id)
{
    const DocumentStore::Page named
        = documents.select(scope, {.where = "json_extract(body, '$.id') = ?3", .values = {id}, .limit = 1});
    if (!named.documents.empty())
        return named.documents.at(0).at("_id").get<std::string>();
    const auto own = documents.find(scope, id);
    // An item with its own "id" is not found by its store id.
    if (own && !own->contains("id"))
        return id;
    return std::nullopt;
}

} // namespace shop_backend
