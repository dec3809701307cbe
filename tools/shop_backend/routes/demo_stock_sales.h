#pragma once

#include "document_store.h"
#include "stock_items.h"

namespace shop_backend {

// The demo shop's counter sales of its own stock over the last 90 days, two to four a
// day, so that its stock reports have something to show: each line of a demo item, sold
// at its price with its cost kept, a typed-in line now and then, and every third item
// never sold (the slow movers).
class DemoStockSales {
public:
    static constexpr int days = 90;

    DemoStockSales(DocumentStore& documents, const StockItems& items);

    // Adds the sales unless the shop holds them already.
    void load() const;

private:
    DocumentStore& documents_;
    const StockItems& items_;
};

} // namespace shop_backend
