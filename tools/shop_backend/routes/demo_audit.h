#pragma once

namespace shop_backend {

class DocumentStore;
class ShiftStore;
class TerminalStore;
class TillSales;

// The demo shop's till as its owner's audit shows it: a counter with two closed shifts
// (the second one counted blind and short), each closed against the cash its sales and
// movements add up to as a till's shift is; the staff member's sale with a discount above
// their limit awaiting a decision, a sale voided during its shift and a sale whose
// customer name was put right after its shift closed. Adds only what is missing.
class DemoAudit {
public:
    static void load(DocumentStore& documents, ShiftStore& shifts, TerminalStore& terminals, const TillSales& sales);
};

} // namespace shop_backend
