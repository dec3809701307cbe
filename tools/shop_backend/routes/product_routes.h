#pragma once

#include "answer.h"
#include "route_call.h"

namespace shop_backend {

class DocumentStore;

// The list of the caller's products, searched and paged as every list is (ListStep):
//   GET /api/inventory/products[?q=&page=&limit=&sortBy=&sortDir=]
//       "q" looks in the name, brand, category and barcode
// The rest of the products' routes are plain documents.
class ProductRoutes {
public:
    explicit ProductRoutes(DocumentStore& documents);

    [[nodiscard]] Answer list(const RouteCall& call) const;

private:
    DocumentStore& documents_;
};

} // namespace shop_backend
