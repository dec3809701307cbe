/*
 * Holds the texts of the filter choices and counts the filters that differ from their neutral
 * choice. Each filter's list puts the neutral choice first, and the same constants are the
 * defaults of a fresh RegisterFilters, so such a one counts zero.
 */
#include "screens/customers/register/register_filters.h"

#include <algorithm>

const QString RegisterFilters::kAllCustomers = QStringLiteral("All Customers");
const QString RegisterFilters::kPrescriptionCustomers = QStringLiteral("Prescription Customers");
const QString RegisterFilters::kRepairingCustomers = QStringLiteral("Repairing Customers");
const QString RegisterFilters::kAll = QStringLiteral("All");
const QString RegisterFilters::kAllAccounts = QStringLiteral("All Accounts");
const QString RegisterFilters::kCustomDate = QStringLiteral("Custom Date");

QStringList RegisterFilters::customerTypes() { return {kAllCustomers, kPrescriptionCustomers, kRepairingCustomers}; }

QStringList RegisterFilters::genders() {
  return {kAll, QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Other")};
}

QStringList RegisterFilters::fulfillments() {
  return {kAll, QStringLiteral("Self-Collection"), QStringLiteral("Delivery")};
}

QStringList RegisterFilters::birthdays() {
  return {kAll, QStringLiteral("Today"), QStringLiteral("This Week"), QStringLiteral("This Month"), kCustomDate};
}

// "All" is a choice for filtering alone, so it is put in front here; rowStatuses stays without it,
// as its words are written to rows.
QStringList RegisterFilters::statuses() { return QStringList{kAll} + rowStatuses(); }

QStringList RegisterFilters::balances() {
  return {kAllAccounts, QStringLiteral("Remaining Balance > 0"), QStringLiteral("Fully Cleared (Zero Balance)")};
}

QStringList RegisterFilters::rowStatuses() {
  return {QStringLiteral("pending"), QStringLiteral("completed"), QStringLiteral("cancelled")};
}

int RegisterFilters::activeCount() const {
  // Each end of the date range counts by itself, so a range with both ends adds two.
  // customBirthday is left out, being a detail of the birthday choice.
  const bool active[] = {
      customerType != kAllCustomers, dateFrom.has_value(), dateTo.has_value(), gender != kAll, fulfillment != kAll,
      birthday != kAll,              status != kAll,       balance != kAllAccounts, !searchText.trimmed().isEmpty(),
  };
  return static_cast<int>(std::count(std::begin(active), std::end(active), true));
}
