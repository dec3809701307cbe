/*
 * Finds a document by going through its scope in order and returns the server's id of the first
 * match.
 */
#include "stored_id.h"

namespace shop_backend {

std::optional<std::string> storedIdIn(DocumentStore& documents, const DocumentStore::Scope& scope,
    const std::string& id)
{
    for (const nlohmann::ordered_json& document : documents.list(scope)) {
        const auto own = document.find("id");
        // The server's id is compared only if the document has no "id" at all; an "id" that isn't
        // text matches nothing.
        const bool named = own != document.end() ? own->is_string() && own->get_ref<const std::string&>() == id
                                                 : document.at("_id").get_ref<const std::string&>() == id;
        if (named)
            return document.at("_id").get<std::string>();
    }
    return std::nullopt;
}

} // namespace shop_backend
