/*
 * Answers managers' requests for their shop's sales figures, for the current month or for a period
 * they choose, and fills the demo shop with sales. Both handlers first refuse a query that names
 * another shop, then read the figures of the caller's own tenant. Sales come from sums over
 * SaleFacts while petty expenses are kept in ShiftStore, so the two are fetched separately and
 * joined in the answer. stats() has to narrow the period before pettyExpensesOf() runs, because
 * the latter reads the same bounds without reporting a bad one.
 */
#include "sales_totals_routes.h"

#include "area_registry.h"
#include "areas.h"
#include "callers_shop.h"
#include "demo_seed.h"
#include "document_store.h"
#include "sale_facts.h"
#include "sale_filter.h"
#include "sales_collections.h"
#include "sales_totals.h"
#include "shared_stores.h"
#include "shift_store.h"

#include "minor_units.h"

#include <chrono>
#include <cstdio>

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;


// The calendar day in UTC: flooring the clock's time to whole days drops the time of day.
std::chrono::year_month_day today()
{
    return std::chrono::year_month_day { std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()) };
}

// Half past eleven on the given day, zero-padded: 7 May 2024 becomes "2024-05-07T11:30:00.000".
// The text carries no zone; loadDemoSales() appends "Z" where it needs one.
std::string dateText(std::chrono::year_month_day day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT11:30:00.000", static_cast<int>(day.year()),
        static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

// SQL text that stats() splices into its sums, both as it stands and behind a NOT, so it has to
// remain a single condition.
constexpr const char* kIsExpense = "till_kind = 'expense'";

// The items of a sale of one item, as the sale form stores them.
std::string itemText(const char* product, double amount)
{
    // The inner braces make one object and the outer ones an array of it. dump() turns that into
    // text, as "products_json" holds JSON as a string and not as a nested array.
    return Json::array({{{"product", product}, {"amount", amount}, {"quantity", 1}}}).dump();
}

// One demo sale a day: mostly counter sales, and the order and repair desks' kinds.
Json demoSale(unsigned day, const std::string& date)
{
    // Spreads the amounts between 180 and 530 without randomness, so a day gets the same amount on
    // each run: day 3 gives 21 % 11 = 10 and so 530, day 11 gives 0 and so 180.
    const double amount = 180.0 + 35.0 * static_cast<double>((day * 7) % 11);
    Json sale {{"user_id", DemoSeed::tenantId}, {"name", "Walk-in customer"}, {"contact_number", "0300-1234567"},
        {"serial", "S-" + std::to_string(1000 + day)}, {"type", "product"}, {"amount", amount},
        {"payment_method", day % 4 == 0 ? "Card" : "Cash"}, {"date", date},
        {"products_json", itemText("Lens cleaner", amount)}};
    // The order of the branches decides for days that fit two of them: day 12 is divisible by 3
    // but 12 % 5 is 2, so it becomes an advance and not a repair. update() replaces the counter
    // sale's fields and adds "remarks".
    if (day % 5 == 2) {
        // The advance is written into the remarks as tagged text. Day 2 has the amount 285, so its
        // remarks hold "ADV_PAID: 285" and the first ten characters of the date.
        sale.update({{"name", "Sara Malik"}, {"type", "prescription"},
            {"remarks", "Deliver Friday | ADV_PAID: " + std::to_string(static_cast<int>(amount)) + " | ADV_DATE: "
                    + date.substr(0, 10)},
            {"products_json", itemText("Advance for glasses", amount)}});
    } else if (day % 5 == 4) {
        sale.update({{"name", "Omar Farooq"}, {"type", "prescription"}, {"remarks", "Final balance on delivery"},
            {"products_json", itemText("Balance clearance", amount)}});
    } else if (day % 3 == 0) {
        sale.update({{"name", "Hina Aslam"}, {"type", "repairing"}, {"remarks", "Hinge repair"},
            {"products_json", itemText("Hinge screw", amount)}});
    }
    return sale;
}

} // namespace

void addSalesTotalsArea(
    AreaRegistry& registry, const SharedStores& stores, SaleFacts& facts, OrderFigures& orders, const TillArea& till)
{
    // The handlers below capture this object by reference, so it has to live in the registry for
    // as long as they can be called.
    const auto& routes = registry.keep<SalesTotalsRoutes>(stores.documents, facts, orders, till.shifts);
    registry.route("GET", "/api/sales/totals", Access::managers(),
        [&routes](const RouteCall& call) { return routes.totals(call); });
    registry.route("GET", "/api/sales/stats", Access::managers(),
        [&routes](const RouteCall& call) { return routes.stats(call); });
    registry.onDemoData([&routes] { routes.loadDemoSales(); });
}

SalesTotalsRoutes::SalesTotalsRoutes(DocumentStore& documents, SaleFacts& facts, OrderFigures& orders, ShiftStore& shifts)
    : documents_(documents)
    , facts_(facts)
    , orders_(orders)
    , shifts_(shifts)
{
}

