/*
 * Collects status changes from the outbox entries and lays them over rows read elsewhere. The
 * constructor indexes them by URL path, and appliedTo builds the same path for each row to find
 * its change. Both sides go through pathOf, so host and query play no part in the match.
 */
#include "screens/customers/register/held_status_changes.h"

#include <QUrl>

#include "core/json_values.h"
#include "screens/customers/register/customer_service.h"
#include "services/http/api_url.h"
#include "services/outbox/offline_queue.h"

namespace {

// The path alone, decoded alike whether it came from the outbox or was made here.
QString pathOf(const QString& address) { return QUrl(address).path(); }

}  // namespace

HeldStatusChanges HeldStatusChanges::inOutbox() { return HeldStatusChanges(OfflineQueue::load()); }

HeldStatusChanges::HeldStatusChanges(const std::vector<Json>& entries) {
  for (const Json& entry : entries) {
    const Json& body = json_values::member(entry, "body");
    const Json& status = json_values::member(body, "status");
    const Json& balance = json_values::member(body, "balance");
    // Other queued requests are passed over: only a PUT with a text status and a numeric balance
    // counts.
    if (json_values::textOrEmpty(json_values::member(entry, "method")) != QLatin1String("PUT") || !status.is_string() ||
        !balance.is_number()) {
      continue;
    }
    // insert replaces the value under an existing key, which is how the newest change to a record
    // wins.
    byPath_.insert(pathOf(json_values::textOrEmpty(json_values::member(entry, "endpoint"))),
                   {QString::fromStdString(status.get<std::string>()), balance.get<double>()});
  }
}

std::vector<CustomerItem> HeldStatusChanges::appliedTo(std::vector<CustomerItem> rows) const {
  if (byPath_.isEmpty()) {
    return rows;
  }
  for (CustomerItem& row : rows) {
    const auto held = byPath_.constFind(pathOf(ApiUrl::item(CustomerService::collectionOf(row), row.id)));
    if (held != byPath_.constEnd()) {
      row = row.copyWith(held->status, held->balance);
      row.pending = true;
    }
  }
  return rows;
}
