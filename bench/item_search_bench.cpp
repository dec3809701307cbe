// The sale form's item options for a three-letter search: the four inventory lists of
// 10,000 records each asked at once through the REST client, their answers read back in
// the order the options are offered (products, contact lenses, frames, lenses). The goal
// is under 300 ms from the keystroke to the last option.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <array>
#include <string>
#include <vector>

#include "backend_documents.h"
#include "backend_process.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/api_service.h"
#include "services/http/session_token.h"
#include "smoke_size.h"

namespace {

using Json = nlohmann::ordered_json;

const int kRecords = smokeSize(10000, 400);
const QString kShop = QStringLiteral("bench-shop");
const char* const kBrands[] = {"Lumen", "Corta", "Vista", "Nordic Eye", "Aurum", "عدسة"};
// Typed at the till: a brand's start, a model's, and one that most records hold.
const std::array<QString, 3> kSearches{QStringLiteral("lum"), QStringLiteral("m-1"), QStringLiteral("ens")};

struct List {
  const char* path;
  const char* kind;
};

// In the order the options are offered.
constexpr std::array<List, 4> kLists{List{"/api/inventory/products", "product"},
                                     List{"/api/inventory/contact-lenses", "contact_lens"},
                                     List{"/api/inventory/frames", "frame"},
                                     List{"/api/inventory/lens", "lens"}};

Json recordOf(const std::string& kind, int i) {
  const std::string n = std::to_string(i);
  Json record{{"id", kind + "-" + n}, {"brand", kBrands[i % 6]}, {"barcode", std::to_string(4000000 + i)},
              {"model_number", "M-" + n}, {"name", std::string(kBrands[i % 6]) + " lens cloth " + n},
              {"lens_type", i % 2 ? "Monthly" : "Single Vision"}, {"price", 20 + i % 90},
              {"selling_price", 60 + i % 500}, {"quantity", i % 17}};
  record["createdAt"] = "2026-01-01T00:00:" + std::to_string(10 + i % 50) + ".000Z";
  return record;
}

// The four lists asked together; the answers read in the options' order.
QCoro::Task<Json> optionsFor(ApiService& api, QString search) {
  std::vector<QCoro::Task<ApiResult>> asked;
  asked.reserve(kLists.size());
  for (const List& list : kLists) {
    const Json params{{"user_id", kShop.toStdString()}, {"q", search.toStdString()}, {"limit", 10}};
    asked.push_back(api.get(QString::fromLatin1(list.path), params));
  }
  Json options = Json::array();
  for (std::size_t i = 0; i < kLists.size(); ++i) {
    const ApiResult answer = co_await std::move(asked.at(i));
    if (!answer || !answer->body.contains("data")) {
      co_return Json();
    }
    for (Json option : answer->body.at("data")) {
      option["inventory_type"] = kLists.at(i).kind;
      options.push_back(std::move(option));
    }
  }
  co_return options;
}

void searchOptions(benchmark::State& state) {
  BackendProcess backend;
  qputenv("ZZ_API_BASE_URL", backend.baseUrl().toString().toUtf8());
  for (const List& list : kLists) {
    const std::string kind = list.kind;
    if (!BackendDocuments::write(backend.databasePath(), kShop.toStdString(), list.path, kRecords,
                                 [&kind](int i) { return recordOf(kind, i); })) {
      state.SkipWithError("the records could not be written");
      return;
    }
  }
  ApiService api;
  SessionToken::set(backend.createToken(QStringLiteral("bench-owner"), kShop, QStringLiteral("owner")));
  SettingsStore::instance().set(keys::shopId, kShop);
  const QString& search = kSearches.at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(search.toStdString());
  for (auto _ : state) {
    const Json options = QCoro::waitFor(optionsFor(api, search));
    if (!options.is_array() || options.empty()) {
      state.SkipWithError("a search found no options");
      return;
    }
    benchmark::DoNotOptimize(options.size());
  }
}
BENCHMARK(searchOptions)->DenseRange(0, kSearches.size() - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The settings store of a scratch folder, not the user's.
  const QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
