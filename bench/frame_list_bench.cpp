// How fast the local backend answers the frame list's request: a page of 100 of 20,000
// frames, searched and sorted by price. The goal is under 50 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "backend_documents.h"
#include "backend_process.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kFrames = 20000;

// The shop's frames written straight into the backend's database.
bool fillShop(const QString& databasePath, const std::string& shop) {
  const char* brands[] = {"Lumen", "Corta", "Vista", "Nordic Eye", "Aurum"};
  return BackendDocuments::write(databasePath, shop, "/api/inventory/frames", kFrames, [&](int i) {
    return Json{{"id", "frame-" + std::to_string(i)},
                {"brand", brands[i % 5]},
                {"model_number", "M-" + std::to_string(i)},
                {"barcode", std::to_string(4000000 + i)},
                {"color", i % 3 ? "Black" : "Gold"},
                {"frame_type", i % 2 ? "Full Rim" : "Rimless"},
                {"purchase_price", 20.0 + i % 50},
                {"selling_price", 60.0 + (i * 7) % 500},
                {"stock_quantity", i % 17},
                {"min_stock_level", 2},
                {"createdAt", "2026-01-01T00:00:00.000Z"}};
  });
}

void searchedSortedPage(benchmark::State& state) {
  BackendProcess backend;
  const QString token = backend.createToken(QStringLiteral("bench-owner"), QStringLiteral("bench-shop"),
                                            QStringLiteral("owner"));
  if (!fillShop(backend.databasePath(), "bench-shop")) {
    state.SkipWithError("the frames could not be written");
    return;
  }
  // A plain client, so that what is measured is the backend's answer.
  httplib::Client client(backend.baseUrl().host().toStdString(), backend.baseUrl().port());
  const httplib::Headers headers{{"Authorization", "Bearer " + token.toStdString()}};
  const std::string page =
      "/api/inventory/frames?page=3&limit=100&q=lum&sortBy=selling_price&sortDir=desc&user_id=bench-shop";
  for (auto _ : state) {
    const httplib::Result reply = client.Get(page, headers);
    if (!reply || reply->status != 200) {
      state.SkipWithError("the page was not answered");
      return;
    }
    benchmark::DoNotOptimize(reply->body.size());
  }
}
BENCHMARK(searchedSortedPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
