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
        const Json found = documents_
                               .select(scope,
                                   {.where = "json_extract(body, '$." + std::string(fault.member) + "') = ?3",
                                       .values = {fault.value},
                                       .limit = 1})
                               .documents;
        if (found.empty())
            continue;
        documents_.update(scope, found.at(0).at("_id").get<std::string>(), [&fault](const Json& stored) {
            Json next = stored;
            if (fault.to.is_null())
                next.erase(fault.changed);
            else
                next[fault.changed] = fault.to;
            return next;
        });
    }
}

} // namespace shop_backend
