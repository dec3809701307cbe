// The stock reports over a shop whose figures were worked out by hand: three items (a
// frame sold below zero, a lens low on stock, a product without a cost) stocked in
// January, four counter sales in March and April, a prescription order, an expense, and
// the frame's purchase price raised twice after its first sale. A second shop sells with
// discounts.

#include "database.h"
#include "json_qtest.h"
#include "shop_calls.h"

#include <QDate>
#include <QTest>

#include "test_entries.h"
#include <memory>

namespace {

using Json = nlohmann::ordered_json;

const QString kInsights = QStringLiteral("/api/inventory/stock-insights");
const QString kPerformance = QStringLiteral("/api/inventory/stock-performance");
const QString kOldPerformance = QStringLiteral("/api/inventory/product-performance");
const QString kAudit = QStringLiteral("/api/inventory/financial-audit");

Json line(const char* id, const char* kind, const char* name, double price, int quantity)
{
    // A null id or kind is written as JSON null, which makes the line one typed in at the till
    // with no stock item behind it. The test for null is needed because a JSON string cannot be
    // built from a null pointer.
    return {{"id", id ? Json(id) : Json()}, {"inventory_type", kind ? Json(kind) : Json()}, {"product", name},
        {"amount", price}, {"quantity", quantity}};
}

// A sale of the lines, for what they add up to.
Json sale(const char* date, const Json& lines, const char* type = "product")
{
    // The amount of a line is the price of one piece, so the first sale comes to 100 x 1 + 25.5 x
    // 2 = 151.
    double amount = 0;
    for (const Json& sold : lines)
        amount += sold.at("amount").get<double>() * sold.at("quantity").get<int>();
    return {{"user_id", "shop-a"}, {"name", "Walk-in"}, {"type", type}, {"amount", amount}, {"date", date},
        {"products", lines}};
}

// A till cannot set what a line cost: the backend keeps the item's purchase price.
const Json kFrameLine = [] {
    // This claims a cost of 1, well away from the real 40 and 50, so a report that believed the
    // till would show it.
    Json frame = line("f-1", "frame", "Lumen LM-1", 100, 1);
    frame["unit_cost"] = 1;
    return frame;
}();
const Json kFirstSaleLines = Json::array({kFrameLine, line("l-1", "lens", "Clear SV", 25.5, 2)});

// Sets when the shop's stock items were recorded, as if they had come in on that day.
void stockedOn(ShopCalls& shops, const std::string& tenant, const std::string& createdAt)
{
    // The backend's own database file is opened beside the running process, and the dates are
    // written there directly.
    shop_backend::Database database(shops.backend.databasePath().toStdString());
    // All the stock items the shop has at that moment get the date, whatever their kind. Items
    // stored after the call keep their real one, so the place of the call among the writes
    // matters.
    auto update = database.prepare("UPDATE documents SET body = json_set(body, '$.createdAt', ?1) WHERE tenant_id = "
                                   "?2 AND collection LIKE '/api/inventory/%'");
    update.bind(1, createdAt).bind(2, tenant);
    update.step();
}

// The row of `rows` whose "name" is `name`.
Json rowNamed(const Json& rows, const std::string& name)
{
    for (const Json& row : rows) {
        if (row.value("name", "") == name)
            return row;
    }
    // A missing row comes back as null, and at() on null throws, so the test stops there instead
    // of comparing nothing.
    return nullptr;
}

} // namespace

