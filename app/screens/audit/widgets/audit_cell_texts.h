#pragma once

#include <functional>
#include <optional>

#include <QString>

#include <nlohmann/json_fwd.hpp>

class CurrencyProvider;

// The cell texts the audit's history tables share. Each reads its row when the cell is
// drawn, so amounts carry the shop's symbol of that moment.
class AuditCellTexts {
 public:
  using Json = nlohmann::ordered_json;
  using Format = std::function<QString(const Json& row)>;

  // The amount under `key` in whole units after the symbol; `absent` in place of a
  // missing amount when given, else a missing amount reads as 0.
  static Format money(const CurrencyProvider& currency, const char* key,
                      std::optional<QString> absent = std::nullopt);
  // The time under `key`, "-" when there is none.
  static Format date(const CurrencyProvider& currency, const char* key);
  // The translation of `prefix` followed by the value under `key`; `absent` without one.
  static Format keyed(const char* key, QString prefix, QString absent);
  // The value under `key` as text, empty when there is none.
  static Format text(const char* key);
};
