#pragma once

#include "document_store.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace shop_backend {

// The cost of each stock line of a sale, kept on the line as "unit_cost" (currency units)
// when the sale is stored, so that the stock reports count what the goods cost then: a
// later change of a purchase price rewrites no past period. The backend alone writes it:
// a line of an inventory item ("id" and "inventory_type") takes the purchase price its
// item has now, or, when the sale is changed, the cost its same line kept before; a line
// whose item has no purchase price above 0, or no item, carries none.
class SaleLineCosts {
public:
    using Json = nlohmann::ordered_json;

    explicit SaleLineCosts(DocumentStore& documents);

    // `fields` (as SaleRecord::stored gives them) with their lines' costs, in `tenantId`'s
    // stock; `before` is the stored sale that they change, if any.
    [[nodiscard]] Json stamped(const std::string& tenantId, Json fields, const std::optional<Json>& before) const;

private:
    // The purchase price in currency units of the item a line names, when it has one.
    [[nodiscard]] std::optional<Json> costNow(const std::string& tenantId, const Json& line) const;

    DocumentStore& documents_;
};

} // namespace shop_backend
