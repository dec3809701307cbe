#include "frame_row.h"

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

} // namespace shop_backend
