// How fast the local backend answers the frame list's request: a page of 100 of 50,000
// frames, searched and sorted by price, also right after another shop wrote. The goal is
// under 50 ms.
#include <benchmark/benchmark.h>


#include <httplib.h>

#include <nlohmann/json.hpp>

#include "backend_documents.h"
#include "backend_process.h"
#include "smoke_size.h"

namespace {

using Json = nlohmann::ordered_json;

// Enough in the smoke run for the searched page to be a full one.
const int kFrames = smokeSize(50000, 2000);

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

const std::string kPage =
    "/api/inventory/frames?page=3&limit=100&q=lum&sortBy=selling_price&sortDir=desc&user_id=bench-shop";

// The page asked again and again; after `betweenAsks` each time, untimed.
template <class Between>
void askPage(benchmark::State& state, Between betweenAsks) {
  BackendProcess backend;
  const QString token = backend.createToken(QStringLiteral("bench-owner"), QStringLiteral("bench-shop"),
                                            QStringLiteral("owner"));
  const QString otherToken = backend.createToken(QStringLiteral("other-owner"), QStringLiteral("other-shop"),
                                                 QStringLiteral("owner"));
  if (!fillShop(backend.databasePath(), "bench-shop")) {
    state.SkipWithError("the frames could not be written");
    return;
  }
  // A plain client, so that what is measured is the backend's answer.
  httplib::Client client(backend.baseUrl().host().toStdString(), backend.baseUrl().port());
  const httplib::Headers headers{{"Authorization", "Bearer " + token.toStdString()}};
  const httplib::Headers otherHeaders{{"Authorization", "Bearer " + otherToken.toStdString()}};
  for (auto _ : state) {
    state.PauseTiming();
    betweenAsks(client, otherHeaders);
    state.ResumeTiming();
    const httplib::Result reply = client.Get(kPage, headers);
    if (!reply || reply->status != 200) {
      state.SkipWithError("the page was not answered");
      return;
    }
    benchmark::DoNotOptimize(reply->body.size());
  }
}

void searchedSortedPage(benchmark::State& state) {
  askPage(state, [](httplib::Client&, const httplib::Headers&) {});
}
BENCHMARK(searchedSortedPage)->Unit(benchmark::kMillisecond);

// Another shop's write has nothing to do with this shop's frames.
void searchedSortedPageAfterAnotherShopsWrite(benchmark::State& state) {
  int written = 0;
  askPage(state, [&written](httplib::Client& client, const httplib::Headers& otherHeaders) {
    const Json frame{{"brand", "Other"}, {"model_number", "O-" + std::to_string(++written)},
                     {"purchase_price", 10.0}, {"selling_price", 20.0}, {"stock_quantity", 1}};
    benchmark::DoNotOptimize(client.Post("/api/inventory/frames", otherHeaders, frame.dump(), "application/json"));
  });
}
BENCHMARK(searchedSortedPageAfterAnotherShopsWrite)->Unit(benchmark::kMillisecond);

}  // namespace
