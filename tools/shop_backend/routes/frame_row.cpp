/*
 * Turns a stored frame into the row clients read, and resolves a client's frame id within one
 * shop's frames.
 */
#include "frame_row.h"

#include "document_store.h"
#include "inventory_collections.h"
#include "item_id.h"
#include "public_row.h"

namespace shop_backend {

nlohmann::ordered_json frameRow(const nlohmann::ordered_json& document)
{
    nlohmann::ordered_json row = publicRow(document);
    // Throws when the document has no "createdAt", so a frame must carry one before it is shown.
    row["date_added"] = document.at("createdAt");
    if (!row.contains("last_updated"))
        row["last_updated"] = document.at("createdAt");
    return row;
}

std::optional<std::string> storedFrameId(DocumentStore& documents, const std::string& shop, const std::string& id)
{
    return storedItemId(documents, {shop, std::string(inventory_collections::frames)}, id);
}

} // namespace shop_backend
