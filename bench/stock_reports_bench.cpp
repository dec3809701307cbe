// The local backend's stock reports for a shop of 50,000 items (12,500 of each kind) that
// sold 200,000 lines in the last year (100,000 counter sales of two lines) and took 50,000
// prescription orders: the stock snapshot, and the performance and financial audit of that
// year. The goal is 200 ms each; "server_cpu_ms" is the backend's own processor time per
// answer.
#include <benchmark/benchmark.h>

#include <QDate>
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "backend_documents.h"
#include "backend_usage.h"
#include "backend_process.h"
#include "smoke_size.h"

namespace {

using Json = nlohmann::ordered_json;

// Both the items written and the ids that sales refer to are bounded by this number, so each sold
// id exists in its collection.
const int kItemsPerKind = smokeSize(12500, 250);
const int kSales = smokeSize(100000, 2000);
const int kOrders = smokeSize(50000, 1000);

struct Kind {
  const char* collection;
  const char* lineKind;
  const char* prefix;
};
// soldLine picks a kind by its index here, so the order decides which kinds are sold together.
constexpr std::array<Kind, 4> kKinds{{{"/api/inventory/frames", "frame", "frame-"},
                                      {"/api/inventory/lens", "lens", "lens-"},
                                      {"/api/inventory/contact-lenses", "contact_lens", "cl-"},
                                      {"/api/inventory/products", "product", "product-"}}};

// Every 13th item has no cost, every 17th is out of stock, every 29th below zero.
Json item(const Kind& kind, int i) {
  // The test for 29 comes first and wins where both match: item 493 (17 x 29) gets -2, item 34
  // gets 0, and item 39 gets 1 + 39 = 40, the highest.
  const int quantity = i % 29 == 0 ? -2 : i % 17 == 0 ? 0 : 1 + i % 40;
  Json record{{"id", kind.prefix + std::to_string(i)},
              {"brand", "Brand " + std::to_string(i % 60)},
              {"barcode", std::to_string(4000000 + i)}};
  // Frames keep their stock under "stock_quantity", the other kinds under "quantity"; lenses and
  // contact lenses share the last branch, with "price" for "selling_price". The std::string makes
  // this compare text, not pointers.
  if (std::string(kind.lineKind) == "frame") {
    record.update({{"model_number", "M-" + std::to_string(i)},
                   {"selling_price", 60.0 + i % 500},
                   {"stock_quantity", quantity},
                   {"min_stock_level", 3}});
  } else if (std::string(kind.lineKind) == "product") {
    record.update({{"name", "Product " + std::to_string(i)}, {"selling_price", 5.5 + i % 90}, {"quantity", quantity}});
  } else {
    record.update(
        {{"lens_type", "Monthly"}, {"type", "Single Vision"}, {"price", 20.25 + i % 70}, {"quantity", quantity}});
  }
  // The key is left out, not set to null or zero, when an item has no cost.
  if (i % 13 != 0) {
    record["purchase_price"] = 3.75 + i % 30;
  }
  return record;
}

// Goes back 0 to 364 days, the same span yearQuery asks for, so no record falls outside the year.
// The hour stays within 10 to 18 and needs no padding: i = 364 gives the oldest day at 14:20.
std::string dateOf(int i) {
  const QDate day = QDate::currentDate().addDays(-(i % 365));
  return day.toString(Qt::ISODate).toStdString() + "T" + std::to_string(10 + i % 9) + ":20:00.000";
}

Json soldLine(int n) {
  const Kind& kind = kKinds[static_cast<std::size_t>(n % 4)];
  const int i = (n * 7919) % kItemsPerKind;
  Json line{{"id", kind.prefix + std::to_string(i)},
            {"inventory_type", kind.lineKind},
            {"product", "Item " + std::to_string(i)},
            {"amount", 25.0 + i % 80},
            {"quantity", 1 + n % 3}};
  // Same rule and formula as the purchase price in item, so a line's cost equals its item's: 28.75
  // for lens-2095. Change both together.
  if (i % 13 != 0) {
    line["unit_cost"] = 3.75 + i % 30;
  }
  return line;
}

Json sale(int i) {
  const Json lines = Json::array({soldLine(2 * i), soldLine(2 * i + 1)});
  return {{"user_id", "bench-shop"},
          {"name", "Walk-in " + std::to_string(i)},
          {"type", "product"},
          {"amount", 100 + i % 300},
          {"payment_method", "Cash"},
          {"date", dateOf(i)},
          {"products_json", lines.dump()},
          {"createdAt", dateOf(i) + "Z"}};
}

// Totals run from 80 to 479 against an advance of 40, so each order still has a balance due.
Json order(int i) {
  return {{"user_id", "bench-shop"},
          {"name", "Customer " + std::to_string(i)},
          {"date", dateOf(i)},
          {"total_amount", 80 + i % 400},
          {"advance_amount", 40},
          {"createdAt", dateOf(i) + "Z"}};
}

// Members are built in order: fill needs the backend's database, so "filled" stays last.
struct Shop {
  BackendProcess backend;
  std::string token = backend.createToken("bench-owner", "bench-shop", "owner").toStdString();
  bool filled = fill();

  // Writes straight to the database and stops at the first failure, which leaves "filled" false.
  bool fill() {
    for (const Kind& kind : kKinds) {
      if (!BackendDocuments::write(backend.databasePath(), "bench-shop", kind.collection, kItemsPerKind,
                                   [&kind](int i) { return item(kind, i); })) {
        return false;
      }
    }
    return BackendDocuments::write(backend.databasePath(), "bench-shop", "/api/sales", kSales, sale) &&
           BackendDocuments::write(backend.databasePath(), "bench-shop", "/api/prescriptions", kOrders, order);
  }
};

constexpr auto ask = backend_usage::askShop<Shop>;

// Both ends are named days, today and 364 days before it, 365 in all. The parameter names are
// passed in because the two reports call them differently.
std::string yearQuery(const char* fromName, const char* toName) {
  const QDate today = QDate::currentDate();
  return std::string("?user_id=bench-shop&") + fromName + "=" +
         today.addDays(-364).toString(Qt::ISODate).toStdString() + "&" + toName + "=" +
         today.toString(Qt::ISODate).toStdString();
}

void BM_StockInsights(benchmark::State& state) { ask(state, "/api/inventory/stock-insights?user_id=bench-shop"); }
BENCHMARK(BM_StockInsights)->Unit(benchmark::kMillisecond);

void BM_StockPerformanceOfAYear(benchmark::State& state) {
  ask(state, "/api/inventory/stock-performance" + yearQuery("from", "to"));
}
BENCHMARK(BM_StockPerformanceOfAYear)->Unit(benchmark::kMillisecond);

void BM_FinancialAuditOfAYear(benchmark::State& state) {
  ask(state, "/api/inventory/financial-audit" + yearQuery("start_date", "end_date"));
}
BENCHMARK(BM_FinancialAuditOfAYear)->Unit(benchmark::kMillisecond);

}  // namespace
