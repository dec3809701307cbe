/*
 * Joins the sales and booking figures by actor id, then builds both the leaderboard and the totals
 * from that one set of actors. Each Actor is ranked by what it collected and turned into a row by
 * rowOf(), which leaves the person's naming to AuditRows::attribute(). Sums stay in integer minor
 * units until money() converts them for output, so the totals add up exact amounts and not rounded
 * ones. Voids and shift variances skip the join and go straight to the KPIs.
 */
#include "audit_summary.h"

#include "minor_units.h"
#include "report_figures.h"

#include <algorithm>
#include <array>
#include <map>

namespace shop_backend {

namespace {

using report_figures::money;

using Json = AuditSummary::Json;

// The order is a contract: the name at index i labels sales.categories[i] in rowOf(), so
// reordering here would put amounts under the wrong category.
constexpr std::array<const char*, 5> categoryNames {"frames", "lenses", "sunglasses", "contact_lenses", "services"};

// Half away from zero, as every amount shown is rounded.
std::int64_t dividedRounded(std::int64_t amount, std::int64_t count)
{
    if (count <= 0)
        return 0;
    // Integer division cuts toward zero, so half the count is first added away from zero: 5 / 2
    // becomes 6 / 2 = 3, and -5 / 2 becomes -6 / 2 = -3.
    const std::int64_t half = count / 2;
    return (amount >= 0 ? amount + half : amount - half) / count;
}

// One person's two halves. Someone with only sales or only bookings keeps the defaults in the
// other half.
struct Actor {
    AuditStore::ActorSales sales;
    AuditStore::ActorBookings bookings;
};

Json rowOf(const Actor& actor, const AuditRows::People& people)
{
    const AuditStore::ActorSales& sales = actor.sales;
    Json row = Json::object();
    AuditRows::attribute(row, people, sales.actorId, sales.actorName, sales.actorRole);
    Json categories = Json::object();
    for (std::size_t i = 0; i < categoryNames.size(); ++i)
        categories[categoryNames[i]] = money(sales.categories[i]);
    // update() adds to the row, so the actor's members set above stay. The basket divides net,
    // which includes returns, by the plain sales alone; with no bills it is 0.
    row.update(Json {{"bills", sales.bills}, {"rx_bookings", actor.bookings.rx},
        {"repair_bookings", actor.bookings.repairs}, {"net", money(sales.net)},
        {"order_payments", money(sales.orderPayments)}, {"total_collected", money(sales.net + sales.orderPayments)},
        {"avg_basket", money(dividedRounded(sales.net, sales.bills))}, {"discount", money(sales.discount)},
        {"discount_pct", AuditRows::percent(sales.discount, sales.gross)},
        {"discount_leaked", money(sales.leaked)}, {"categories", std::move(categories)},
        {"tenders", {{"cash", money(sales.cash)}, {"card", money(sales.card)}}}});
    return row;
}

} // namespace

Json AuditSummary::of(const Figures& figures, const AuditRows::People& people)
{
    std::map<std::string, Actor> actors;
    for (const AuditStore::ActorSales& sales : figures.sales)
        actors[sales.actorId].sales = sales;
    for (const AuditStore::ActorBookings& bookings : figures.bookings) {
        Actor& actor = actors[bookings.actorId];
        // Someone with bookings but no sales has a blank sales half, and both rowOf() and the
        // ranking read the id from there.
        actor.sales.actorId = bookings.actorId;
        actor.bookings = bookings;
    }
    // Pointers into the map's nodes; the map must not lose entries until the leaderboard is built.
    std::vector<const Actor*> ranked;
    AuditStore::ActorSales total;
    AuditStore::ActorBookings booked;
    for (const auto& [id, actor] : actors) {
        ranked.push_back(&actor);
        total.bills += actor.sales.bills;
        total.net += actor.sales.net;
        total.orderPayments += actor.sales.orderPayments;
        total.discount += actor.sales.discount;
        total.leaked += actor.sales.leaked;
        total.leakedBills += actor.sales.leakedBills;
        booked.rx += actor.bookings.rx;
        booked.repairs += actor.bookings.repairs;
    }
    std::sort(ranked.begin(), ranked.end(), [](const Actor* left, const Actor* right) {
        const std::int64_t leftCollected = left->sales.net + left->sales.orderPayments;
        const std::int64_t rightCollected = right->sales.net + right->sales.orderPayments;
        // Ties fall back to the id, which is unique here, so equal collectors come out in the same
        // order each time.
        return leftCollected != rightCollected ? leftCollected > rightCollected
                                               : left->sales.actorId < right->sales.actorId;
    });
    Json leaderboard = Json::array();
    for (const Actor* actor : ranked)
        leaderboard.push_back(rowOf(*actor, people));
    const ShiftStore::Variances& variances = figures.variances;
    // shortBy is negated to show a size: -500 is shown as the money for 500.
    Json kpis {{"total_revenue", money(total.net + total.orderPayments)}, {"bills", total.bills},
        {"rx_bookings", booked.rx}, {"repair_bookings", booked.repairs}, {"discount_leaked", money(total.leaked)},
        {"leaked_bills", total.leakedBills}, {"total_discount", money(total.discount)},
        {"cash_discrepancy_net", money(variances.net)}, {"cash_short", money(-variances.shortBy)},
        {"cash_over", money(variances.overBy)}, {"discrepant_shifts", variances.discrepantShifts},
        {"voids_count", figures.voids.count}, {"voids_amount", money(figures.voids.amount)}};
    return {{"success", true}, {"kpis", std::move(kpis)}, {"leaderboard", std::move(leaderboard)}};
}

} // namespace shop_backend
