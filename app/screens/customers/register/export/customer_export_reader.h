#pragma once

#include <vector>

#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "screens/customers/register/customer_item.h"
#include "screens/customers/register/customer_query.h"
#include "screens/inventory/models/record_read.h"

class ApiService;

// Reads the register for an export: live from the backend, never from the cache (a
// spreadsheet of stale rows would pass for the register), a page of 1,000 records at a
// time of each kind, up to 10,000 records in all.
class CustomerExportReader {
 public:
  static constexpr int kPageSize = 1000;
  static constexpr int kMostRows = 10000;

  struct Read {
    // In the register's order; at most kMostRows.
    std::vector<CustomerItem> items;
    // How many records match the filters, including those left out.
    qint64 available = 0;
  };

  // `query`'s filters, sort and kind; its page and page size are not used. Fails when
  // the backend cannot be read or answers what does not read.
  static QCoro::Task<RecordRead<Read>> read(CustomerQuery query, ApiService& api);
};
