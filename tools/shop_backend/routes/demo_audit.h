#pragma once

namespace shop_backend {

class DocumentStore;
class ShiftStore;
class TerminalStore;

// The demo shop's till as its owner's audit shows it: a counter with two closed shifts
// (the second one short), the staff member's sale with a discount above their limit
// awaiting a decision, a voided sale and a sale edited after its shift closed. Adds only
// what is missing.
class DemoAudit {
public:
    static void load(DocumentStore& documents, ShiftStore& shifts, TerminalStore& terminals);
};

} // namespace shop_backend
