// The sales register's page from the local backend holding 50,000 sales over two years,
// 70 of them today: the page the register opens on (today, newest first), a page of every
// date sorted by amount, a page of one type, searched pages, and the period's and all time's
// figures. The goal is under 100 ms for each.
#include <benchmark/benchmark.h>

#include <QDate>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "backend_documents.h"
#include "backend_process.h"
#include "smoke_size.h"

namespace {

using Json = nlohmann::ordered_json;

const int kSales = smokeSize(50000, 700);
constexpr int kToday = 70;
const char* const kTypes[] = {"product", "prescription", "repairing", "product", "expense"};
const char* const kNames[] = {"Amira Haddad", "Bilal Khan", "Chen Wei", "Dana Aziz", "عمر فاروق"};

std::string dateOf(int i) {
  // The last kToday sales are today's; the others go back one day for every 70.
  const QDate day = QDate::currentDate().addDays(-(kSales - 1 - i) / kToday);
  return day.toString(Qt::ISODate).toStdString() + "T" + std::to_string(10 + i % 10) + ":15:00.000";
}

Json sale(int i) {
  const Json items = Json::array({{{"product", "Lens cleaner"}, {"amount", 12.5}, {"quantity", 2}},
                                  {{"product", "Frame"}, {"amount", 150 + i % 300}, {"quantity", 1}}});
  return {{"user_id", "bench-shop"},
          {"name", std::string(kNames[i % 5]) + " " + std::to_string(i)},
          {"contact_number", "0300-" + std::to_string(1000000 + i)},
          {"serial", "S-" + std::to_string(100000 + i)},
          {"remarks", i % 7 ? "" : "Deliver Friday | ADV_PAID: 200 | ADV_DATE: 2026-01-02"},
          {"type", kTypes[i % 5]},
          {"amount", 175 + i % 300},
          {"discount", i % 4 ? 0 : 10},
          {"payment_method", i % 3 ? "Cash" : "Card"},
          {"date", dateOf(i)},
          {"products_json", items.dump()},
          {"createdAt", dateOf(i) + "Z"}};
}

struct Shop {
  BackendProcess backend;
  std::string token = backend.createToken("bench-owner", "bench-shop", "owner").toStdString();
  bool filled = BackendDocuments::write(backend.databasePath(), "bench-shop", "/api/sales", kSales, sale);
};

Shop& shop() {
  static const std::unique_ptr<Shop> shop = std::make_unique<Shop>();
  return *shop;
}

std::string todaysBounds() {
  const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
  return "&from=" + today + "T00:00:00.000&to=" + today + "T23:59:59.000";
}

void ask(benchmark::State& state, const std::string& path) {
  Shop& fixture = shop();
  if (!fixture.filled) {
    state.SkipWithError("the sales could not be written");
    return;
  }
  httplib::Client client(fixture.backend.baseUrl().host().toStdString(), fixture.backend.baseUrl().port());
  const httplib::Headers headers{{"Authorization", "Bearer " + fixture.token}};
  for (auto _ : state) {
    const httplib::Result reply = client.Get(path, headers);
    if (!reply || reply->status != 200) {
      state.SkipWithError(reply ? ("answered " + std::to_string(reply->status) + ": " + reply->body).c_str()
                                : "not answered");
      return;
    }
    // Every case asks for sales the shop has: an empty page is a fault, not a fast answer.
    if (reply->body.find("\"total\":0}") != std::string::npos) {
      state.SkipWithError("found no sale");
      return;
    }
    benchmark::DoNotOptimize(reply->body.size());
  }
}

const std::string kList = "/api/sales?user_id=bench-shop&limit=20";

void BM_TodaysPageNewestFirst(benchmark::State& state) {
  ask(state, kList + "&type=all&search=&page=1&sortBy=created_at&sortDir=DESC" + todaysBounds());
}
BENCHMARK(BM_TodaysPageNewestFirst)->Unit(benchmark::kMillisecond);

void BM_EveryDatesMiddlePageByAmount(benchmark::State& state) {
  ask(state, kList + "&type=all&search=&from&to&sortBy=amount&sortDir=DESC&page=" + std::to_string(kSales / 40));
}
BENCHMARK(BM_EveryDatesMiddlePageByAmount)->Unit(benchmark::kMillisecond);

void BM_EveryDatesSearchedByName(benchmark::State& state) {
  ask(state, kList + "&type=prescription&search=bilal&from&to&sortBy=name&sortDir=ASC&page=2");
}
BENCHMARK(BM_EveryDatesSearchedByName)->Unit(benchmark::kMillisecond);

void BM_EveryDatesSearchedNewestFirst(benchmark::State& state) {
  ask(state, kList + "&type=all&search=0300-10001&from&to&sortBy=created_at&sortDir=DESC&page=1");
}
BENCHMARK(BM_EveryDatesSearchedNewestFirst)->Unit(benchmark::kMillisecond);

void BM_EveryDatesOfOneTypeNewestFirst(benchmark::State& state) {
  ask(state, kList + "&type=expense&search=&from&to&sortBy=created_at&sortDir=DESC&page=3");
}
BENCHMARK(BM_EveryDatesOfOneTypeNewestFirst)->Unit(benchmark::kMillisecond);

// A letter most sales hold somewhere: the search narrows little.
void BM_EveryDatesSearchedBroadlyByAmount(benchmark::State& state) {
  ask(state, kList + "&type=all&search=a&from&to&sortBy=amount&sortDir=DESC&page=5");
}
BENCHMARK(BM_EveryDatesSearchedBroadlyByAmount)->Unit(benchmark::kMillisecond);

void BM_TodaysFigures(benchmark::State& state) {
  ask(state, "/api/sales/stats?user_id=bench-shop&type=all" + todaysBounds());
}
BENCHMARK(BM_TodaysFigures)->Unit(benchmark::kMillisecond);

void BM_AllTimeFigures(benchmark::State& state) {
  ask(state, "/api/sales/stats?user_id=bench-shop&type=all&from&to");
}
BENCHMARK(BM_AllTimeFigures)->Unit(benchmark::kMillisecond);

}  // namespace
