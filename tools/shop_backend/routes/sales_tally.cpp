/*
 * Sums sold lines per item, per day and per bill in a single pass. `of` feeds each scanned line to
 * `add`, which updates all three groups, and the accessors then read the finished sums. A new day
 * or sale is noticed only by comparing with the line before, so lines out of order would split a
 * day into two buckets or count one bill twice.
 */
#include "sales_tally.h"

#include "stock_category.h"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace shop_backend {

namespace {

constexpr std::size_t kDayLength = 10;

void addTo(SalesTally::Bucket& bucket, const SalesTally::Bucket& more)
{
    bucket.units += more.units;
    bucket.value += more.value;
    bucket.costedValue += more.costedValue;
    bucket.cost += more.cost;
    bucket.costedLines += more.costedLines;
}

} // namespace

SalesTally SalesTally::of(const SoldLines& lines, const std::string& tenantId, const SoldLines::Period& period)
{
    SalesTally tally;
    lines.scan(tenantId, period, [&tally](const SoldLines::Line& line) { tally.add(line); });
    return tally;
}

void SalesTally::add(const SoldLines::Line& line)
{
    const bool linked = !line.itemId.empty();
    // The separator byte keeps the kind apart from what follows: without it "ab" with "c" and "a"
    // with "bc" would share one key.
    key_.assign(line.kind).push_back('\x1f');
    if (linked) {
        key_.append(line.itemId);
    } else {
        // `std::tolower` is undefined for negative values other than EOF, which a plain `char` of
        // non-ASCII text can be, hence the cast.
        for (const char c : line.name)
            key_.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // A new key's number has to equal the size of `items_` before the append, since it is used as
    // the index right after.
    const auto [number, isNew] = keys_.insert(key_);
    if (isNew) {
        items_.emplace_back();
        items_.back().kind = line.kind;
        items_.back().itemId = line.itemId;
    }
    ItemSales& item = items_[number];
    // The lines come in time order: the newest names the item.
    item.lastSold.assign(line.soldAt);
    item.name.assign(line.name);
    // A line without a cost adds nothing to `costedValue`, so value and cost can be compared over
    // the same lines. With one line of 500 costing 300 and one of 200 without a cost, `value` is
    // 700, but the margin is 500 - 300 = 200, not 400.
    const Bucket sold {
        "", line.units, line.value, line.cost ? line.value : 0, line.cost.value_or(0), line.cost ? 1 : 0};
    item.units += sold.units;
    item.value += sold.value;
    item.costedValue += sold.costedValue;
    item.cost += sold.cost;
    item.costedLines += sold.costedLines;
    item.uncostedLines += line.cost ? 0 : 1;

    const std::string_view day = line.soldAt.substr(0, kDayLength);
    if (days_.empty() || days_.back().bucket != day)
        days_.push_back({std::string(day)});
    addTo(days_.back(), sold);

    // The flags restart with each sale, so three stock lines on one bill raise `stockBills_` once.
    if (line.saleId != sale_) {
        sale_ = line.saleId;
        ++bills_;
        saleHasStock_ = false;
        saleHasCategory_ = {};
    }
    if (linked && !saleHasStock_) {
        saleHasStock_ = true;
        ++stockBills_;
    }
    // The index comes from the element's address, so `ofKind` must return a reference into
    // `StockCategory::all`, not to a copy.
    const auto category = static_cast<std::size_t>(&StockCategory::ofKind(line.kind) - StockCategory::all.data());
    if (!saleHasCategory_[category]) {
        saleHasCategory_[category] = true;
        ++categoryBills_[category];
    }
}

std::vector<SalesTally::ItemSales> SalesTally::items() const
{
    // Sorted by reference, then copied once: an item's texts are not moved about.
    std::vector<const ItemSales*> order;
    order.reserve(items_.size());
    for (const ItemSales& item : items_)
        order.push_back(&item);
    // Value and units are compared with the sides swapped, which sorts them descending; name, kind
    // and id stay ascending and settle ties.
    std::sort(order.begin(), order.end(), [](const ItemSales* a, const ItemSales* b) {
        return std::tie(b->value, b->units, a->name, a->kind, a->itemId)
            < std::tie(a->value, a->units, b->name, b->kind, b->itemId);
    });
    std::vector<ItemSales> sorted;
    sorted.reserve(order.size());
    for (const ItemSales* item : order)
        sorted.push_back(*item);
    return sorted;
}

std::vector<SalesTally::Bucket> SalesTally::buckets(std::size_t length) const
{
    std::vector<Bucket> buckets;
    for (const Bucket& day : days_) {
        // A length of 7 cuts "yyyy-MM-dd" to "yyyy-MM"; as `days_` is in time order, days of one
        // month are adjacent and merge into the last bucket.
        const std::string bucket = day.bucket.substr(0, length);
        if (buckets.empty() || buckets.back().bucket != bucket)
            buckets.push_back({bucket});
        addTo(buckets.back(), day);
    }
    return buckets;
}

std::int64_t SalesTally::bills() const { return bills_; }

std::int64_t SalesTally::stockBills() const { return stockBills_; }

std::int64_t SalesTally::billsOf(std::string_view category) const
{
    for (std::size_t i = 0; i < StockCategory::all.size(); ++i) {
        if (StockCategory::all[i].key == category)
            return categoryBills_[i];
    }
    return 0;
}

std::string SalesTally::firstDay() const { return days_.empty() ? std::string() : days_.front().bucket; }

std::string SalesTally::lastDay() const { return days_.empty() ? std::string() : days_.back().bucket; }

} // namespace shop_backend
