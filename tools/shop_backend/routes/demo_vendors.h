#pragma once

namespace shop_backend {

class VendorStore;

// The demo shop's labs and suppliers with their ledgers: bills, payments and lab bills of
// the demo's outsourced orders, leaving one supplier owed, one clear and one holding an
// advance.
class DemoVendors {
public:
    // Adds them when the demo shop has no supplier yet.
    static void load(VendorStore& store);
};

} // namespace shop_backend
