// How the till's own reads grow with the shop and with its shifts: a shop whose first
// counter rang up 50,000 sales over past shifts (ZZ_BENCH_RECORDS=200000 by hand), and three
// counters each with an open shift of 5,000 sales and a few cash movements. The counter
// opening (its bootstrap) must take at most 20 ms of server time whatever the shop's size,
// the banner's current shift 10 ms whatever the shift's length, the shift list 50 ms.
// "server_cpu_ms" is the backend's own processor time per answer, "rss_mb" its memory.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <QDate>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "backend_documents.h"
#include "backend_process.h"
#include "backend_usage.h"
#include "smoke_size.h"

namespace {

using Json = nlohmann::ordered_json;

const int kRecords = shopRecords();
const int kShiftSales = smokeSize(5000, 100);
// A past shift every 250 sales: 200 of them at 50,000.
const int kPastShifts = kRecords / 250;
constexpr std::array<const char*, 3> kTerminals{"till-1", "till-2", "till-3"};

std::string dayBefore(int days) { return QDate::currentDate().addDays(-days).toString(Qt::ISODate).toStdString(); }

// The i-th sale of `count` on `terminal`, numbered `seq` in its ledger, in `shift` of `day`.
Json tillSale(int i, const std::string& terminal, int seq, const std::string& shift, const std::string& day) {
  const char* kinds[] = {"sale", "sale", "sale", "advance", "balance", "return", "expense"};
  const std::string kind = kinds[i % 7];
  return {{"name", "Walk-in " + std::to_string(i)},
          {"type", kind == "expense" ? "expense" : "product"},
          {"txn_kind", kind},
          {"amount", 100 + i % 300},
          {"discount", kind == "sale" ? i % 5 : 0},
          {"payment_method", i % 4 ? "Cash" : "Card"},
          {"date", day + "T10:20:00"},
          {"business_date", day},
          {"shift_uuid", shift},
          {"terminal_id", terminal},
          {"terminal_seq", seq},
          {"createdAt", day + "T10:20:00.000Z"}};
}

struct Shop {
  BackendProcess backend;
  std::string token = backend.createToken("bench-owner", "bench-shop", "owner").toStdString();
  httplib::Client client{backend.baseUrl().host().toStdString(), backend.baseUrl().port()};
  bool filled = fill();

  bool post(const std::string& path, Json body) {
    body["user_id"] = "bench-shop";
    const auto reply = client.Post(path, {{"Authorization", "Bearer " + token}}, body.dump(), "application/json");
    return reply && reply->status == 200;
  }

  bool open(const std::string& shift, const std::string& terminal, const std::string& day) {
    return post("/api/pos/shifts/open", {{"shift_uuid", shift},
                                         {"terminal_id", terminal},
                                         {"opening_float", 100},
                                         {"client_opened_at", day + "T09:00:00"},
                                         {"business_date", day}});
  }

  bool fill() {
    client.set_read_timeout(120);
    for (const char* terminal : kTerminals) {
      if (!post("/api/device/register", {{"device_id", terminal}})) {
        return false;
      }
    }
    // The first counter's past: its shifts, one a day, each with its sales.
    const auto pastShift = [](int i) { return i * kPastShifts / kRecords; };
    const auto pastDay = [](int shift) { return dayBefore(kPastShifts - shift + 1); };
    if (!BackendDocuments::write(backend.databasePath(), "bench-shop", "/api/sales", kRecords, [&](int i) {
          const int shift = pastShift(i);
          return tillSale(i, "till-1", i + 1, "past-" + std::to_string(shift), pastDay(shift));
        })) {
      return false;
    }
    for (int shift = 0; shift < kPastShifts; ++shift) {
      const std::string uuid = "past-" + std::to_string(shift);
      if (!open(uuid, "till-1", pastDay(shift)) ||
          !post("/api/pos/shifts/close", {{"shift_uuid", uuid},
                                          {"terminal_id", "till-1"},
                                          {"z_seq", shift + 1},
                                          {"counted_cash", 100},
                                          {"client_closed_at", pastDay(shift) + "T18:00:00"}})) {
        return false;
      }
    }
    // Today's shifts, open on every counter.
    const std::string today = dayBefore(0);
    for (std::size_t t = 0; t < kTerminals.size(); ++t) {
      const std::string uuid = std::string("now-") + kTerminals[t];
      if (!open(uuid, kTerminals[t], today) ||
          !BackendDocuments::write(backend.databasePath(), "bench-shop", "/api/sales", kShiftSales, [&](int i) {
            return tillSale(i, kTerminals[t], kRecords + i + 1, uuid, today);
          })) {
        return false;
      }
      for (const char* kind : {"pay_in", "pay_out", "petty_expense", "safe_drop"}) {
        if (!post("/api/pos/shifts/cash-movement", {{"id", uuid + kind},
                                                    {"shift_uuid", uuid},
                                                    {"terminal_id", kTerminals[t]},
                                                    {"kind", kind},
                                                    {"amount", 5}})) {
          return false;
        }
      }
    }
    return true;
  }
};

constexpr auto ask = backend_usage::askShop<Shop>;

void BM_TillBootstrap(benchmark::State& state) {
  ask(state, "/api/pos/bootstrap?user_id=bench-shop&terminal_id=till-1");
}
BENCHMARK(BM_TillBootstrap)->Unit(benchmark::kMillisecond);

void BM_CurrentShiftOf5000Sales(benchmark::State& state) {
  ask(state, "/api/pos/shifts/current?user_id=bench-shop&terminal_id=till-1");
}
BENCHMARK(BM_CurrentShiftOf5000Sales)->Unit(benchmark::kMillisecond);

void BM_ShiftListFirstPage(benchmark::State& state) { ask(state, "/api/shifts?user_id=bench-shop&page=1&limit=15"); }
BENCHMARK(BM_ShiftListFirstPage)->Unit(benchmark::kMillisecond);

void BM_ShiftListLastPage(benchmark::State& state) {
  ask(state, "/api/shifts?user_id=bench-shop&limit=15&page=" + std::to_string((kPastShifts + 3 + 14) / 15));
}
BENCHMARK(BM_ShiftListLastPage)->Unit(benchmark::kMillisecond);

}  // namespace
