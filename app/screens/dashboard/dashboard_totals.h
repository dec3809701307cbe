#pragma once

#include <array>
#include <optional>

#include <QtGlobal>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

class ApiService;

// The shop's totals the business overview shows, as the backend computed them.
struct KpiRecord {
  double monthlyRevenue = 0;
  qint64 customerGrowth = 0;
  double pendingAccounts = 0;
  qint64 debtorCount = 0;
  double storeExpenses = 0;
  double totalCashIn = 0;
  // Weeks 1 to 4 of the current month.
  std::array<double, 4> weeklyRevenue{};
  bool operator==(const KpiRecord&) const = default;
};

// What loading the totals gave: figures, or why there are none. Figures are never made
// up: a shop without totals is told so.
struct TotalsOutcome {
  enum class Kind {
    Figures,
    NoShop,   // nobody is signed in for a shop
    NoData,   // the backend had no totals, or answered something that is not a record of them
    Offline,       // the backend could not be reached and no earlier answer was kept
    ServerFailed,  // the backend was reached but failed, and no earlier answer was kept
  };
  Kind kind = Kind::NoData;
  KpiRecord record{};
};

class DashboardTotals {
 public:
  using Json = nlohmann::ordered_json;

  // The record of an answer's object: an absent or null member is 0 (the weeks four
  // zeros), a whole count keeps the whole part of a real, a week that is null is 0 and a
  // list of weeks that is not four long is four zeros. A member of any other kind makes
  // the whole answer unreadable: nothing.
  static std::optional<KpiRecord> parse(const Json& body);

  // GET "/api/sales/totals" for the signed-in shop; never fails.
  static QCoro::Task<TotalsOutcome> load(ApiService& api);
};
