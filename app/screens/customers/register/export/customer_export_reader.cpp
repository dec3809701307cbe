/*
 * Reads orders and repairs one after the other from their own endpoints, then merges them into one
 * sorted list cut at kMostRows. If either read fails the whole result is an error, so a partial
 * list is not passed off as complete.
 */
#include "screens/customers/register/export/customer_export_reader.h"

#include "screens/customers/register/customer_service.h"
#include "screens/customers/register/register_merge.h"
#include "services/http/api_service.h"

namespace {

// Every record of one kind up to the cap, page after page.
QCoro::Task<RecordRead<CustomerPage>> readKind(CustomerQuery query, QString path, QString kind, ApiService& api) {
  CustomerPage all;
  for (int page = 1;; ++page) {
    QCoro::Task<ApiResult> reading = api.getLive(path, query.parameters(page, CustomerExportReader::kPageSize));
    const ApiResult result = co_await reading;
    if (!result.ok()) {
      co_return RecordError{CustomerService::reasonOf(result.error())};
    }
    const RecordRead<CustomerPage> read = CustomerService::readPage(result.value().body, kind);
    if (!read.ok()) {
      co_return read;
    }
    const std::vector<CustomerItem>& items = read.value().items;
    all.items.insert(all.items.end(), items.begin(), items.end());
    // Raised to the number of rows held if the page reports fewer, so the total is never below
    // what was read.
    all.total = std::max<qint64>(read.value().total, static_cast<qint64>(all.items.size()));
    const auto readSoFar = static_cast<qint64>(all.items.size());
    // Ends on a page that is not full, on reaching the total, or on reaching the cap.
    if (static_cast<int>(items.size()) < CustomerExportReader::kPageSize || readSoFar >= all.total ||
        readSoFar >= CustomerExportReader::kMostRows) {
      break;
    }
  }
  // Whole pages are added, so the last one can go past the cap. Only the items are cut; total
  // keeps the full number.
  if (all.items.size() > static_cast<std::size_t>(CustomerExportReader::kMostRows)) {
    all.items.resize(CustomerExportReader::kMostRows);
  }
  co_return all;
}

}  // namespace

// Each kind is read up to the full cap, not half of it, because the first kMostRows rows of the
// merged order may all be of one kind. A kind other than the three named here reads nothing and
// gives an empty list.
QCoro::Task<RecordRead<CustomerExportReader::Read>> CustomerExportReader::read(CustomerQuery query, ApiService& api) {
  const bool orders = query.kind == QLatin1String("all") || query.kind == QLatin1String("prescriptions");
  const bool repairs = query.kind == QLatin1String("all") || query.kind == QLatin1String("repairing");
  CustomerPage ofOrders;
  CustomerPage ofRepairs;
  if (orders) {
    QCoro::Task<RecordRead<CustomerPage>> reading =
        readKind(query, CustomerService::kOrders, QStringLiteral("prescriptions"), api);
    const RecordRead<CustomerPage> read = co_await reading;
    if (!read.ok()) {
      co_return RecordError{read.error()};
    }
    ofOrders = read.value();
  }
  if (repairs) {
    QCoro::Task<RecordRead<CustomerPage>> reading =
        readKind(query, CustomerService::kRepairs, QStringLiteral("repairing"), api);
    const RecordRead<CustomerPage> read = co_await reading;
    if (!read.ok()) {
      co_return RecordError{read.error()};
    }
    ofRepairs = read.value();
  }
  Read all;
  all.items = RegisterMerge::merge(ofOrders.items, ofRepairs.items, query.sortBy, query.sortAsc);
  // Two lists that each fit the cap can together hold twice as many rows, so the cut is made
  // again, after the merge, to keep the first rows in sort order.
  if (all.items.size() > static_cast<std::size_t>(kMostRows)) {
    all.items.resize(kMostRows);
  }
  // Adds the totals, not the rows kept: 300 orders and 200 repairs give 500 even when fewer are
  // returned.
  all.available = ofOrders.total + ofRepairs.total;
  co_return all;
}
