#pragma once

#include "answer.h"
#include "route_call.h"

namespace shop_backend {

class DocumentStore;
class ShopBarcodes;

// The writes to the caller's lens lines, each line known by the id its client gave it
// (or, for a line written without one, the server's):
//   POST   /api/inventory/lens        a lens line; 409 for an id the shop holds already
//   GET    /api/inventory/lens/:id
//   PUT    /api/inventory/lens/:id    the given members merged into the line
//   PATCH  /api/inventory/lens/:id    the same
//   DELETE /api/inventory/lens/:id
// A line is checked against RecordSchemas::lens, whole when new and in the members a change
// gives. Every answer with a line carries it as the lens list shows it (publicRow).
class LensWriteRoutes {
public:
    LensWriteRoutes(DocumentStore& documents, const ShopBarcodes& barcodes);

    [[nodiscard]] Answer create(const RouteCall& call) const;
    [[nodiscard]] Answer read(const RouteCall& call) const;
    [[nodiscard]] Answer change(const RouteCall& call) const;
    [[nodiscard]] Answer remove(const RouteCall& call) const;

private:
    DocumentStore& documents_;
    const ShopBarcodes& barcodes_;
};

} // namespace shop_backend
