/*
 * Takes back the sales that completing a row recorded. run() first looks in the outbox, then lists
 * the sales of the row's serial live, lets clears() pick the clearances and removes them one after
 * another, adding up what they had cleared. A failure ends the run without restoring sales already
 * voided, so an outcome can carry both a failure and a restored amount, and the caller has to heed
 * both.
 */
#include "screens/customers/register/actions/clearance_undo.h"

#include <QUrl>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "screens/customers/register/actions/balance_clearance_sale.h"
#include "screens/customers/register/customer_service.h"
#include "services/http/api_service.h"
#include "services/http/api_url.h"
#include "services/outbox/offline_queue.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kSales = QStringLiteral("/api/sales");

// Sales of one serial at most: a clearance, perhaps an advance and a few repeats.
constexpr int kMostSalesOfASerial = 100;

// Trimmed like the row's serial in clears(), so that spaces around a stored value do not hide a
// match.
QString textOf(const Json& sale, const char* key) {
  return json_values::scalarText(json_values::member(sale, key)).value_or(QString()).trimmed();
}

bool waitsInOutbox(const CustomerItem& row) {
  for (const Json& entry : OfflineQueue::load()) {
    const QString endpoint = json_values::textOrEmpty(json_values::member(entry, "endpoint"));
    // Only the path is compared, so an endpoint queued with a host or a query still counts as a
    // sale.
    if (QUrl(endpoint).path() == kSales && ClearanceUndo::clears(json_values::member(entry, "body"), row)) {
      return true;
    }
  }
  return false;
}

}  // namespace

const QString& ClearanceUndo::reasonCode() {
  static const QString code = QStringLiteral("completion_undone");
  return code;
}

// The marker tells a clearance from an ordinary sale with the same type and serial, which must
// stay. An empty serial is refused, since a sale without one would otherwise match a row without
// one.
bool ClearanceUndo::clears(const Json& sale, const CustomerItem& row) {
  return textOf(sale, "type") == BalanceClearanceSale::kindOf(row) && textOf(sale, "serial") == row.serial.trimmed() &&
         !row.serial.trimmed().isEmpty() &&
         json_values::textOrEmpty(json_values::member(sale, "remarks"))
             .contains(QLatin1String(BalanceClearanceSale::kAdvanceMarker));
}

// The row and the status are taken by value because the coroutine goes on using them after it has
// been suspended. The service is held by reference and has to outlive the run.
QCoro::Task<ClearanceUndo::Outcome> ClearanceUndo::run(ApiService& api, CustomerItem row, QString newStatus) {
  // Comes before the listing because a queued sale is not at the backend yet: the search would
  // miss it, and it could still be sent after the undo.
  if (waitsInOutbox(row)) {
    co_return Outcome{.restored = 0, .failure = l10n::text("completion_sale_waiting")};
  }
  // The search only narrows the list; clears() makes the decision for each sale returned.
  const Json query{{"search", row.serial.trimmed().toStdString()},
                   {"type", BalanceClearanceSale::kindOf(row).toStdString()},
                   {"limit", kMostSalesOfASerial}};
  QCoro::Task<ApiResult> reading = api.getLive(kSales, query);
  const ApiResult found = co_await std::move(reading);
  if (!found.ok()) {
    co_return Outcome{.restored = 0, .failure = CustomerService::reasonOf(found.error())};
  }
  Outcome outcome;
  // Tells which row went back to which status, for example "#1042 → Pending".
  const QString note = QStringLiteral("#%1 → %2").arg(row.serial.trimmed(), newStatus);
  for (const Json& sale : json_values::member(found.value().body, "data")) {
    const std::optional<QString> id = json_values::scalarText(json_values::member(sale, "id"));
    // A sale without an id cannot be addressed for removal, so it is passed over like one that is
    // no clearance.
    if (!id || !clears(sale, row)) {
      continue;
    }
    QCoro::Task<ApiResult> voiding = api.remove(ApiUrl::item(kSales, *id), reasonCode(), note);
    const ApiResult voided = co_await std::move(voiding);
    if (!voided.ok()) {
      outcome.failure = voided.error().status == 403 ? l10n::text("pos_err_delete_owner_only")
                                                     : CustomerService::reasonOf(voided.error());
      co_return outcome;
    }
    // Counted only once the void has succeeded, so a sale that still stands does not add to the
    // restored balance.
    const std::optional<double> amount = json_values::number(json_values::member(sale, "amount"));
    outcome.restored += amount ? TypedMoney::fromUnits(*amount).value_or(0) : 0;
  }
  co_return outcome;
}
