#pragma once

#include <optional>

#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "plugins/result.h"
#include "services/http/api_error.h"

class ApiService;

// The one client of the shop's suppliers and their ledgers on the backend: the vendor
// list and a vendor's ledger page by page, new vendors and entries, and deletions. No
// call changes an existing vendor or entry.
class VendorService {
 public:
  using Json = nlohmann::ordered_json;
  // {"items": the records of the page, "total": how many match on all pages}, and for a
  // ledger's page "current_balance", the vendor's balance, when the backend gave it.
  using VendorPage = Result<Json, ApiError>;
  using Done = Status<ApiError>;

  static constexpr int kLedgerPageSize = 15;
  static constexpr const char* kAllTypes = "All";

  explicit VendorService(ApiService& api);

  // One page of the shop's suppliers matching `query` (trimmed; empty for all). Read
  // through the REST client, so an unreachable backend answers the cached page or an
  // empty one. A 404 fails, and so does an answer whose "data" is not a list or whose
  // "total" is not a whole number; an answer without them is an empty page.
  QCoro::Task<VendorPage> fetchVendors(QString shopId, int limit, int page = 1, QString query = {});
  // One page of 15 of a vendor's ledger with the vendor's balance: "type" is "All",
  // "Purchase" or "Payment", and each date bounds the entries only when given. Read as
  // fetchVendors reads.
  QCoro::Task<VendorPage> fetchLedger(QString vendorId, int page, QString type, std::optional<QDate> from = std::nullopt,
                                      std::optional<QDate> to = std::nullopt);

  // Writes that the REST client keeps in the outbox when the backend cannot take them
  // now (they then count as done); a refusal fails with the backend's answer.
  QCoro::Task<Done> createVendor(Json body);
  // The same with a service of its own, so that the creation runs to its end when the page
  // that asked has gone meanwhile.
  static QCoro::Task<Done> createVendor(ApiService& api, Json body);
  QCoro::Task<Done> addLedgerEntry(Json body);
  // Deletions fail on a refusal and when no answer came: nothing is kept for later.
  QCoro::Task<Done> deleteVendor(QString id);
  QCoro::Task<Done> deleteLedgerEntry(QString id);

  // The path of a vendor's ledger, the id one segment whatever it holds.
  static QString ledgerPath(const QString& vendorId);

 private:
  QCoro::Task<VendorPage> readPage(QString path, Json params);
  QCoro::Task<Done> post(QString path, Json body);
  QCoro::Task<Done> remove(QString path);

  ApiService& api_;
};
