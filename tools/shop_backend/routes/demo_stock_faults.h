#pragma once

#include "document_store.h"

namespace shop_backend {

// What a stock count, an order taken before counting and older writers left in the demo
// shop's stock, for the stock reports' data-health checks to find: an item of each kind
// below zero and a frame without its purchase price (the demo stock has the other kinds'
// items without one). The routes refuse to write such records; these are changed as
// stored.
class DemoStockFaults {
public:
    explicit DemoStockFaults(DocumentStore& documents);

    // Changes the items again; changing them twice leaves them as once.
    void load() const;

private:
    DocumentStore& documents_;
};

} // namespace shop_backend
