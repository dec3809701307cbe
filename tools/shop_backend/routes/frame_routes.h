#pragma once

#include "answer.h"
#include "list_step.h"
#include "route_call.h"

#include <optional>
#include <string>

namespace shop_backend {

class DocumentStore;
class ShopBarcodes;

// The frames of the caller's shop, each known by the id its client gave it (or, for a
// frame written without one, the server's):
//   GET    /api/inventory/frames[?page=&limit=&q=&sortBy=&sortDir=&frame_type=]
//          "q" looks in brand, model number, barcode and colour; "frame_type" keeps one
//          type (any letter case); answers {"data", "pageInfo": {"total"}, "total"}
//   POST   /api/inventory/frames            a whole frame (RecordSchemas::frame); 409 for a known id
//   GET    /api/inventory/frames/:id
//   PUT    /api/inventory/frames/:id        the given members merged into the frame
//   PATCH  /api/inventory/frames/:id        the same
//   PATCH  /api/inventory/frames/:id/stock  {"stock_quantity": a whole number from 0}
//   DELETE /api/inventory/frames/:id
// Every answer with a frame carries it as the frame list shows it (frameRow).
class FrameRoutes {
public:
    FrameRoutes(DocumentStore& documents, const ShopBarcodes& barcodes);

    [[nodiscard]] Answer list(const RouteCall& call) const;
    [[nodiscard]] Answer create(const RouteCall& call) const;
    [[nodiscard]] Answer read(const RouteCall& call) const;
    [[nodiscard]] Answer change(const RouteCall& call) const;
    [[nodiscard]] Answer setStock(const RouteCall& call) const;
    [[nodiscard]] Answer remove(const RouteCall& call) const;

private:
    // The store's id of the shop's frame that `id` names, or nothing.
    [[nodiscard]] std::optional<std::string> storedId(const RouteCall& call, const std::string& id) const;
    [[nodiscard]] Answer merged(const RouteCall& call, const nlohmann::ordered_json& changes) const;

    DocumentStore& documents_;
    const ShopBarcodes& barcodes_;
    ListStep listStep_;
};

} // namespace shop_backend
