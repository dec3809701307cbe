#include "frame_row.h"

#include "document_store.h"
#include "public_row.h"

namespace shop_backend {

nlohmann::ordered_json frameRow(const nlohmann::ordered_json& document)
{
    nlohmann::ordered_json row = publicRow(document);
    row["date_added"] = document.at("createdAt");
    if (!row.contains("last_updated"))
        row["last_updated"] = document.at("createdAt");
    return row;
}

std::optional<std::string> storedFrameId(DocumentStore& documents, const std::string& shop, const std::string& id)
{
    for (const nlohmann::ordered_json& document : documents.list({shop, "/api/inventory/frames"})) {
        const auto own = document.find("id");
        const bool named = own != document.end() ? own->is_string() && own->get_ref<const std::string&>() == id
                                                 : document.at("_id").get_ref<const std::string&>() == id;
        if (named)
            return document.at("_id").get<std::string>();
    }
    return std::nullopt;
}

} // namespace shop_backend
