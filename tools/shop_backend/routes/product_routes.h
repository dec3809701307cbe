#pragma once

#include "answer.h"
#include "client_item_collection.h"
#include "list_step.h"
#include "route_call.h"

namespace shop_backend {

// The products of the caller's shop, each known by the id its client gave it:
//   GET    /api/inventory/products[?page=&limit=&q=&sortBy=&sortDir=&category=]
//          "limit" 1 to 100; "sortBy" only "created_at"; "q" looks in name, brand,
//          barcode and supplier in any letter case; "category" one of the five, or
//          "All Categories" for every one; answers {"data", "pageInfo": {"total"}}.
//          Without "page" it is the lookup form.
//   POST   /api/inventory/products               a whole record; 409 for a known id
//   GET    /api/inventory/products/:id           {"data": the record}
//   PUT    /api/inventory/products/:id           the given members merged in
//   DELETE /api/inventory/products/:id
// A record needs a name that is not blank; prices are numbers from 0 (or the text a sheet held) and the stock a
// whole number from 0.
class ProductRoutes {
public:
    ProductRoutes(DocumentStore& documents, const ShopBarcodes& barcodes);

    [[nodiscard]] Answer list(const RouteCall& call) const;
    [[nodiscard]] const ClientItemCollection& items() const { return items_; }

private:
    ClientItemCollection items_;
    ListStep list_;
};

} // namespace shop_backend
