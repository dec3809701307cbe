// How long the order form takes from the two inventory answers to its frame and lens
// records: 2,000 frames and 10,000 lens lines, read the way the form's loads read them.
// Reading the decoded answers into records (inventoryRowsToRecords) must stay under
// 100 ms; decoding the texts, the HTTP layer's part, is measured beside it.
#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "platform/local_zone.h"
#include "screens/inventory/models/frame_model.h"
#include "screens/inventory/models/lens_model.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kFrames = 2000;
constexpr int kLensLines = 10000;

// The answer texts, shaped as the backend sends them.
std::string framesAnswer() {
  Json rows = Json::array();
  for (int i = 0; i < kFrames; ++i) {
    rows.push_back({{"id", std::to_string(i + 1)}, {"barcode", std::to_string(4100000 + i)}, {"user_id", "shop-1"},
                    {"brand", "Brand " + std::to_string(i % 40)}, {"model_number", "M-" + std::to_string(i)},
                    {"color", "Black"}, {"size", "52-18-145"}, {"frame_type", "Full Rim"}, {"shape", "Square"},
                    {"gender", "Unisex"}, {"purchase_price", 40.0}, {"selling_price", 110.5},
                    {"stock_quantity", i % 12}, {"min_stock_level", 2}, {"supplier_name", "Harbour Frames"},
                    {"supplier_contact", "+15550120"}, {"description", ""}, {"total_sold", i % 7},
                    {"total_revenue", 770.0}, {"date_added", "2026-10-01T09:00:00.000Z"},
                    {"last_updated", "2026-11-02T10:30:00.000Z"}});
  }
  return Json{{"success", true}, {"data", rows}, {"pageInfo", {{"page", 1}, {"limit", kFrames}, {"total", kFrames}}}}
      .dump();
}

std::string lensAnswer() {
  Json rows = Json::array();
  for (int i = 0; i < kLensLines; ++i) {
    rows.push_back({{"id", std::to_string(i + 1)}, {"user_id", "shop-1"}, {"barcode", std::to_string(5200000 + i)},
                    {"sph", i % 2 == 0 ? "-1.25" : "+2.00"}, {"cyl", "-0.50"}, {"axis", 180}, {"add_power", nullptr},
                    {"type", "Single Vision"}, {"coatings", R"(["Anti-Glare","Blue Cut"])"}, {"quantity", i % 9},
                    {"sold", i % 4}, {"supplier", "Clearview Lens Lab"}, {"brand", "ClearSight"}, {"diameter", 65.0},
                    {"price", 20.0}, {"purchase_price", 6.0}, {"supplier_contact", "+15550110"}, {"va", ""},
                    {"created_at", "2026-10-01T09:00:00"}, {"updated_at", "2026-10-01T09:00:00"}});
  }
  return Json{{"success", true}, {"data", rows}, {"pageInfo", {{"page", 1}, {"limit", kLensLines}, {"total", kLensLines}}}}
      .dump();
}

// The rows of an answer: the body itself when it is a list, else its "data".
const Json& rowsOf(const Json& body) {
  static const Json none = Json::array();
  if (body.is_array()) {
    return body;
  }
  const auto data = body.find("data");
  return data != body.end() && data->is_array() ? *data : none;
}

void readFrames(const Json& body, std::vector<FrameModel>& frames) {
  for (const Json& row : rowsOf(body)) {
    RecordRead<FrameModel> frame = FrameModel::fromJson(row);
    if (frame.ok()) {
      frames.push_back(frame.value());
    }
  }
}

void readLenses(const Json& body, std::vector<LensModel>& lenses) {
  for (const Json& row : rowsOf(body)) {
    const auto id = row.find("id");
    const std::optional<QString> givenId =
        id != row.end() && id->is_string() ? std::optional(QString::fromStdString(id->get<std::string>())) : std::nullopt;
    RecordRead<LensModel> lens = LensModel::fromJson(row, givenId);
    if (lens.ok()) {
      lenses.push_back(lens.value());
    }
  }
}

// The rows of both answers into records; false when a row did not read.
bool readBoth(const Json& frames, const Json& lenses) {
  std::vector<FrameModel> frameRecords;
  std::vector<LensModel> lensRecords;
  readFrames(frames, frameRecords);
  readLenses(lenses, lensRecords);
  benchmark::DoNotOptimize(frameRecords.data());
  benchmark::DoNotOptimize(lensRecords.data());
  return frameRecords.size() == kFrames && lensRecords.size() == kLensLines;
}

// The whole way: the answer texts decoded, then read into records.
void inventoryAnswersToRecords(benchmark::State& state) {
  const std::string frames = framesAnswer();
  const std::string lenses = lensAnswer();
  state.counters["answer_MB"] = static_cast<double>(frames.size() + lenses.size()) / 1e6;
  for (auto _ : state) {
    if (!readBoth(Json::parse(frames), Json::parse(lenses))) {
      state.SkipWithError("a row did not read");
      break;
    }
  }
}
BENCHMARK(inventoryAnswersToRecords)->Unit(benchmark::kMillisecond);

// Its two parts apart: decoding the texts, and reading decoded rows into records.
void inventoryAnswersDecoded(benchmark::State& state) {
  const std::string frames = framesAnswer();
  const std::string lenses = lensAnswer();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Json::parse(frames));
    benchmark::DoNotOptimize(Json::parse(lenses));
  }
}
BENCHMARK(inventoryAnswersDecoded)->Unit(benchmark::kMillisecond);

void inventoryRowsToRecords(benchmark::State& state) {
  const Json frames = Json::parse(framesAnswer());
  const Json lenses = Json::parse(lensAnswer());
  for (auto _ : state) {
    if (!readBoth(frames, lenses)) {
      state.SkipWithError("a row did not read");
      break;
    }
  }
}
BENCHMARK(inventoryRowsToRecords)->Unit(benchmark::kMillisecond);

}  // namespace

// As the application runs: the zone is read once.
int main(int argc, char** argv) {
  LocalZone::readOncePerRun();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
