#pragma once

#include <memory>

#include <QByteArrayView>

#include "services/http/json_text_kind.h"
#include "services/stock/stock_performance.h"

// Reads a stock performance answer from its JSON text, value by value, straight into the
// records: a year's answer holds tens of thousands of rows, and building its JSON tree
// first took longer than the rest of the report. The records are those that
// StockPerformance::fromJson gives for the decoded text, by the same readers; only the
// rows are read as they stream by, the small rest of the answer is decoded and read as a
// whole.
class StockPerformanceReader {
 public:
  StockPerformanceReader();
  ~StockPerformanceReader();
  StockPerformanceReader(const StockPerformanceReader&) = delete;
  StockPerformanceReader& operator=(const StockPerformanceReader&) = delete;

  // Reads `json` in place of any text read before.
  JsonTextKind read(QByteArrayView json);
  // Whether the text was an object holding "offline": true, as the REST client's offline
  // acknowledgement is.
  bool saidOffline() const;
  // The report of the text read last; for an object only.
  StockPerformance take();

 private:
  class Handler;
  std::unique_ptr<Handler> handler_;
};
