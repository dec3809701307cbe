#pragma once

#include "answer.h"
#include "route_call.h"

namespace shop_backend {

class DocumentStore;

// The list of a shop's prescription orders, as the order form's customer look-up and
// the customer register read it:
//   GET /api/prescriptions?q=&sortBy=created_at&sortDir=DESC&limit=10&page=1
// "q" finds the customer's name, contact or WhatsApp number, or the serial; "created_at"
// sorts by when the backend took the order. The other order paths are plain documents.
class OrderRoutes {
public:
    explicit OrderRoutes(DocumentStore& documents);

    [[nodiscard]] Answer list(const RouteCall& call) const;
    // The demo shop's orders, when it has none.
    void loadDemoOrders() const;

private:
    DocumentStore& documents_;
};

} // namespace shop_backend
