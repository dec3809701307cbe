#pragma once

#include "answer.h"
#include "list_step.h"
#include "route_call.h"

#include <string_view>

namespace shop_backend {

class DocumentStore;

// The stock of the caller's shop, beyond plain documents and the frames' own routes
// (FrameRoutes):
//   GET  /api/inventory/lens[?page=&limit=&q=&sortBy=&sortDir=&brand=&type=&sph=&cyl=]
//        every lens line of the shop, or one page of them (see ListStep), each with its
//        "id" as text; "brand" and "type" keep the lines equal to them in any letter case,
//        "sph" and "cyl" those of that power as a number (400 for one that is no number)
//   POST /api/inventory/frames/adjust-stock  {"frameId", "delta"}  -> {"newQty"}
//   POST /api/inventory/lens/adjust-stock    {"lensId", "delta"}   -> {"newQty"}
//   POST /api/inventory/contact-lenses/adjust-stock, /api/inventory/products/adjust-stock
//        the same with {"contactLensId"} or {"productId"}
// An adjustment adds the whole-number "delta" to the item's stock at once, so two
// terminals adjusting together lose neither change; an id the shop does not hold is 404.
// Items are named by the id their client gave them. The stock of a lens, a contact lens or
// a product never goes below 0 (422); a frame's may, as an order takes a frame that the stock has
// not counted.
class InventoryRoutes {
public:
    // One kind of stock item: where it lives and how its requests name it.
    struct Kind {
        std::string_view collection;
        std::string_view idKey;
        std::string_view quantityKey;
        // The member stamped with the time of a change, or none.
        std::string_view changedAtKey;
        bool neverBelowZero;
    };
    static const Kind frames;
    static const Kind lenses;
    static const Kind contactLenses;
    static const Kind products;

    explicit InventoryRoutes(DocumentStore& documents);

    [[nodiscard]] Answer listLenses(const RouteCall& call) const;
    [[nodiscard]] Answer adjustStock(const RouteCall& call, const Kind& kind) const;

private:
    DocumentStore& documents_;
    ListStep lensList_;
};

} // namespace shop_backend
