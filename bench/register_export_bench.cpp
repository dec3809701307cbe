// The register's export of 10,000 orders: flattening them with sixteen eye entries each
// into spreadsheet rows (goal: under 300 ms), and the whole export read from the local
// backend and written as a workbook (goal: under 5 s).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "backend_documents.h"
#include "backend_process.h"
#include "chosen_file_dialogs.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/customers/register/export/customer_export.h"
#include "screens/customers/register/export/customer_export_rows.h"
#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "smoke_size.h"

namespace {

using Json = nlohmann::ordered_json;

// Both benchmarks take their count from here, so the flattening and the full export are measured
// on the same number of orders.
const int kOrders = smokeSize(10000, 500);
const std::string kShop = "bench-shop";

// Four sections times four fields give the sixteen entries, with keys such as "RIGHT EYE SPH". The
// value follows the order's number: order 3 gets "-3.25" throughout, while order 8 wraps round to
// "0.25", without a sign.
Json eyeData(int i) {
  Json eyes = Json::object();
  for (const char* section : {"RIGHT EYE", "LEFT EYE", "ADD", "IPD"}) {
    for (const char* field : {"SPH", "CYL", "AXIS", "VA"}) {
      eyes[std::string(section) + ' ' + field] = std::to_string(-(i % 8)) + ".25";
    }
  }
  return eyes;
}

// The amounts agree with each other: discount holds the price after the reduction, so 4000 less
// the advance of 1500 leaves the balance of 2500. The eye data goes in as JSON text inside the
// JSON, so a reader has to parse it a second time.
Json order(int i) {
  return {{"name", "Customer " + std::to_string(i)},
          {"serial", "ORD-" + std::to_string(i)},
          {"contact_number", "0300" + std::to_string(1000000 + i)},
          {"gender", i % 2 ? "Female" : "Male"},
          {"dob", "1985-04-12"},
          {"total_amount", 4500},
          {"discount", 4000},
          {"advance_amount", 1500},
          {"balance", 2500},
          {"status", "pending"},
          {"frame_details", "Ray-Ban RB5154"},
          {"lens_details", "R: Blue cut 1.56\nL: Blue cut 1.56"},
          {"due_date", "2026-03-05T18:00:00"},
          {"created_at", "2026-03-01 10:00:00"},
          {"eye_data", eyeData(i).dump()}};
}

void flattenOrders(benchmark::State& state) {
  std::vector<CustomerItem> rows;
  for (int i = 0; i < kOrders; ++i) {
    rows.push_back(CustomerItem::fromJson(std::make_shared<const Json>(order(i)), "prescriptions").value());
  }
  // The orders are already parsed into items here, so only the flattening into rows is timed.
  for (auto _ : state) {
    benchmark::DoNotOptimize(CustomerExportRows::rowsOf(rows, true));
  }
}
BENCHMARK(flattenOrders)->Unit(benchmark::kMillisecond);

// The orders written straight into the backend's database, stamped as it stamps them.
bool fillShop(const QString& databasePath) {
  return BackendDocuments::write(databasePath, kShop, "/api/prescriptions", kOrders, [](int i) {
    Json stored = order(i);
    // flattenOrders() reads the same order with created_at, so the key is swapped here and not in
    // order(); the stored document keeps a single creation time.
    stored.erase("created_at");
    stored["createdAt"] = "2026-03-01T10:00:00.000Z";
    return stored;
  });
}

void exportFromBackend(benchmark::State& state) {
  BackendProcess backend;
  if (!fillShop(backend.databasePath())) {
    state.SkipWithError("the orders could not be written");
    return;
  }
  // The address, the session token and the shop id are all in place before the API client is made
  // and the export starts.
  qputenv("ZZ_API_BASE_URL", backend.baseUrl().toString().toUtf8());
  SessionToken::set(backend.createToken(QStringLiteral("bench-owner"), QString::fromStdString(kShop),
                                        QStringLiteral("owner")));
  SettingsStore::instance().set(keys::shopId, QString::fromStdString(kShop));
  ApiService api;
  const QTemporaryDir folder;
  ChosenFileDialogs dialogs;
  // The workbook lands in a scratch folder that is deleted when the benchmark returns.
  dialogs.folder = folder.path();
  CustomerExport::Request request;
  request.userId = QString::fromStdString(kShop);
  request.filters.customerType = QStringLiteral("Prescription Customers");
  for (auto _ : state) {
    // waitFor() turns the event loop until the coroutine ends, so the time spent waiting for the
    // backend counts. No notice at all and a notice of another tone both end the run as an error.
    const std::optional<RegisterNotice> outcome = QCoro::waitFor(CustomerExport::run(request, api, dialogs, nullptr));
    if (!outcome || outcome->tone != RegisterNotice::Tone::Success) {
      state.SkipWithError("the export was not written");
      return;
    }
  }
}
// The backend works in a process of its own, which this program's CPU time would leave out; hence
// real time.
BENCHMARK(exportFromBackend)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The settings store of a scratch folder, not the user's.
  const QTemporaryDir data;
  // Both variables must be set before a benchmark first asks for SettingsStore::instance().
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", data.path().toUtf8());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
