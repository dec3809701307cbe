#pragma once

#include "access.h"

namespace shop_backend {

// Who may use each part of a shop, as the sidebar's pages divide it: the shop's managers,
// and staff whose record grants a page that works with that part. Reads that every page's
// pickers make (the stock lists, a user's own record) stay open to every role.
class PageAccess {
public:
    static constexpr const char* addCustomer = "Add Customer";
    static constexpr const char* searchCustomer = "Search Customer";
    static constexpr const char* repairing = "Repairing";
    static constexpr const char* pos = "POS";
    static constexpr const char* stockControl = "Stock Control";

    // The order form (a new order, or one opened from the register): orders and their serials.
    [[nodiscard]] static Access orders();
    // The register of orders and repair jobs together.
    [[nodiscard]] static Access customerRegister();
    // Repair jobs: the repair page and the register.
    [[nodiscard]] static Access repairs();
    // What only the repair page does: new jobs, their serials and the day's figures.
    [[nodiscard]] static Access repairDesk();
    // The till: its shifts, cash, approvals and sales.
    [[nodiscard]] static Access till();
    // Sales: the till's, and those an order's advance or a paid balance posts.
    [[nodiscard]] static Access sales();
    // The stock and its suppliers.
    [[nodiscard]] static Access stock();
    // Frame and lens stock, which an order takes and gives back too.
    [[nodiscard]] static Access orderedStock();
};

} // namespace shop_backend
