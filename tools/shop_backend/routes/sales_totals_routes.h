#pragma once

#include "answer.h"
#include "route_call.h"

namespace shop_backend {

class DocumentStore;

// The dashboard's totals of the caller's shop:
//   GET /api/sales/totals?user_id=<shop>  -> the record of SalesTotals for this month;
//                                            owners and admins only, and only their own shop
class SalesTotalsRoutes {
public:
    explicit SalesTotalsRoutes(DocumentStore& documents);

    [[nodiscard]] Answer totals(const RouteCall& call) const;
    // A month of demo sales and expenses for the demo shop, dated in the present month.
    void loadDemoSales() const;

private:
    DocumentStore& documents_;
};

} // namespace shop_backend
