/*
 * Writes a unit cost into the stock lines of a sale's items text. A cost sent with a line is
 * dropped; the line takes the one it had in the earlier sale, or else the item's purchase price
 * now. Taking the earlier cost first means that a later price change leaves the cost of lines
 * already sold as it was.
 */
#include "sale_line_costs.h"

#include "item_id.h"
#include "minor_units.h"
#include "sale_record.h"
#include "stock_category.h"

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kCost = "unit_cost";

bool isStockLine(const Json& line)
{
    if (!line.is_object())
        return false;
    const auto id = line.find("id");
    const auto kind = line.find("inventory_type");
    return id != line.end() && (id->is_string() || id->is_number_integer()) && kind != line.end() && kind->is_string();
}

// The caller must have checked a with isStockLine, since at throws on a missing member. The number
// 5 and the text "5" are different ids here.
bool sameItem(const Json& a, const Json& b)
{
    return isStockLine(b) && a.at("id") == b.at("id") && a.at("inventory_type") == b.at("inventory_type");
}

} // namespace

SaleLineCosts::SaleLineCosts(DocumentStore& documents)
    : documents_(documents)
{
}

SaleLineCosts::Json SaleLineCosts::stamped(
    const std::string& tenantId, Json fields, const std::optional<Json>& before) const
{
    const auto text = fields.find(SaleRecord::kItemsText);
    if (text == fields.end() || !text->is_string())
        return fields;
    Json lines = SaleRecord::items(fields);
    const Json earlier = before ? SaleRecord::items(*before) : Json::array();
    // The text stays as written when no line gains or loses a cost.
    bool changed = false;
    for (Json& line : lines) {
        if (!line.is_object())
            continue;
        // erase stands first so that it still runs for a line once changed is true.
        changed = line.erase(kCost) > 0 || changed;
        if (!isStockLine(line))
            continue;
        std::optional<Json> cost;
        for (const Json& old : earlier) {
            if (sameItem(line, old) && old.contains(kCost)) {
                cost = old.at(kCost);
                break;
            }
        }
        if (!cost)
            cost = costNow(tenantId, line);
        if (cost) {
            line[kCost] = std::move(*cost);
            changed = true;
        }
    }
    if (changed)
        *text = lines.dump();
    return fields;
}

std::optional<Json> SaleLineCosts::costNow(const std::string& tenantId, const Json& line) const
{
    const std::string kind = line.at("inventory_type").get<std::string>();
    const StockCategory& category = StockCategory::ofKind(kind);
    // ofKind returns a reference and so cannot answer with nothing; a kind without a category
    // shows only in the names differing.
    if (category.kind != kind)
        return std::nullopt;
    const Json& id = line.at("id");
    const std::string named = id.is_string() ? id.get<std::string>() : id.dump();
    const DocumentStore::Scope scope {tenantId, std::string(category.collection)};
    const auto stored = storedItemId(documents_, scope, named);
    const auto item = stored ? documents_.find(scope, *stored) : std::nullopt;
    if (!item)
        return std::nullopt;
    const auto price = item->find("purchase_price");
    const auto minor = price == item->end() ? std::nullopt : MinorUnits::of(*price);
    // Without a price above 0 the line gets no cost at all, rather than a cost of 0.
    if (!minor || *minor <= 0)
        return std::nullopt;
    return MinorUnits::toCurrencyUnits(*minor);
}

} // namespace shop_backend
