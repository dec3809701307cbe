/*
 * Makes the functions that turn one field of a history row into cell text. The key and other
 * options are fixed when a function is made, while the row, and for amounts and dates the
 * currency, are read at each call. The currency provider is captured by reference and the key as a
 * bare pointer, so both must outlive the function; string literals do.
 */
#include "screens/audit/widgets/audit_cell_texts.h"

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "screens/audit/audit_format.h"
#include "screens/state/currency_provider.h"

AuditCellTexts::Format AuditCellTexts::money(const CurrencyProvider& currency, const char* key,
                                             std::optional<QString> absent) {
  return [&currency, key, absent](const Json& row) {
    const Json& value = json_values::member(row, key);
    // An empty string passed as absent still counts as given, and leaves the cell blank.
    return value.is_null() && absent ? *absent : AuditFormat(currency.currency()).money(value);
  };
}

AuditCellTexts::Format AuditCellTexts::date(const CurrencyProvider& currency, const char* key) {
  return [&currency, key](const Json& row) {
    return AuditFormat(currency.currency()).date(json_values::member(row, key));
  };
}

AuditCellTexts::Format AuditCellTexts::keyed(const char* key, QString prefix, QString absent) {
  return [key, prefix, absent](const Json& row) {
    const std::optional<QString> value = json_values::optionalText(json_values::member(row, key));
    // The key is joined at run time: prefix "kind_" with the value "open" looks up "kind_open".
    return value ? Localizer::instance().text(prefix + *value) : absent;
  };
}

AuditCellTexts::Format AuditCellTexts::text(const char* key) {
  return [key](const Json& row) { return json_values::textOrEmpty(json_values::member(row, key)); };
}
