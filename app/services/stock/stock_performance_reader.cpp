#include "services/stock/stock_performance_reader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "plugins/json_depth.h"
#include "services/http/json_text_scanner.h"
#include "services/stock/date_time_memo.h"

namespace {

using Json = nlohmann::ordered_json;

Json emptyContainer(bool object) { return object ? Json::object() : Json::array(); }

// The members of the answer besides its rows that the report reads; others are skipped.
bool isSummaryMember(std::string_view key) {
  return key == "totals" || key == "by_category" || key == "trend" || key == "best_by_value" ||
         key == "best_by_units" || key == "offline";
}

}  // namespace

// The events of the text's scan. The rows stream into records one member at a time;
// any other container (the summary's members, an odd value inside a row) is decoded whole
// and read as the tree reader reads it; what the report does not read is skipped.
class StockPerformanceReader::Handler : public JsonTextScanner::Events {
 public:
  void reset() {
    place_ = Place::Start;
    kind_ = JsonTextKind::NotJson;
    depth_ = 0;
    inner_ = 0;
    decoded_.clear();
    decodedKeys_.clear();
    rows_.clear();
    summary_ = Json::object();
    dates_ = DateTimeMemo();
  }

  JsonTextKind kind() const { return kind_; }
  bool saidOffline() const {
    return kind_ == JsonTextKind::Object && json_values::member(summary_, "offline") == true;
  }

  StockPerformance take() {
    StockPerformance performance = StockPerformance::fromJson(summary_);
    performance.rows = std::move(rows_);
    reset();
    return performance;
  }

  bool null() override { return scalar(Json(nullptr)); }
  bool boolean(bool flag) override { return scalar(Json(flag)); }
  bool integer(std::int64_t number) override { return scalar(Json(number)); }
  bool unsignedInteger(std::uint64_t number) override { return scalar(Json(number)); }
  bool real(double number) override { return scalar(Json(number)); }
  bool string(std::string& text) override {
    if (inner_ > 0 || place_ != Place::Row) {
      return scalar(Json(std::move(text)));
    }
    // A row's texts pass through one value, which trades buffers with the scanner's: no
    // allocation for each of the row's many texts.
    rowText_.get_ref<std::string&>().swap(text);
    rows_.back().read(key_, rowText_, &dates_);
    return true;
  }
  bool startObject() override { return open(true); }
  bool startArray() override { return open(false); }
  bool endObject() override { return close(); }
  bool endArray() override { return close(); }

  bool key(std::string& name) override {
    if (inner_ > 0) {
      if (decoding_) {
        decodedKeys_.push_back(std::move(name));
      }
    } else {
      // Trades buffers with the scanner, as a row's texts do.
      key_.swap(name);
    }
    return true;
  }

 private:
  // Where the next value of the answer belongs.
  enum class Place { Start, Answer, Rows, Row, End };

  bool scalar(Json value) {
    if (inner_ > 0) {
      if (decoding_) {
        addDecoded(std::move(value));
      }
      return true;
    }
    switch (place_) {
      case Place::Start:
        kind_ = value.is_null() ? JsonTextKind::Null : JsonTextKind::OtherValue;
        place_ = Place::End;
        break;
      case Place::Answer:
        takeMember(std::move(value));
        break;
      case Place::Row:
        rows_.back().read(key_, value, &dates_);
        break;
      case Place::Rows:  // an element that is no object is dropped
      case Place::End:
        break;
    }
    return true;
  }

  bool open(bool object) {
    // Deeper answers are refused whole, as when the client decodes them.
    if (++depth_ > plugins::kMaxJsonDepth) {
      return false;
    }
    if (inner_ > 0) {
      ++inner_;
      if (decoding_) {
        decoded_.push_back(emptyContainer(object));
      }
      return true;
    }
    if (place_ == Place::Start && object) {
      kind_ = JsonTextKind::Object;
      place_ = Place::Answer;
    } else if (place_ == Place::Answer && key_ == "rows" && !object) {
      rows_.clear();
      place_ = Place::Rows;
    } else if (place_ == Place::Rows && object) {
      rows_.emplace_back();
      place_ = Place::Row;
    } else if (place_ == Place::Row || (place_ == Place::Answer && isSummaryMember(key_))) {
      decode(emptyContainer(object));
    } else {
      // Not read: an answer that is no object, rows that are no array, another member, an
      // element of the rows that is no object.
      if (place_ == Place::Start) {
        kind_ = JsonTextKind::OtherValue;
      } else if (place_ == Place::Answer && key_ == "rows") {
        rows_.clear();
      }
      skip();
    }
    return true;
  }

  bool close() {
    --depth_;
    if (inner_ > 0) {
      --inner_;
      if (decoding_) {
        Json done = std::move(decoded_.back());
        decoded_.pop_back();
        inner_ > 0 ? addDecoded(std::move(done)) : takeDecoded(std::move(done));
      }
      return true;
    }
    place_ = place_ == Place::Row ? Place::Rows : place_ == Place::Rows ? Place::Answer : Place::End;
    return true;
  }

  // A member of the answer itself; the last of one name counts, as in the decoded answer.
  void takeMember(Json value) {
    if (key_ == "rows") {
      rows_.clear();
    } else if (isSummaryMember(key_)) {
      summary_[key_] = std::move(value);
    }
  }

  void takeDecoded(Json value) {
    if (place_ == Place::Row) {
      rows_.back().read(key_, value, &dates_);
    } else {
      takeMember(std::move(value));
    }
  }

  void skip() {
    inner_ = 1;
    decoding_ = false;
  }

  void decode(Json container) {
    inner_ = 1;
    decoding_ = true;
    decoded_.push_back(std::move(container));
  }

  void addDecoded(Json value) {
    Json& parent = decoded_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
    } else {
      parent[decodedKeys_.back()] = std::move(value);
      decodedKeys_.pop_back();
    }
  }

  Place place_ = Place::Start;
  JsonTextKind kind_ = JsonTextKind::NotJson;
  std::size_t depth_ = 0;
  // Levels open inside a container that is skipped or decoded whole; 0 outside one.
  int inner_ = 0;
  bool decoding_ = false;
  // The open containers being decoded, and the names their members wait under.
  std::vector<Json> decoded_;
  std::vector<std::string> decodedKeys_;
  // The name of the member of the answer or of a row that the next value is.
  std::string key_;
  std::vector<PerfRow> rows_;
  Json rowText_ = Json(Json::value_t::string);
  Json summary_ = Json::object();
  DateTimeMemo dates_;
};

StockPerformanceReader::StockPerformanceReader() : handler_(std::make_unique<Handler>()) {}

StockPerformanceReader::~StockPerformanceReader() = default;

JsonTextKind StockPerformanceReader::read(QByteArrayView json) {
  handler_->reset();
  if (!JsonTextScanner::scan(std::string_view(json.data(), static_cast<std::size_t>(json.size())), *handler_)) {
    handler_->reset();
  }
  return handler_->kind();
}

bool StockPerformanceReader::saidOffline() const { return handler_->saidOffline(); }

StockPerformance StockPerformanceReader::take() { return handler_->take(); }
