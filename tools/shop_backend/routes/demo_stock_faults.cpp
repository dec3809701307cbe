#include "demo_stock_faults.h"

#include "demo_seed.h"
#include "inventory_collections.h"

#include <string_view>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

struct Fault {
    std::string_view collection;
    const char* member; // the member that finds the item
    const char* value;
    const char* changed; // the member changed
    Json to; // null removes it
};

// The item as `fault` leaves it.
Json faulted(const Json& stored, const Fault& fault)
{
    Json next = stored;
    if (fault.to.is_null())
        next.erase(fault.changed);
    else
        next[fault.changed] = fault.to;
    return next;
}

} // namespace

DemoStockFaults::DemoStockFaults(DocumentStore& documents)
    : documents_(documents)
{
}

void DemoStockFaults::load() const
{
    const std::vector<Fault> faults {
        {inventory_collections::frames, "barcode", "4100029", "stock_quantity", -2},
        {inventory_collections::frames, "barcode", "4100023", "purchase_price", nullptr},
        {inventory_collections::lenses, "barcode", "5200131", "quantity", -1},
        {inventory_collections::contactLenses, "id", "demo-cl-28", "quantity", -1},
        {inventory_collections::products, "id", "demo-prd-23", "quantity", -3},
    };
    for (const Fault& fault : faults) {
        const DocumentStore::Scope scope {std::string(DemoSeed::tenantId), std::string(fault.collection)};
        const Json found = documents_.selectUncounted(scope,
            {.where = "json_extract(body, '$." + std::string(fault.member) + "') = ?3",
                .values = {fault.value},
                .limit = 1});
        if (found.empty())
            continue;
        Json item = found.at(0);
        const std::string id = item.at("_id").get<std::string>();
        item.erase("_id");
        // A test reset brings the item back as the demo left it: nothing to write then.
        if (faulted(item, fault).dump() == item.dump())
            continue;
        documents_.update(scope, id, [&fault](const Json& stored) { return faulted(stored, fault); });
    }
}

} // namespace shop_backend
