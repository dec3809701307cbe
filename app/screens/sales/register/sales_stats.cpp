/*
 * Reads the statistics answer into whole minor units and counts, and derives the tax figure and
 * the heading from them. read() decides whether there are figures at all; the other methods work
 * on what it returned, without any request of their own.
 */
#include "screens/sales/register/sales_stats.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "services/settings/tax_service.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<const char*, 7> kFigures{"totalAmountSold", "totalRevenue",    "totalTaxCollected",
                                              "totalExpenses",   "netCashInHand",   "totalSalesCount",
                                              "prescriptions"};

double figure(const Json& body, const char* key) {
  return json_values::number(json_values::member(body, key)).value_or(0);
}

qint64 money(const Json& body, const char* key) { return TypedMoney::fromUnits(figure(body, key)).value_or(0); }

// Cuts toward zero: 12.9 counts as 12.
qint64 count(const Json& body, const char* key) { return qint64(std::trunc(figure(body, key))); }

QString day(const QDate& date) { return l10n::leftToRight(date.toString(QStringLiteral("dd MMM yyyy"))); }

}  // namespace

// One known key is enough: the figures missing beside it become 0. The object check comes first,
// so a list or a null gives none.
std::optional<SalesStats> SalesStats::read(const Json& body) {
  const bool holdsAny = body.is_object() && std::any_of(kFigures.begin(), kFigures.end(), [&body](const char* key) {
                          return body.contains(key);
                        });
  if (!holdsAny) {
    return std::nullopt;
  }
  SalesStats stats{.amountSold = money(body, "totalAmountSold"),
                   .revenue = money(body, "totalRevenue"),
                   .taxCollected = std::nullopt,
                   .expenses = money(body, "totalExpenses"),
                   .netCashInHand = money(body, "netCashInHand"),
                   .salesCount = count(body, "totalSalesCount"),
                   .prescriptions = count(body, "prescriptions")};
  // Set apart from the other figures because absence matters here: a tax of 0 that was sent is
  // shown as 0, while a missing one is worked out in taxShown().
  if (body.contains("totalTaxCollected")) {
    stats.taxCollected = money(body, "totalTaxCollected");
  }
  return stats;
}

qint64 SalesStats::taxShown(const TaxSettings::Values& tax) const {
  if (taxCollected) {
    return *taxCollected;
  }
  return TypedMoney::fromUnits(TaxService::calculate(tax, TypedMoney::units(revenue), 0).taxAmount).value_or(0);
}

QString SalesStats::heading(const std::optional<QDateTime>& from, const std::optional<QDateTime>& to,
                            const QDate& today) {
  // Without a start the end is not looked at, even when one is set.
  if (!from) {
    return l10n::text("sales_stats_all_time");
  }
  // With today the 3rd, a start on the 3rd and no end is the live register, while a start on the
  // 1st gives the range from the 1st to the 3rd.
  const QDate end = to ? to->date() : today;
  if (from->date() == today && end == today) {
    return l10n::text("live_cash_register");
  }
  return l10n::text("sales_stats_range", {day(from->date()) + QStringLiteral(" – ") + day(end)});
}
