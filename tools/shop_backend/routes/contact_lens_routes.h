#pragma once

#include "answer.h"
#include "client_item_collection.h"
#include "list_step.h"
#include "route_call.h"

namespace shop_backend {

// The contact lenses of the caller's shop, each known by the id its client gave it:
//   GET    /api/inventory/contact-lenses[?page=&limit=&q=&sortBy=&sortDir=&lens_type=]
//          "limit" 1 to 100; "sortBy" one of the list's columns or "created_at"; "lens_type"
//          one of the form's types; "q" looks in brand, lens type, barcode and supplier;
//          answers {"data", "pageInfo": {"total"}}. Without "page" it is the lookup form.
//   POST   /api/inventory/contact-lenses               a whole record; 409 for a known id
//   GET    /api/inventory/contact-lenses/:id
//   PUT    /api/inventory/contact-lenses/:id           the given members merged in
//   PATCH  /api/inventory/contact-lenses/:id/stock     {"stock_quantity": a whole number
//          from 0}; answers the record itself
//   DELETE /api/inventory/contact-lenses/:id
// Records carry "created_at" and "updated_at" from the server's own times.
class ContactLensRoutes {
public:
    ContactLensRoutes(DocumentStore& documents, const ShopBarcodes& barcodes);

    [[nodiscard]] Answer list(const RouteCall& call) const;
    [[nodiscard]] Answer setStock(const RouteCall& call) const;
    // The creation, reading, change and deletion of one lens.
    [[nodiscard]] const ClientItemCollection& items() const { return items_; }

private:
    ClientItemCollection items_;
    ListStep list_;
};

} // namespace shop_backend
