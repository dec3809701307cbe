#pragma once

namespace shop_backend {

class Database;

// The audit's own tables: one row of stored columns for each sale, each booking (an
// order or a repair) and each void or edit of a sale, taken from the documents by
// triggers whenever a document of those collections is written, by whatever writes it.
// The audit's reads then sum and page plain columns through their indexes instead of
// parsing every document. The owner's decisions on discounts have a table of their own.
//   audit_sales      doc_id, tenant_id, occurred_at (the sale's "createdAt"), business_day
//                    (the day it counts on, SaleReading::businessDay), actor_id,
//                    actor_name, actor_role, terminal_id ("" when absent), kind, amount,
//                    discount, gross ("gross_amount", else amount and discount), limit_pct
//                    (the "limit_pct" the sale was stored with, as its JSON number, or
//                    NULL), approval ("discount_approval"), over_limit (the discount is
//                    above limit_pct of "gross_amount", 0 when absent, as the sale's
//                    discount rule judges it), excess (the part of such a discount above
//                    the limit), cash, card (kind, amounts and tenders as SaleReading
//                    reads them for every report), and the items sold by category: frames,
//                    lenses, contact_lenses, sunglasses (products of that category) and
//                    services (lines of no stock kind)
//   audit_bookings   doc_id, tenant_id, occurred_at, actor_id, terminal_id, kind ("rx" or
//                    "repair")
//   audit_events     doc_id, tenant_id, occurred_at, actor_id, terminal_id (the sale's),
//                    event_type ("SALE_VOIDED" for a deletion, else the edit's own),
//                    original_total
//   audit_decisions  doc_id (the sale's), tenant_id, decision ("approve" or "reject"),
//                    decided_by, decided_by_name, decided_at
// Amounts are minor units.
class AuditSchema {
public:
    // Makes what is missing; tables made now take in the documents already stored.
    static void create(Database& database);
};

} // namespace shop_backend