Answer SalesTotalsRoutes::totals(const RouteCall& call) const
{
    const std::string& shop = call.caller().tenantId;
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    const SalesTotals::Month month = SalesTotals::monthOf(today());
    return {200,
        SalesTotals::compute(facts_, orders_, shop, today(), shifts_.pettyExpenses(shop, month.first, month.last))};
}

Answer SalesTotalsRoutes::stats(const RouteCall& call) const
{
    if (auto refusal = refuseOtherShopInQuery(call))
        return std::move(*refusal);
    // Holds either a ready refusal or the selection; the refusal must be ruled out before std::get
    // takes the selection below.
    auto period = SaleFilter::narrowing(call.query);
    if (auto* refusal = std::get_if<Answer>(&period))
        return std::move(*refusal);
    // NOT binds more loosely than = in SQL, so this reads as NOT (till_kind = 'expense') and needs
    // no brackets.
    const std::string sale = std::string("NOT ") + kIsExpense;
    // The results are read by position below, so a new sum belongs at the end or the indexes must
    // move with it. A CASE without ELSE yields NULL for the other rows, which sum() skips; summing
    // a bare condition counts the rows where it holds.
    const auto figures = facts_.totals(call.caller().tenantId, std::get<DocumentStore::Selection>(period),
        {"sum(CASE WHEN " + sale + " THEN amount_minor END)", "sum(CASE WHEN " + sale + " THEN cash_minor END)",
            "sum(CASE WHEN " + sale + " THEN tax_minor END)",
            "sum(CASE WHEN " + std::string(kIsExpense) + " THEN amount_minor END)",
            "sum(CASE WHEN " + std::string(kIsExpense) + " THEN cash_minor END)", "sum(" + sale + ")",
            "sum(type IS 'prescription')"});
    const std::int64_t petty = pettyExpensesOf(call);
    const auto units = [](std::int64_t minor) { return MinorUnits::toCurrencyUnits(minor); };
    // Petty expenses enter twice, raising the expenses and lowering the cash. With cash sales of
    // 5000, expenses of 450 paid in cash and 120 of petty expenses, the net cash is 4430 minor
    // units.
    return {200,
        {{"success", true}, {"totalAmountSold", units(figures[0])}, {"totalRevenue", units(figures[1])},
            {"totalTaxCollected", units(figures[2])}, {"totalExpenses", units(figures[3] + petty)},
            {"netCashInHand", units(figures[1] - figures[4] - petty)}, {"totalSalesCount", figures[5]},
            {"prescriptions", figures[6]}}};
}

std::int64_t SalesTotalsRoutes::pettyExpensesOf(const RouteCall& call) const
{
    // Petty expenses are no sales, so a register narrowed to a type such as "repairing" must not
    // count them; they belong to the unfiltered view and to the expenses alone.
    const auto type = call.query.find("type");
    if (type != call.query.end() && type->second != "all" && type->second != "expense")
        return 0;
    // The bounds as the sales' are read; SaleFilter::narrowing() has refused any that are none.
    const auto bound = [&call](const char* name, bool endOfDay) {
        const auto given = call.query.find(name);
        return given == call.query.end() ? std::string() : SaleFilter::bound(given->second, endOfDay).value_or("");
    };
    return shifts_.pettyExpenses(call.caller().tenantId, bound("from", false), bound("to", true));
}

void SalesTotalsRoutes::loadDemoSales() const
{
    // One stored sale is enough to skip the whole load, so running it again doesn't double the
    // demo figures.
    const DocumentStore::Scope scope { std::string(DemoSeed::tenantId), std::string(sales_collections::sales) };
    if (documents_.hasDocuments(scope))
        return;
    const auto now = today();
    const unsigned lastDay = static_cast<unsigned>(now.day());
    // A sale on every day so far this month, a few paid by card, and two expenses.
    for (unsigned day = 1; day <= lastDay; ++day) {
        const std::chrono::year_month_day date { now.year(), now.month(), std::chrono::day(day) };
        // Made at the time it is dated, as a till would have posted it.
        documents_.create(scope, demoSale(day, dateText(date)), dateText(date) + "Z");
    }
    // The second expense falls on the 10th, or on today when the month is younger, so that neither
    // is dated in the future: on the 4th it is dated the 4th, and on the 1st both share that day.
    for (const auto& [day, amount, remarks] : {std::tuple {1U, 450.0, "Shop rent share"}, std::tuple {std::min(lastDay, 10U), 120.0, "Cleaning supplies"}}) {
        const std::chrono::year_month_day date { now.year(), now.month(), std::chrono::day(day) };
        documents_.create(scope,
            {{"user_id", DemoSeed::tenantId}, {"type", "expense"}, {"amount", amount}, {"remarks", remarks},
                {"date", dateText(date)}});
    }
}

} // namespace shop_backend
