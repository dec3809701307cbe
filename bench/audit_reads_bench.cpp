// The owner's audit from the local backend of a shop holding 100,000 sales and 100,000
// voids and edits over the last 60 days, made by eight people on four counters: the
// staff summary of the whole period and of one person, the flagged discounts, and a page
// of 200 events at the start and in the middle of the history. The goals are under 1 s
// for the summary and under 100 ms for a page.
#include <benchmark/benchmark.h>

#include <QDate>


#include <nlohmann/json.hpp>

#include <string>

#include "backend_documents.h"
#include "backend_usage.h"
#include "backend_process.h"
#include "smoke_size.h"

namespace {

using Json = nlohmann::ordered_json;

const int kSales = smokeSize(100000, 1000);
const int kEvents = smokeSize(100000, 1000);
constexpr int kDays = 60;

// Multiplies before the integer division, so the indexes spread evenly over kDays days ending
// today. With a count of 100,000, index 0 falls 59 days ago and index 99,999 gives 5,999,940 /
// 100,000 = 59, which is today.
std::string dayOf(int i, int count) {
  return QDate::currentDate().addDays(-(kDays - 1) + i * kDays / count).toString(Qt::ISODate).toStdString();
}

// Spread over the period in time order, one second apart within a day.
std::string createdAt(int i, int count) {
  // Ten hours of seconds, so times run from 08:00:00 to 17:59:59. Adding 100 and dropping the
  // first digit pads to two places: index 3661 gives hour 9, minute 101 cut to 01 and second 101
  // cut to 01.
  const int second = i % 36000;
  const std::string hh = std::to_string(8 + second / 3600);
  const std::string mm = std::to_string(100 + second / 60 % 60).substr(1);
  const std::string ss = std::to_string(100 + second % 60).substr(1);
  return dayOf(i, count) + "T" + (hh.size() < 2 ? "0" : "") + hh + ":" + mm + ":" + ss + ".000Z";
}

Json sale(int i) {
  const Json items = Json::array({{{"product", "Frame"}, {"inventory_type", "frame"}, {"amount", 150 + i % 300}},
                                  {{"product", "Lens"}, {"inventory_type", "lens"}, {"amount", 60}, {"quantity", 2}}});
  // The sum of the two lines above, a frame at 150 + i % 300 and two lenses at 60; a change to
  // either must be made here too.
  const double gross = 270 + i % 300;
  // One sale in five has a discount: 20% where i is also a multiple of 3, over the limit_pct of
  // 10, otherwise 5%, under it. Sale 15 has gross 285, discount 57 and amount 228.
  const double discount = i % 5 ? 0 : gross * (i % 3 ? 0.05 : 0.2);
  const std::string actor = "staff-" + std::to_string(i % 8);
  return {{"user_id", "bench-shop"},
          {"name", "Customer " + std::to_string(i)},
          {"serial", "S-" + std::to_string(100000 + i)},
          {"type", "product"},
          {"gross_amount", gross},
          {"discount", discount},
          {"amount", gross - discount},
          {"payment_method", i % 3 ? "Cash" : "Card"},
          {"products_json", items.dump()},
          {"txn_kind", i % 11 ? "sale" : "advance"},
          {"actor_id", actor},
          {"actor_name", "Staff " + std::to_string(i % 8)},
          {"actor_role", "staff"},
          {"terminal_id", "till-" + std::to_string(i % 4)},
          {"limit_pct", 10},
          {"discount_approval", discount > 0 ? "pending" : ""},
          {"createdAt", createdAt(i, kSales)}};
}

// Odd indexes make voids and even ones edits, the split Shop relies on. As the person is i % 8,
// odd-numbered staff have only voids and even-numbered staff only edits.
Json event(int i) {
  Json before = sale(i);
  // The copied sale loses its time, which was spread by kSales; the event gets its own, spread by
  // kEvents.
  before.erase("createdAt");
  Json entry{{"sale_id", std::to_string(i + 1)},
             {"actor_id", "staff-" + std::to_string(i % 8)},
             {"actor_name", "Staff " + std::to_string(i % 8)},
             {"actor_role", "staff"},
             {"sale", std::move(before)},
             {"createdAt", createdAt(i, kEvents)}};
  if (i % 2) {
    entry["reason_code"] = "wrong_price";
    entry["reason_note"] = "Rang up twice";
  } else {
    // Here i is even, so i % 4 is 2 or 0 and the two types alternate.
    entry["event_type"] = i % 4 ? "SALE_EDITED" : "POST_CLOSE_EDIT";
    entry["new_total"] = 100;
  }
  return entry;
}

// Members are built in the order declared: the token and the fill both need the backend. The &&
// stops at the first collection that fails and leaves `filled` false, which askShop checks.
struct Shop {
  BackendProcess backend;
  std::string token = backend.createToken("bench-owner", "bench-shop", "owner").toStdString();
  bool filled = BackendDocuments::write(backend.databasePath(), "bench-shop", "/api/sales", kSales, sale) &&
                BackendDocuments::write(backend.databasePath(), "bench-shop", "deleted_sales", kEvents / 2,
                                        [](int i) { return event(2 * i + 1); }) &&
                BackendDocuments::write(backend.databasePath(), "bench-shop", "sale_edits", kEvents / 2,
                                        [](int i) { return event(2 * i); });
};

// A single instantiation, so the benchmarks here share one static shop and pay for its fill once.
constexpr auto ask = backend_usage::askShop<Shop>;

std::string period() {
  return "/api/pos/audit/%s?user_id=bench-shop&range=custom&tz_offset_min=0&from=" + dayOf(0, 1) +
         "&to=" + QDate::currentDate().toString(Qt::ISODate).toStdString();
}

// `more` lands at the end of a query already begun, so it must start with an ampersand.
std::string audit(const std::string& read, const std::string& more = {}) {
  std::string path = period();
  path.replace(path.find("%s"), 2, read);
  return path + more;
}

void BM_StaffSummaryOfTheWholePeriod(benchmark::State& state) { ask(state, audit("staff-summary")); }
BENCHMARK(BM_StaffSummaryOfTheWholePeriod)->Unit(benchmark::kMillisecond);

void BM_StaffSummaryOfOnePerson(benchmark::State& state) { ask(state, audit("staff-summary", "&staff_id=staff-3")); }
BENCHMARK(BM_StaffSummaryOfOnePerson)->Unit(benchmark::kMillisecond);

void BM_TodaysStaffSummary(benchmark::State& state) {
  ask(state, "/api/pos/audit/staff-summary?user_id=bench-shop&range=today&tz_offset_min=0");
}
BENCHMARK(BM_TodaysStaffSummary)->Unit(benchmark::kMillisecond);

void BM_FlaggedDiscountsOfAWeek(benchmark::State& state) {
  ask(state, "/api/pos/audit/discount-leakage?user_id=bench-shop&range=last7&tz_offset_min=0&only_flagged=1");
}
BENCHMARK(BM_FlaggedDiscountsOfAWeek)->Unit(benchmark::kMillisecond);

void BM_FirstPageOfEvents(benchmark::State& state) { ask(state, audit("void-history", "&page=1&limit=200")); }
BENCHMARK(BM_FirstPageOfEvents)->Unit(benchmark::kMillisecond);

void BM_MiddlePageOfEvents(benchmark::State& state) {
  // Half of the kEvents / 200 pages, plus one: with 100,000 events this is page 251, which begins
  // after the first 50,000.
  ask(state, audit("void-history", "&page=" + std::to_string(kEvents / 400 + 1) + "&limit=200"));
}
BENCHMARK(BM_MiddlePageOfEvents)->Unit(benchmark::kMillisecond);

void BM_PageOfOnePersonsEvents(benchmark::State& state) {
  // One event in eight is by staff-5: 12,500 of 100,000, or 63 pages of 200, so page 20 is well
  // inside the list.
  ask(state, audit("void-history", "&staff_id=staff-5&page=20&limit=200"));
}
BENCHMARK(BM_PageOfOnePersonsEvents)->Unit(benchmark::kMillisecond);

}  // namespace
