// A counter sale of 30 rows from the press of its save button until the request would
// leave: the item rule, the tax, the record, the till's write hook (session, open shift,
// stamps and the ledger transaction) and, with no network, the outbox write that stands
// in for the send. The goal is a median under 20 ms.
#include <memory>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "busy_shop_folder.h"
#include "connectivity/network_connectivity.h"
#include "db/database_helper.h"
#include "db/pos_local_store.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/sales/sale_form/sale_form_model.h"
#include "screens/sales/sale_form/sale_record.h"
#include "services/http/api_service.h"
#include "services/pos/pos_write_interceptor.h"
#include "services/settings/tax_service.h"
#include "services/sync/sync_service.h"

namespace {

constexpr int kRows = 30;

// Reports no network whenever it is asked, so a save ends in the outbox and the benchmark needs no
// server.
class NoNetwork final : public plugins::NetworkConnectivity {
 public:
  bool hasNetwork() override { return false; }
};

// The model must already hold a row: the first item fills that one and the other 29 are added,
// which makes 30 in all. Prices and quantities vary by row, so row 4 is 2 of "Item 4" at 104.50.
// The discount is entered last, once the rows have their prices.
void fillRows(SaleFormModel& model) {
  for (int index = 0; index < kRows; ++index) {
    const int id = index == 0 ? model.rows().first().id : model.addRow();
    model.setName(id, QStringLiteral("Item %1").arg(index));
    model.setPrice(id, QStringLiteral("%1.50").arg(100 + index));
    model.setQuantity(id, QString::number(1 + index % 3));
  }
  model.editDiscount(QStringLiteral("25"));
}

// The form is filled once, as typing is not part of the save. Each pass asks the model again for
// its items, totals and tax, then builds the record and queues it, as one press of the button
// would.
void saveSale(benchmark::State& state) {
  ApiService api;
  SaleFormModel model;
  fillRows(model);
  for (auto _ : state) {
    const SaleFormModel::Items items = model.items();
    SaleRecord::Inputs inputs{.shopId = QStringLiteral("shop-1"),
                              .name = QStringLiteral("Walk-in"),
                              .phone = QString(),
                              .serial = QStringLiteral("S-0001"),
                              .remarks = QString(),
                              .paymentMethod = QStringLiteral("Cash"),
                              .gross = model.gross(),
                              .discount = model.discount(),
                              .net = model.net(),
                              .tax = model.tax(),
                              .time = QDateTime::currentDateTime(),
                              .items = items.items};
    const nlohmann::ordered_json record = SaleRecord::build(nlohmann::ordered_json::object(), inputs);
    // waitFor() turns the event loop until the queueing coroutine ends, so the hook and the outbox
    // write are both inside the timing.
    const WriteOutcome outcome =
        QCoro::waitFor(SyncService::queueRequest(record, QStringLiteral("/api/sales"), QStringLiteral("POST"), api));
    // Only a sale kept in the outbox counts. This breaks out of the loop and does not return, so
    // the counter below is still filled in.
    if (outcome.kind != WriteOutcome::Kind::Kept) {
      state.SkipWithError("the sale was not kept");
      break;
    }
  }
  // Read once the timing is over; -1 shows that the count itself failed, as opposed to 0 for no
  // rows.
  const DbResult<qint64> queued = PosLocalStore(DatabaseHelper::instance()).pendingCount(QStringLiteral("shop-1"));
  state.counters["mirrored_rows"] = double(queued ? queued.value() : -1);
}
// The five repetitions are reported only as aggregates, among them the median that the goal is set
// on.
BENCHMARK(saveSale)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// The shop's folder comes first, ahead of the settings store. The shop id stored here has to match
// the "shop-1" that saveSale() puts in its inputs and counts by. The write hook and the missing
// network are installed before any sale is queued.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const BusyShopFolder folder(QStringLiteral("sale_save_bench"));
  SettingsStore& settings = SettingsStore::instance();
  settings.set(keys::shopId, QStringLiteral("shop-1"));
  settings.set(keys::uid, QStringLiteral("user-1"));
  settings.set(keys::deviceId, QStringLiteral("till-1"));
  settings.set(keys::accountType, QStringLiteral("staff"));
  TaxSettings::Values tax;
  tax.isTaxEnabled = true;
  TaxService::settings().set(tax);
  PosWriteInterceptor::install();
  SyncService::useConnectivity(std::make_shared<NoNetwork>());
  // Opening the database here keeps that cost out of the first timed save. Without a database
  // there is nothing to measure, so a failure ends the program with its message.
  const DbResult<SqliteDatabase*> opened = DatabaseHelper::instance().database();
  if (!opened) {
    qFatal("%s", qUtf8Printable(opened.error().message));
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
