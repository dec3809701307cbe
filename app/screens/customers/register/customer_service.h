#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/customers/register/customer_item.h"
#include "screens/customers/register/customer_page.h"
#include "screens/customers/register/customer_query.h"
#include "screens/inventory/models/record_read.h"
#include "services/sync/write_outcome.h"

class ApiService;
struct ApiError;

// The register's reads and writes of a shop's orders and repair jobs. No state of its
// own; no call throws.
class CustomerService {
 public:
  static const QString kOrders;
  static const QString kRepairs;
  // Both kinds as one list, paged by the backend.
  static const QString kBoth;

  // One page of orders, repair jobs or both, in the backend's order, so that every
  // record has one place in the combined register and any page costs what the first
  // does. Fails on a 404, a reply that does not read, or a total given as text.
  static QCoro::Task<RecordRead<CustomerPage>> fetchCustomers(CustomerQuery query, ApiService& api);

  // The rows of one reply and its total: a whole number as it is, null as the number of
  // rows, another number cut toward zero, never below 0; a total given as text, or rows
  // that do not read, fail.
  static RecordRead<CustomerPage> readPage(const nlohmann::ordered_json& body, const QString& kind);
  // The same for a reply of both kinds, each row {"kind", "record"}.
  static RecordRead<CustomerPage> readMixedPage(const nlohmann::ordered_json& body);

  // The new status of one row: sent now, kept for the next sync, or refused.
  static QCoro::Task<WriteOutcome> updateStatus(CustomerItem row, QString status, QString userId, ApiService& api);
  // The body of that write.
  static nlohmann::ordered_json statusBody(const CustomerItem& row, const QString& status, const QString& userId);

  // Deletes one row's record; fails when the backend refuses or cannot be reached, so
  // nothing was deleted.
  static QCoro::Task<RecordRead<bool>> deleteCustomer(CustomerItem row, QString userId, ApiService& api);

  // Why a request failed: the backend's own words when it gave any.
  static QString reasonOf(const ApiError& error);

  // The collection path of a row's kind.
  static QString collectionOf(const CustomerItem& row);
};
