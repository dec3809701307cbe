// How long the local backend takes to import a 10,000-row products sheet: the upload,
// every row read and checked, and the good ones stored in one transaction. The goal is
// under 10 s.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "backend_process.h"
#include "services/export/xlsx_sheet_file.h"
#include "smoke_size.h"

namespace {

// The sheet's row count, from which the check on the answer also works out how many rows must be
// stored.
const int kProducts = smokeSize(10000, 500);

// A sheet of the product template filled as a shop would: names, brands, categories,
// prices and quantities, one in fifty rows without a name.
QByteArray productsSheet(const QString& path) {
  {
    // The inner block closes and destroys the writer before the same path is opened for reading.
    XlsxSheetFile file(path);
    const QStringList header{"name", "brand", "category", "barcode", "purchase_price", "selling_price", "quantity",
                             "description", "supplier", "supplier_contact"};
    for (int column = 0; column < header.size(); ++column) {
      file.write(0, column, header[column]);
    }
    const QStringList categories{"Sunglasses", "Accessories", "Medicine/Drops", "IOLs", "Other"};
    // Row 0 holds the header, so products fill rows 1 to kProducts inclusive.
    for (int i = 1; i <= kProducts; ++i) {
      // The name is empty where i divides by 50: rows 50, 100 and so on, 200 of them in 10,000.
      file.write(i, 0, i % 50 ? QStringLiteral("Product %1").arg(i) : QString());
      file.write(i, 1, QStringLiteral("Brand %1").arg(i % 40));
      file.write(i, 2, categories[i % 5]);
      // Differs in each row, from 7000001 up, so no two rows share a barcode.
      file.write(i, 3, QString::number(7000000 + i));
      file.write(i, 4, 5.0 + i % 90);
      file.write(i, 5, 12.5 + i % 300);
      file.write(i, 6, double(i % 25));
      file.write(i, 7, QStringLiteral("Imported with the season's stock"));
      file.write(i, 8, QStringLiteral("Harbour Trading"));
      file.write(i, 9, QStringLiteral("+92 300 0000000"));
    }
    // A true result means the sheet was not saved; the empty array returned tells the caller so.
    if (file.close()) {
      return {};
    }
  }
  QFile written(path);
  return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

// The sheet, backend and token are made before the loop, outside the measured time. A round times
// the upload, the wait for the answer and its parsing.
void importTenThousandProducts(benchmark::State& state) {
  QTemporaryDir folder;
  const QByteArray sheet = productsSheet(folder.filePath(QStringLiteral("products.xlsx")));
  if (sheet.isEmpty()) {
    state.SkipWithError("the sheet could not be written");
    return;
  }
  BackendProcess backend;
  const QString token = backend.createToken(QStringLiteral("bench-owner"), QStringLiteral("bench-shop"),
                                            QStringLiteral("owner"));
  httplib::Client client(backend.baseUrl().host().toStdString(), backend.baseUrl().port());
  // In seconds, well above the 10 s goal, so that a slow import is still measured instead of
  // timing out.
  client.set_read_timeout(60);
  const httplib::Headers headers{{"Authorization", "Bearer " + token.toStdString()}};
  const httplib::MultipartFormDataItems form{
      {"file", sheet.toStdString(), "products.xlsx", "application/octet-stream"}};
  for (auto _ : state) {
    const httplib::Result reply = client.Post("/api/inventory/bulk-import?category=products", headers, form);
    if (!reply || reply->status != 200) {
      state.SkipWithError("the import was not answered");
      return;
    }
    const auto answer = nlohmann::ordered_json::parse(reply->body);
    // With 10,000 rows, 10,000 - 200 = 9,800 must be stored. An answer without the count reads as
    // 0 and fails too.
    if (answer.value("successCount", 0) != kProducts - kProducts / 50) {
      state.SkipWithError("the import did not store every good row");
      return;
    }
    // The reset is kept off the clock. The headers are built once, so the token must still be
    // accepted after it.
    state.PauseTiming();
    backend.reset();
    state.ResumeTiming();
  }
}
// A fixed count of two rounds keeps the library from calling the function repeatedly to find one,
// which would rebuild the sheet and backend each time.
BENCHMARK(importTenThousandProducts)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
