/*
 * Writes made-up counter sales into the demo shop's sales collection, built from the items
 * StockItems gives for that shop. load() stops if the first sale is already there; otherwise it
 * picks the items that may sell, makes 270 sales going back day by day from today, and stores them
 * in one call. The stock has to be loaded before: with nothing to sell, no sale is written and a
 * later call can still add them.
 */
#include "demo_stock_sales.h"

#include "demo_seed.h"
#include "minor_units.h"
#include "report_period.h"
#include "sales_collections.h"

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// Has to equal the client_txn_id built below for number 1; if the two drift apart, load() no
// longer sees its own sales and adds them again.
constexpr const char* kFirstSale = "demo-stock-sale-1";

} // namespace

DemoStockSales::DemoStockSales(DocumentStore& documents, const StockItems& items)
    : documents_(documents)
    , items_(items)
{
}

void DemoStockSales::load() const
{
    const std::string shop(DemoSeed::tenantId);
    const DocumentStore::Scope scope {shop, std::string(sales_collections::sales)};
    if (!documents_
             .select(scope,
                 {.where = "CAST(json_extract(body, '$.client_txn_id') AS TEXT) = ?3",
                     .values = {kFirstSale},
                     .limit = 1})
             .documents.empty())
        return;
    // Points into `items`, which must stay unchanged while these are in use.
    std::vector<const StockItems::Item*> sold;
    const std::vector<StockItems::Item> items = items_.of(shop);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i % 3 != 0 && items[i].price && items[i].quantity > 0)
            sold.push_back(&items[i]);
    }
    // Also keeps the remainder by sold.size() below from dividing by zero.
    if (sold.empty())
        return;
    const auto today = std::chrono::sys_days(ReportPeriod::today());
    std::vector<Json> sales;
    for (int day = 0; day < days; ++day) {
        const std::string date = ReportPeriod::textOf(today - std::chrono::days(day));
        for (int sale = 0; sale < 2 + day % 3; ++sale) {
            Json lines = Json::array();
            std::int64_t total = 0;
            for (int line = 0; line < 1 + (day + sale) % 2; ++line) {
                // For day 2, sale 1, the two lines reach 27 and 32; with 20 items to sell, those
                // are indexes 7 and 12.
                const StockItems::Item& item
                    = *sold[static_cast<std::size_t>(day * 7 + sale * 13 + line * 5) % sold.size()];
                const int quantity = 1 + (day + sale + line) % 2;
                Json entry {{"id", item.id}, {"inventory_type", item.category->kind}, {"product", item.name},
                    {"amount", MinorUnits::toCurrencyUnits(*item.price)}, {"quantity", quantity}};
                if (item.cost)
                    entry["unit_cost"] = MinorUnits::toCurrencyUnits(*item.cost);
                lines.push_back(std::move(entry));
                total += *item.price * quantity;
            }
            if ((day + sale) % 9 == 0) {
                lines.push_back({{"id", nullptr}, {"inventory_type", nullptr}, {"product", "Screen cleaning"},
                    {"amount", 2.5}, {"quantity", 1}});
                // The same sum as the 2.5 above, in minor units; change both together.
                total += 250;
            }
            const std::string number = std::to_string(sales.size() + 1);
            sales.push_back({{"user_id", shop}, {"name", "Walk-in customer"}, {"contact_number", ""},
                {"serial", "S-" + std::to_string(5000 + sales.size())}, {"type", "product"},
                {"amount", MinorUnits::toCurrencyUnits(total)}, {"payment_method", sale % 3 == 2 ? "Card" : "Cash"},
                {"date", date + "T" + std::to_string(10 + sale * 2) + ":15:00.000"},
                {"client_txn_id", "demo-stock-sale-" + number}, {"products_json", lines.dump()}});
        }
    }
    documents_.createAll(scope, sales);
}

} // namespace shop_backend
