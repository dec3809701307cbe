#pragma once

#include "answer.h"
#include "route_call.h"

namespace shop_backend {

class DocumentStore;

// A shop's prescription orders:
//   GET  /api/prescriptions?q=&sortBy=created_at&sortDir=DESC&limit=10&page=1
//        "q" finds the customer's name, contact or WhatsApp number, or the serial;
//        "created_at" sorts by when the backend took the order
//   POST /api/prescriptions       a new order       -> 201 {"success", "id", "data"}
//   PUT  /api/prescriptions/<id>  the order anew    -> 200 {"success", "id", "data"}; 404 for
//        an id the shop does not hold
// An order without a customer name, or with an amount that is not a number, is refused
// with 422 and a "message". The other order paths are plain documents.
class OrderRoutes {
public:
    explicit OrderRoutes(DocumentStore& documents);

    [[nodiscard]] Answer list(const RouteCall& call) const;
    [[nodiscard]] Answer create(const RouteCall& call) const;
    [[nodiscard]] Answer replace(const RouteCall& call) const;
    // The demo shop's orders, when it has none.
    void loadDemoOrders() const;

private:
    DocumentStore& documents_;
};

} // namespace shop_backend
