#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include <nlohmann/json.hpp>

#include "services/http/api_service.h"
#include "services/pos/pos_shift_repository.h"
#include "signed_in_owner.h"

// A till on a real shop_backend: shop-1 with its owner and the staff member sam (cash out
// up to 2000.00), the terminal till-1 registered, the REST client with short time limits
// and the till's write hook and sync listener as the start-up registers them. Reads the
// till's tables and the outbox back for the tests. Made once per test program.
class TillTestbed {
 public:
  using Json = nlohmann::ordered_json;

  static inline const QString kTerminal = QStringLiteral("till-1");
  static inline const QString kStaff = QStringLiteral("sam");
  // How long `api` waits for a live answer.
  static constexpr std::chrono::seconds kLiveLimit{6};

  TillTestbed();

  // The start of each test: empty backend and till tables, till-1 registered, the owner
  // signed in at it, a network.
  void reset();
  // Sam signed in instead, with his policy cached as a bootstrap leaves it.
  void signInAsStaff();

  PosShiftRepository repository();

  // Through the backend's test control, as another terminal's traffic would leave it.
  void control(const QString& path, const Json& body);
  // A fault for the next request(s) to `path`, as the backend's injection rule takes it.
  void inject(const QString& path, Json fault);

  // Rows of the till's tables, in their column order.
  static std::optional<Json> shiftRow(const QString& shiftUuid);
  static std::vector<Json> shiftRows();
  static std::vector<Json> ledgerRows(const QString& kind);
  static Json ledgerRow(const QString& kind);
  static std::optional<QString> meta(const QString& key);
  // Runs SQL on the local database; the test fails when it cannot.
  static void exec(const QString& sql);
  static std::vector<Json> outbox();

  SignedInOwner owner;
  std::unique_ptr<ApiService> api;
  QString staffToken;
};