// The data of shop-a is written once, in initTestCase, and the tests only read it, so a further
// write for that shop would shift figures in many of them. Tests that need other sales open a shop
// of their own with a fresh token. The expected numbers follow from the order of the writes, as a
// line takes the purchase price its item has when it is sold.
class StockReportRoutesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        shops_ = std::make_unique<ShopCalls>();
        shops_->backend.reset();
        write("POST", "/api/inventory/frames",
            {{"id", "f-1"}, {"brand", "Lumen"}, {"model_number", "LM-1"}, {"purchase_price", 40},
                {"selling_price", 100}, {"stock_quantity", 2}, {"min_stock_level", 2}});
        write("POST", "/api/inventory/lens",
            {{"id", "l-1"}, {"brand", "Clear"}, {"type", "SV"}, {"purchase_price", 10}, {"price", 25.5},
                {"quantity", 3}});
        write("POST", "/api/inventory/products",
            {{"id", "p-1"}, {"name", "Cloth"}, {"quantity", 10}, {"purchase_price", 0}, {"selling_price", 8},
                {"barcode", "7001"}, {"category", "Accessories"}, {"brand", ""}, {"supplier", ""}});
        // This has to follow the three items, as it changes what is already stored.
        stockedOn(*shops_, "shop-a", "2026-01-05T09:00:00.000Z");
        // The frame goes from 2 to -1. The sales below do not touch the stock: the lens still
        // counts 3 and the cloth 10 in the reports.
        write("POST", "/api/inventory/frames/adjust-stock", {{"frameId", "f-1"}, {"delta", -3}});
        // The frame costs 40 at this moment. The id is kept because the same sale is saved again
        // at the end.
        firstSale_ = shops_->created(shops_->ownToken, "/api/sales", sale("2026-03-02T10:00:00.000", kFirstSaleLines));
        write("POST", "/api/sales",
            sale("2026-03-05 12:00:00",
                Json::array({line("p-1", "product", "Cloth", 8, 3), line(nullptr, nullptr, "Repair kit", 5, 1)})));
        // The price rises between the two frame sales, so they cost 40 and 50, together 90.
        write("PATCH", "/api/inventory/frames/f-1", {{"purchase_price", 50}});
        write("POST", "/api/sales", sale("2026-03-10T09:00:00.000", Json::array({kFrameLine})));
        // This sale lies outside March, so the monthly figures must leave it out and the longer
        // trends must take it in.
        write("POST", "/api/sales",
            sale("2026-04-02T16:30:00.000", Json::array({line("l-1", "lens", "Clear SV", 25.5, 1)})));
        // An expense shares the route with the sales and differs by its type. Tea may appear in no
        // row and in no total.
        write("POST", "/api/sales",
            sale("2026-03-20T08:00:00.000", Json::array({line(nullptr, nullptr, "Tea", 3, 1)}), "expense"));
        // The prescription order is counted in rx_orders and rx_order_value alone and adds nothing
        // to the value of the goods sold.
        write("POST", "/api/prescriptions",
            {{"name", "Amira"}, {"date", "2026-03-07 10:00:00"}, {"subtotal", 120}, {"tax_rate", 0}, {"tax_amount", 0},
                {"total_amount", 120}, {"discount", 0}, {"advance_amount", 50}, {"balance", 70}});
        // Neither a later price nor the sale written again changes what the first sale cost.
        write("PATCH", "/api/inventory/frames/f-1", {{"purchase_price", 70}});
        write("PUT", "/api/sales/" + firstSale_, sale("2026-03-02T10:00:00.000", kFirstSaleLines));
    }
    void cleanupTestCase() { shops_.reset(); }

    void shouldReportTheMonthItemByItem()
    {
        const Json march = get(kPerformance + "?user_id=shop-a&from=2026-03-01&to=2026-03-31");
        const Json& rows = march.at("rows");
        QCOMPARE(rows.size(), 4U);
        QCOMPARE(rows.at(0).at("name"), Json("Lumen LM-1"));
        // Two frames at 100 make 200. Their cost is 40 + 50 = 90, which leaves 110, or 55 % of
        // 200.
        QCOMPARE(rows.at(0),
            Json({{"category", "frames"}, {"name", "Lumen LM-1"},
                {"linked", true}, {"units", 2}, {"value", 200}, {"cost", 90}, {"profit", 110}, {"margin_pct", 55},
                {"in_stock", -1}, {"last_sold", "2026-03-10T09:00:00"}}));
        const Json lens = rowNamed(rows, "Clear SV");
        // Two lenses cost 2 x 10 = 20 and brought 51, so the margin is 31 / 51 = 60.78 %.
        QCOMPARE(lens.at("cost"), Json(20));
        QCOMPARE(lens.at("margin_pct"), Json(60.78));
        // A row with a line sold without a cost has no profit.
        const Json cloth = rowNamed(rows, "Cloth");
        // The cloth's purchase price is 0, which counts as a cost not known and not as goods that
        // were free.
        QCOMPARE(cloth.at("cost"), Json());
        QCOMPARE(cloth.at("profit"), Json());
        const Json typed = rowNamed(rows, "Repair kit");
        // A line typed in at the till belongs to no item: it is counted among the products and has
        // no stock to show.
        QCOMPARE(typed.at("linked"), Json(false));
        QCOMPARE(typed.at("category"), Json("products"));
        QCOMPARE(typed.at("in_stock"), Json());

        // The value is 200 + 51 + 24 + 5 = 280, of which 251 has a known cost. Profit and margin
        // rest on that part alone: 251 - 110 = 141, and 141 / 251 = 56.18 %. The coverage is 251 /
        // 280 = 89.64 %.
        QCOMPARE(march.at("totals"),
            Json({{"units", 8}, {"value", 280}, {"cost", 110}, {"costed_value", 251}, {"profit", 141},
                {"margin_pct", 56.18}, {"cost_coverage_pct", 89.64}, {"items", 4}, {"pos_bills", 3}, {"rx_orders", 1},
                {"rx_order_value", 120}}));
        const Json& categories = march.at("by_category");
        // Contact lenses are listed although none were sold, and the order of the keys is checked
        // too.
        QCOMPARE(keysOf(categories), QStringList({"frames", "lenses", "contact_lenses", "products"}));
        QCOMPARE(categories.at("frames").at("pos_bills"), Json(2));
        QCOMPARE(categories.at("products").at("value"), Json(29));
        QCOMPARE(categories.at("products").at("profit"), Json());
        // Nothing was sold here, so the share would divide by zero; it is given as 0.
        QCOMPARE(categories.at("contact_lenses").at("cost_coverage_pct"), Json(0));
        QCOMPARE(march.at("best_by_value").at("name"), Json("Lumen LM-1"));
        // Three cloths beat two frames, though the frames brought far more money.
        QCOMPARE(march.at("best_by_units").at("name"), Json("Cloth"));
    }

    void shouldKeepEachStockLinesCostAsItWasWhenSold()
    {
        const Json products = get("/api/sales/" + firstSale_).at("data").at("products");
        // The cost is neither the 1 sent by the till nor the later 50 or 70, although the sale was
        // saved again after both changes.
        QCOMPARE(products.at(0).at("unit_cost"), Json(40));
        QCOMPARE(products.at(1).at("unit_cost"), Json(10));
    }

    void shouldBucketTheTrendByDayUpToSixtyTwoDaysElseByMonth_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<Json>("trend");
        // The first day is the sale of 151 less its cost of 40 + 20. On the second no line has a
        // cost, so the cost is 0 and the profit null.
        const Json march = Json::array({
            {{"bucket", "2026-03-02"}, {"value", 151}, {"profit", 91}, {"cost", 60}, {"units", 3}},
            {{"bucket", "2026-03-05"}, {"value", 29}, {"profit", nullptr}, {"cost", 0}, {"units", 4}},
            {{"bucket", "2026-03-10"}, {"value", 100}, {"profit", 50}, {"cost", 50}, {"units", 1}},
        });
        QTest::newRow("a month") << "&from=2026-03-01&to=2026-03-31" << march;
        // Both ends count: 31 days of March, 30 of April and the first of May make 62, the last
        // length shown by day.
        QTest::newRow("62 days") << "&from=2026-03-01&to=2026-05-01" << [&] {
            Json days = march;
            days.push_back({{"bucket", "2026-04-02"}, {"value", 25.5}, {"profit", 15.5}, {"cost", 10}, {"units", 1}});
            return days;
        }();
        // One more day turns the buckets into months. March has a profit although one of its days
        // has none, because it sums the lines with a cost: 251 - 110 = 141.
        QTest::newRow("63 days")
            << "&from=2026-03-01&to=2026-05-02"
            << Json::array({{{"bucket", "2026-03"}, {"value", 280}, {"profit", 141}, {"cost", 110}, {"units", 8}},
                   {{"bucket", "2026-04"}, {"value", 25.5}, {"profit", 15.5}, {"cost", 10}, {"units", 1}}});
        // Without dates the span runs from the first sale to the last, 2 March to 2 April. The
        // null trend asks for the number of buckets only: 4 by day, where months would give 2.
        QTest::newRow("the whole history spans 32 days") << "" << Json();
        QTest::newRow("one day") << "&from=2026-03-05&to=2026-03-05" << Json::array({march.at(1)});
    }
    void shouldBucketTheTrendByDayUpToSixtyTwoDaysElseByMonth()
    {
        QFETCH(QString, query);
        QFETCH(Json, trend);
        const Json answer = get(kPerformance + "?user_id=shop-a" + query);
        if (trend.is_null())
            QCOMPARE(answer.at("trend").size(), 4U);
        else
            QCOMPARE(answer.at("trend"), trend);
    }

    void shouldSnapshotTheStock()
    {
        // The totals cover the lens and the cloth: 3 + 10 = 13 pieces selling for 76.5 + 80 =
        // 156.5. Cost, profit and average cost come from the lens alone, as the cloth has no cost:
        // 3 x 10 = 30, 76.5 - 30 = 46.5, and 30 / 3 = 10.
        const Json insights = get(kInsights + "?user_id=shop-a");
        // The frame below zero is neither valued nor out of stock: it is a fault of the records.
        QCOMPARE(insights.at("valuation").at("totals"),
            Json({{"skus", 2}, {"units", 13}, {"cost", 30}, {"retail", 156.5}, {"profit", 46.5}, {"margin_pct", 60.78},
                {"avg_unit_cost", 10}, {"low_stock", 1}, {"out_of_stock", 0}}));
        QCOMPARE(keysOf(insights.at("valuation").at("categories")),
            QStringList({"frames", "lenses", "contact_lenses", "products"}));
        // The stock of -1 is shown as 0 here; subtracting it would make the total 12.
        QCOMPARE(insights.at("valuation").at("categories").at("frames").at("units"), Json(0));
        const Json& alerts = insights.at("alerts");
        QCOMPARE(alerts.at("low_stock").at("count"), Json(1));
        // The lens was stored without a minimum and is measured against 5, so its 3 pieces are
        // low.
        QCOMPARE(alerts.at("low_stock").at("items").at(0),
            Json({{"category", "lenses"}, {"id", "l-1"}, {"name", "Clear SV"}, {"qty", 3}, {"min_level", 5},
                {"cost", 10}, {"price", 25.5}, {"capital", 30}, {"last_sold", "2026-04-02T16:30:00"}}));
        QCOMPARE(alerts.at("out_of_stock"), Json({{"count", 0}, {"items", Json::array()}}));
        // Unsold for 90 days: the lens and the cloth; only the lens has a cost.
        const Json& slow = insights.at("slow_movers");
        QCOMPARE(slow.at("available"), Json(true));
        QCOMPARE(slow.at("days"), Json(90));
        QCOMPARE(slow.at("capital"), Json(30));
        // The cloth is counted but adds nothing to the capital, which stays at the lens's 30.
        QCOMPARE(slow.at("count"), Json(2));
        QCOMPARE(slow.at("items").at(0).at("name"), Json("Clear SV"));
        const Json& health = insights.at("data_health");
        QCOMPARE(keysOf(health), QStringList({"missing_cost", "missing_price", "cost_above_price", "negative_stock"}));
        QCOMPARE(health.at("missing_cost").at("items").at(0).at("name"), Json("Cloth"));
        QCOMPARE(health.at("missing_price").at("count"), Json(0));
        QCOMPARE(health.at("cost_above_price").at("count"), Json(0));
        // This is where the frame left out of the valuation turns up, with its real count.
        QCOMPARE(health.at("negative_stock").at("items").at(0).at("qty"), Json(-1));
        // The shop's last sale is that of 2 April 2026, so this holds once the day of the run is
        // more than 30 days later.
        QCOMPARE(insights.at("last_30_days").at("rows"), Json::array());
        // With no sales the profit is null here, whereas the audit answers 0 for a period without
        // sales.
        QCOMPARE(insights.at("last_30_days").at("totals").at("profit"), Json());
        const std::string generated = insights.at("generated_at").get<std::string>();
        QVERIFY2(generated.ends_with('Z'), generated.c_str());
    }

    void shouldAuditRealisedProfitOnlyWhenEveryLineHasItsCost_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<Json>("realised");
        // The audit leaves out the typed repair kit: 280 - 5 = 275, and 7 pieces instead of 8. The
        // cloth has no cost, so the profit is null and the margin falls back to 0.
        QTest::newRow("March, the cloth without a cost")
            << "&start_date=2026-03-01&end_date=2026-03-31"
            << Json({{"actualTotalRevenue", 275}, {"actualTotalCOGS", 110}, {"realizedNetProfit", nullptr},
                   {"realizedProfitMarginPct", 0}, {"actualItemsSold", 7}, {"cogsRecorded", false}, {"revenueBills", 3},
                   {"topEarningProductName", "Lumen LM-1"}, {"topEarningProductRevenue", 200},
                   {"mostSoldProductName", "Cloth"}, {"mostSoldProductQty", 3}});
        // The sale was made at nine in the morning, so an end date without a time has to reach to
        // the end of its day.
        QTest::newRow("the day of the second frame, a whole day")
            << "&start_date=2026-03-10&end_date=2026-03-10"
            << Json({{"actualTotalRevenue", 100}, {"actualTotalCOGS", 50}, {"realizedNetProfit", 50},
                   {"realizedProfitMarginPct", 50}, {"actualItemsSold", 1}, {"cogsRecorded", true}, {"revenueBills", 1},
                   {"topEarningProductName", "Lumen LM-1"}, {"topEarningProductRevenue", 100},
                   {"mostSoldProductName", "Lumen LM-1"}, {"mostSoldProductQty", 1}});
        // Where nothing was sold, no line lacks its cost, so the costs count as recorded and the
        // profit is 0 and not null.
        QTest::newRow("no sales") << "&start_date=2025-01-01&end_date=2025-01-31"
                                  << Json({{"actualTotalRevenue", 0}, {"actualTotalCOGS", 0}, {"realizedNetProfit", 0},
                                         {"realizedProfitMarginPct", 0}, {"actualItemsSold", 0}, {"cogsRecorded", true},
                                         {"revenueBills", 0}, {"topEarningProductName", nullptr},
                                         {"topEarningProductRevenue", 0}, {"mostSoldProductName", nullptr},
                                         {"mostSoldProductQty", 0}});
    }
    void shouldAuditRealisedProfitOnlyWhenEveryLineHasItsCost()
    {
        QFETCH(QString, period);
        QFETCH(Json, realised);
        const Json audit = get(kAudit + "?user_id=shop-a" + period);
        // Only the keys of the row are compared, as the answer holds more than these.
        for (const auto& [key, value] : realised.items())
            QCOMPARE(audit.at(key), value);
        // From here on the figures describe the stock as it is now, so they are the same for each
        // period.
        QCOMPARE(audit.at("totalInvestment"), Json(30));
        QCOMPARE(audit.at("projectedRevenue"), Json(156.5));
        QCOMPARE(audit.at("lowStockAlerts"), Json(1));
        // These are the lens and the cloth, the same two that the snapshot calls slow movers.
        QCOMPARE(audit.at("deadStockAlerts"), Json(2));
        QCOMPARE(audit.at("totalLenses"), Json(3));
        QCOMPARE(audit.at("stockProducts"), Json(10));
        QCOMPARE(audit.at("lensesStats"),
            Json({{"categoryName", "Lenses"}, {"totalTypesCount", 1}, {"totalPhysicalQty", 3},
                {"totalInvestmentCost", 30}, {"totalExpectedRevenue", 76.5}, {"projectedProfit", 46.5},
                {"profitMarginPercentage", 60.78}, {"weightedAverageCost", 10}, {"lowStockCount", 1},
                {"deadStockCount", 1}}));
        QCOMPARE(audit.at("categoryBreakdown").size(), 4U);
    }

    void shouldCountTheOlderReportsLastDayWhole()
    {
        // The end is given as midnight, yet the frame sold at nine that day is counted, so the
        // time of day is dropped. The first sale, on 2 March, falls outside.
        const Json old
            = get(kOldPerformance + "?user_id=shop-a&from=2026-03-05T00:00:00.000&to=2026-03-10T00:00:00.000");
        QCOMPARE(old.at("stats"),
            Json::array(
                {{{"category", "Frames"}, {"productName", "Lumen LM-1"}, {"unitsSold", 1}, {"totalRevenue", 100}},
                    {{"category", "Accessories & Products"}, {"productName", "Cloth"}, {"unitsSold", 3},
                        {"totalRevenue", 24}},
                    {{"category", "Accessories & Products"}, {"productName", "Repair kit"}, {"unitsSold", 1},
                        {"totalRevenue", 5}}}));
    }

    // A line's value is its share of the bill after the sale's discount: a frame of cost 60
    // sold at 100 less 20 made 80 and a profit of 20, a margin of 25 %. Shared out over two
    // lines, the shares add up to the discount. An item stocked today is no slow mover yet.
    void shouldValueEachLineAfterItsSalesDiscount()
    {
        // The shop is new and its own, so these sales cannot change the figures worked out for
        // shop-a.
        const QString token = shops_->backend.createToken("carol", "shop-c", "owner");
        const auto writeC = [&](const QByteArray& method, const QString& path, const Json& body) {
            const HttpReply reply = shops_->callAs(token, method, path, body);
            QVERIFY2(reply.status == 200 || reply.status == 201, reply.body.constData());
        };
        writeC("POST", "/api/inventory/frames",
            {{"id", "f-9"}, {"brand", "Vista"}, {"model_number", "VS-1"}, {"purchase_price", 60},
                {"selling_price", 100}, {"stock_quantity", 3}, {"min_stock_level", 1}});
        writeC("POST", "/api/inventory/lens",
            {{"id", "l-9"}, {"brand", "Clear"}, {"type", "SV"}, {"purchase_price", 10}, {"price", 25.5},
                {"quantity", 9}});
        // This runs after the frame and the lens and before the case, which so keeps today as its
        // date. Moving it down would make the case a third slow mover.
        stockedOn(*shops_, "shop-c", "2026-01-05T09:00:00.000Z");
        writeC("POST", "/api/inventory/products",
            {{"id", "p-9"}, {"name", "Case"}, {"quantity", 4}, {"purchase_price", 2}, {"selling_price", 9},
                {"barcode", "7009"}, {"category", "Accessories"}, {"brand", ""}, {"supplier", ""}});
        Json frame = line("f-9", "frame", "Vista VS-1", 100, 1);
        frame["unit_cost"] = 60;
        const auto discounted = [](const char* date, const Json& lines, double gross, double discount) {
            // sale() writes shop-a and the sum before the discount; both are replaced here, the
            // amount by what was really paid.
            Json sold = sale(date, lines);
            sold["user_id"] = "shop-c";
            sold.update(Json {{"gross_amount", gross}, {"subtotal", gross - discount}, {"discount", discount},
                {"tax_rate", 0}, {"tax_amount", 0}, {"amount", gross - discount}});
            return sold;
        };
        writeC("POST", "/api/sales", discounted("2026-05-10T10:00:00.000", Json::array({frame}), 100, 20));
        // The lines add up to 100 + 51 = 151, and 50.33 comes off. The frame bears 100 / 151 of
        // that, about 33.33, and the lens about 17.
        writeC("POST", "/api/sales",
            discounted("2026-05-12T10:00:00.000", Json::array({frame, line("l-9", "lens", "Clear SV", 25.5, 2)}), 151,
                50.33));

        const auto getC = [&](const QString& path) { return shops_->callAs(token, "GET", path).json(); };
        const Json day = getC(kAudit + "?start_date=2026-05-10&end_date=2026-05-10");
        QCOMPARE(day.at("actualTotalRevenue"), Json(80));
        QCOMPARE(day.at("realizedNetProfit"), Json(20));
        QCOMPARE(day.at("realizedProfitMarginPct"), Json(25));
        const Json may = getC(kPerformance + "?from=2026-05-01&to=2026-05-31");
        // The frame brought 80 in the first sale and 66.67 in the second, and the lens 51 - 17 =
        // 34.
        QCOMPARE(rowNamed(may.at("rows"), "Vista VS-1").at("value"), Json(146.67));
        QCOMPARE(rowNamed(may.at("rows"), "Clear SV").at("value"), Json(34));
        QCOMPARE(may.at("totals").at("value"), Json(180.67));
        // Two frames at 60 and two lenses at 10 cost 140, and 180.67 - 140 = 40.67.
        QCOMPARE(may.at("totals").at("profit"), Json(40.67));

        // Unsold for 90 days and in stock since January: the frame and the lens; the case
        // came in today.
        const Json slow = getC(kInsights).at("slow_movers");
        QCOMPARE(slow.at("count"), Json(2));
        QCOMPARE(ShopCalls::namesOf(slow.at("items")), QStringList({"Vista VS-1", "Clear SV"}));
        QCOMPARE(getC(kAudit).at("deadStockAlerts"), Json(2));
    }

    // The snapshot's last 30 days are the performance report of those days, without its
    // list of every sold item, which the snapshot does not show.
    void shouldSumTheLast30DaysAsThePerformanceReportWithoutItsRows()
    {
        // The last 30 days move with the clock, so this shop dates its sales back from today and
        // has some whenever the test runs.
        const QString token = shops_->backend.createToken("dina", "shop-d", "owner");
        const auto writeD = [&](const QString& path, const Json& body) {
            const HttpReply reply = shops_->callAs(token, "POST", path, body);
            QVERIFY2(reply.status == 200 || reply.status == 201, reply.body.constData());
        };
        writeD("/api/inventory/frames",
            {{"id", "f-4"}, {"brand", "Aurum"}, {"model_number", "AU-4"}, {"purchase_price", 30},
                {"selling_price", 90}, {"stock_quantity", 5}, {"min_stock_level", 1}});
        const QDate today = QDate::currentDate();
        const auto daysAgo = [&today](int days) {
            return today.addDays(-days).toString(Qt::ISODate).toStdString() + "T11:00:00.000";
        };
        for (const auto& [days, lines] : {std::pair {2, Json::array({line("f-4", "frame", "Aurum AU-4", 90, 2)})},
                 std::pair {5, Json::array({line("f-4", "frame", "Aurum AU-4", 90, 1),
                                   line(nullptr, nullptr, "Screw", 2, 4)})}}) {
            // The text made by daysAgo lives until the end of this statement, and sale() has
            // copied it into the JSON by then.
            Json sold = sale(daysAgo(days).c_str(), lines);
            sold["user_id"] = "shop-d";
            writeD("/api/sales", sold);
        }

        const Json last30 = shops_->callAs(token, "GET", kInsights).json().at("last_30_days");
        // Today counts as one of the days, so 30 days begin 29 days back.
        const Json report = shops_->callAs(token, "GET",
                                      kPerformance + "?from=" + today.addDays(-29).toString(Qt::ISODate)
                                          + "&to=" + today.toString(Qt::ISODate))
                                .json();

        // The shop did sell in these days, as the two rows of the report show, so the empty list
        // is a choice of the snapshot and not a lack of data.
        QCOMPARE(last30.at("rows"), Json::array());
        QCOMPARE(report.at("rows").size(), 2u);
        for (const char* key : {"totals", "by_category", "trend", "best_by_value", "best_by_units"})
            QCOMPARE(last30.at(key), report.at(key));
        // Four screws were sold against 2 + 1 = 3 frames.
        QCOMPARE(last30.at("best_by_units").at("name"), Json("Screw"));
        // The two sales come to 2 x 90 = 180 and 90 + 4 x 2 = 98.
        QCOMPARE(last30.at("totals").at("value"), Json(278));
    }

    void shouldRefuseABadDateOrAnotherShop_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("status");
        QTest::newRow("performance, no date") << kPerformance + "?from=March" << 400;
        // The text has the right form, so the check has to know the calendar and not just the
        // pattern.
        QTest::newRow("performance, a day the calendar lacks") << kPerformance + "?to=2026-02-30" << 400;
        QTest::newRow("older report, a bad time") << kOldPerformance + "?from=2026-03-01T25:00" << 400;
        QTest::newRow("audit, a bad start") << kAudit + "?start_date=2026-3-1" << 400;
        // An empty value is taken as no limit, the same as leaving the date out.
        QTest::newRow("audit, an empty end is open") << kAudit + "?end_date=" << 200;
        // Each of the four reports has to refuse a shop that is not the caller's, so a new report
        // belongs in this list.
        for (const QString& path : {kInsights, kPerformance, kOldPerformance, kAudit})
            QTest::newRow(qPrintable("another shop: " + path)) << path + "?user_id=shop-b" << 403;
    }
    void shouldRefuseABadDateOrAnotherShop()
    {
        QFETCH(QString, query);
        QFETCH(int, status);
        const HttpReply reply = shops_->call("GET", query);
        QVERIFY2(reply.status == status, reply.body.constData());
    }

    void shouldKeepEachShopApart()
    {
        // Nothing is ever written for shop-b, so a row or an order found here would have come from
        // another shop.
        const HttpReply reply = shops_->callAs(shops_->otherToken, "GET", kPerformance);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json().at("rows"), Json::array());
        QCOMPARE(reply.json().at("totals").at("rx_orders"), Json(0));
    }

private:
    void write(const QByteArray& method, const QString& path, const Json& body)
    {
        const HttpReply reply = shops_->call(method, path, body);
        // The return inside QVERIFY2 leaves only this helper, and the caller goes on. A failure
        // during initTestCase still counts against it, and Qt Test then skips the tests.
        QVERIFY2(reply.status == 200 || reply.status == 201, (path.toUtf8() + ": " + reply.body).constData());
    }
    Json get(const QString& path)
    {
        const HttpReply reply = shops_->call("GET", path);
        // The status is only reported as a warning, since this helper has to return a value; the
        // test itself then fails on the key it does not find.
        if (reply.status != 200)
            qWarning("%s: %d %s", qPrintable(path), reply.status, reply.body.constData());
        return reply.json();
    }

    std::unique_ptr<ShopCalls> shops_;
    // Set in initTestCase from the first sale, then used to save that sale again and to read back
    // its costs.
    QString firstSale_;
};

ZZ_TEST_GUILESS_MAIN(stock_report_routes_test, StockReportRoutesTest)
#include "stock_report_routes_test.moc"
