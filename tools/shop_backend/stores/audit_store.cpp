/*
 * Answers the audit's questions about a shop from the stored columns that AuditSchema maintains,
 * and records the owner's decisions on discounts above the limit. The reads take a Scope, which
 * bindScope() puts into ?1 to ?5. Sales are picked by business day with the last day included,
 * bookings and events by server time with the end excluded. A decision changes no sale row; the
 * reads look it up in audit_decisions, so it shows in the next summary.
 */
#include "audit_store.h"

#include "audit_schema.h"
#include "database.h"

namespace shop_backend {

namespace {

// The rows of a scope in the audit's tables of bookings and events, by the time they
// reached the backend, bound as bindScope() binds them with its server times.
constexpr const char* inScope = "tenant_id = ?1 AND occurred_at >= ?2 AND occurred_at < ?3 "
                                "AND (?4 IS NULL OR actor_id = ?4) AND (?5 IS NULL OR terminal_id = ?5)";
// The sales of a scope, by their business day, bound as bindScope() binds them with its days.
constexpr const char* inDays = "tenant_id = ?1 AND business_day >= ?2 AND business_day <= ?3 "
                               "AND (?4 IS NULL OR actor_id = ?4) AND (?5 IS NULL OR terminal_id = ?5)";

// A sale of audit_sales (as `sale`) whose discount went above its limit without an
// approval, at the till or since.
constexpr const char* notApproved
    = "sale.over_limit = 1 AND coalesce(sale.approval, '') <> 'online' AND NOT EXISTS (SELECT 1 FROM "
      "audit_decisions AS d WHERE d.doc_id = sale.doc_id AND d.decision = 'approve')";

// A scope as ?1 to ?5, between `from` and `to`: its server times or its business days.
void bindScope(SqliteStatement& statement, const AuditStore::Scope& scope, const std::string& from,
    const std::string& to)
{
    // The order of the numbers is shared with inScope and inDays. An actor or terminal that is not
    // set is bound as NULL, which makes its "IS NULL OR" test true and so switches that filter
    // off.
    statement.bind(1, scope.tenantId)
        .bind(2, from)
        .bind(3, to)
        .bindNullable(4, scope.actorId)
        .bindNullable(5, scope.terminalId);
}

} // namespace

AuditStore::AuditStore(Database& database)
    : database_(database)
{
    // The tables and triggers have to be in place before the first read, so they are made on
    // construction.
    AuditSchema::create(database_);
}

// One grouped query gives a row per actor with sales in the scope; an actor without any is absent.
// Each sum picks its own kinds: returns enter the first amount but not the count of sales,
// advances and balances have a sum of their own, and expenses stay out of cash and card. A sum
// over no rows is NULL, hence the coalesce to 0.
std::vector<AuditStore::ActorSales> AuditStore::salesByActor(const Scope& scope)
{
    // The test names its columns through `sale`, so the query must give audit_sales that alias. A
    // rejected discount and one not yet decided both count as leaked; approval at the till or by a
    // later decision takes a sale out.
    const std::string leaked = std::string("(") + notApproved + ")";
    auto guard = database_.lock();
    auto select = database_.prepare(
        "SELECT actor_id, max(actor_name), max(actor_role), count(*) FILTER (WHERE kind = 'sale'), "
        "coalesce(sum(amount) FILTER (WHERE kind IN ('sale', 'return')), 0), "
        "coalesce(sum(amount) FILTER (WHERE kind IN ('advance', 'balance')), 0), "
        "coalesce(sum(discount) FILTER (WHERE kind = 'sale'), 0), "
        "coalesce(sum(gross) FILTER (WHERE kind = 'sale'), 0), "
        "coalesce(sum(excess) FILTER (WHERE "
        + leaked + "), 0), count(*) FILTER (WHERE " + leaked
        + "), coalesce(sum(cash) FILTER (WHERE kind <> 'expense'), 0), "
          "coalesce(sum(card) FILTER (WHERE kind <> 'expense'), 0), "
          "coalesce(sum(frames) FILTER (WHERE kind = 'sale'), 0), "
          "coalesce(sum(lenses) FILTER (WHERE kind = 'sale'), 0), "
          "coalesce(sum(sunglasses) FILTER (WHERE kind = 'sale'), 0), "
          "coalesce(sum(contact_lenses) FILTER (WHERE kind = 'sale'), 0), "
          "coalesce(sum(services) FILTER (WHERE kind = 'sale'), 0) "
          "FROM audit_sales AS sale WHERE "
        + inDays + " GROUP BY actor_id");
    bindScope(select, scope, scope.fromDay, scope.toDay);
    std::vector<ActorSales> actors;
    while (select.step()) {
        // Columns 0 to 11 fill the fields in their declared order, so a new sum in the middle of
        // the SELECT shifts all that follow.
        ActorSales actor {select.text(0), select.text(1), select.text(2), select.integer(3), select.integer(4),
            select.integer(5), select.integer(6), select.integer(7), select.integer(8), select.integer(9),
            select.integer(10), select.integer(11)};
        // The categories start at column 12 in the order of the SELECT: frames, lenses,
        // sunglasses, contact lenses, services. That differs from the order of the columns in
        // audit_sales. The array must not be longer than these five sums.
        for (std::size_t i = 0; i < actor.categories.size(); ++i)
            actor.categories[i] = select.integer(12 + static_cast<int>(i));
        actors.push_back(std::move(actor));
    }
    return actors;
}

std::vector<AuditStore::ActorBookings> AuditStore::bookingsByActor(const Scope& scope)
{
    auto guard = database_.lock();
    // Both counts come from one pass over the bookings; an actor with repairs alone gets a row
    // with 0 orders.
    auto select = database_.prepare(std::string("SELECT actor_id, count(*) FILTER (WHERE kind = 'rx'), "
                                                "count(*) FILTER (WHERE kind = 'repair') FROM audit_bookings WHERE ")
        + inScope + " GROUP BY actor_id");
    bindScope(select, scope, scope.fromUtc, scope.toUtc);
    std::vector<ActorBookings> actors;
    while (select.step())
        actors.push_back({select.text(0), select.integer(1), select.integer(2)});
    return actors;
}

AuditStore::Voids AuditStore::voids(const Scope& scope)
{
    auto guard = database_.lock();
    auto select = database_.prepare(
        std::string("SELECT count(*), coalesce(sum(original_total), 0) FROM audit_events WHERE ") + inScope
        + " AND event_type = 'SALE_VOIDED'");
    bindScope(select, scope, scope.fromUtc, scope.toUtc);
    // Without GROUP BY the query gives one row even when no sale was voided, as 0 and 0. Edits of
    // sales share the table, so the event type keeps them out.
    select.step();
    return {select.integer(0), select.integer(1)};
}

// Lists each sale above its limit, approved ones included, together with its approval and
// decision, so its length can exceed the leaked count of salesByActor(). The sales are narrowed in
// a subquery first, because names such as tenant_id occur in the joined tables too and would be
// ambiguous in inDays.
std::vector<AuditStore::LeakedSale> AuditStore::leakage(const Scope& scope)
{
    auto guard = database_.lock();
    // Serial and name are returned as JSON text, ready to be put into JSON: a number 12 stays 12,
    // a string keeps its quotes, and a missing value is the word null. A missing limit is written
    // the same way.
    auto select = database_.prepare(
        std::string("SELECT sale.doc_id, sale.occurred_at, sale.actor_id, sale.actor_name, sale.actor_role, "
                    "coalesce(json_quote(json_extract(doc.body, '$.serial')), 'null'), "
                    "coalesce(json_quote(json_extract(doc.body, '$.name')), 'null'), sale.gross, sale.discount, "
                    "coalesce(sale.limit_pct, 'null'), sale.approval, d.decision, d.decided_by, d.decided_by_name, "
                    "d.decided_at FROM (SELECT * FROM audit_sales WHERE ")
        + inDays + " AND over_limit = 1) AS sale JOIN documents AS doc ON doc.id = sale.doc_id "
        + "LEFT JOIN audit_decisions AS d ON d.doc_id = sale.doc_id ORDER BY sale.actor_name, sale.actor_id, "
          "sale.occurred_at DESC, sale.doc_id DESC");
    bindScope(select, scope, scope.fromDay, scope.toDay);
    std::vector<LeakedSale> sales;
    while (select.step()) {
        // The decision column is NOT NULL in its table, so NULL here means that the left join
        // found no decision for the sale.
        const auto decision = select.isNull(11) ? std::nullopt
                                                : std::optional(Decision {select.text(11), select.text(12),
                                                      select.text(13), select.text(14)});
        LeakedSale sale {select.integer(0), select.text(1), select.text(2), select.text(3), select.text(4),
            select.text(5), select.text(6), select.integer(7), select.integer(8), select.text(9),
            select.isNull(10) ? std::nullopt : std::optional(select.text(10)), decision};
        sales.push_back(std::move(sale));
    }
    return sales;
}

// Pages run from the newest event: offset 20 with limit 10 gives the 21st to the 30th. doc_id
// settles equal times, so that neighbouring pages neither repeat nor skip a row. The order is
// stated again outside because a join need not keep the subquery's.
std::vector<AuditStore::Event> AuditStore::events(const Scope& scope, std::int64_t offset, std::int64_t limit)
{
    auto guard = database_.lock();
    // The page is found in the stored columns; only its own documents are read.
    auto select = database_.prepare(
        std::string("SELECT event.event_type, doc.body FROM (SELECT doc_id, occurred_at, event_type FROM "
                    "audit_events WHERE ")
        + inScope
        + " ORDER BY occurred_at DESC, doc_id DESC LIMIT ?6 OFFSET ?7) AS event JOIN documents AS doc ON "
          "doc.id = event.doc_id ORDER BY event.occurred_at DESC, event.doc_id DESC");
    bindScope(select, scope, scope.fromUtc, scope.toUtc);
    select.bind(6, limit).bind(7, offset);
    std::vector<Event> events;
    while (select.step())
        events.push_back({select.text(0), select.text(1)});
    return events;
}

AuditStore::DecideOutcome AuditStore::decide(const std::string& tenantId, std::int64_t saleId,
    const Decision& decision)
{
    // The lock is held from the check to the insert, so both see the same state of the sale.
    auto guard = database_.lock();
    // The tenant is part of the condition, so another shop's sale looks like one that does not
    // exist. The selected value is 1 for a discount above its limit that was not approved online
    // at the till, otherwise 0.
    auto sale = database_.prepare(
        "SELECT over_limit = 1 AND coalesce(approval, '') <> 'online' FROM audit_sales WHERE doc_id = ?1 AND "
        "tenant_id = ?2");
    sale.bind(1, saleId).bind(2, tenantId);
    if (!sale.step())
        return DecideOutcome::NoSuchSale;
    if (sale.integer(0) == 0)
        return DecideOutcome::NotAwaiting;
    // The first decision stands, whether approve or reject: a second one conflicts on doc_id,
    // returns no row and is answered with NotAwaiting.
    auto insert = database_.prepare(
        "INSERT INTO audit_decisions (doc_id, tenant_id, decision, decided_by, decided_by_name, decided_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (doc_id) DO NOTHING RETURNING doc_id");
    insert.bind(1, saleId)
        .bind(2, tenantId)
        .bind(3, decision.decision)
        .bind(4, decision.decidedBy)
        .bind(5, decision.decidedByName)
        .bind(6, decision.decidedAt);
    return insert.step() ? DecideOutcome::Decided : DecideOutcome::NotAwaiting;
}

void AuditStore::clearDecisions()
{
    auto guard = database_.lock();
    // Decisions of all shops go, while the sale rows stay, so discounts above the limit without an
    // online approval can be decided again.
    database_.execute("DELETE FROM audit_decisions");
}

} // namespace shop_backend
