#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace shop_backend {

// The till sends money in currency units (a decimal number, 12.5 for 12.50); the backend
// keeps minor units (1250) and answers currency units again.
class MinorUnits {
public:
    // A number, or a text that reads whole as one, rounded to the nearest minor unit, half
    // away from zero as written; nothing for anything else.
    [[nodiscard]] static std::optional<std::int64_t> of(const nlohmann::ordered_json& currencyUnits);
    // Whether it is such a number written with no more than two decimals (12.5, "12.50",
    // 3.0), so that every reader takes it as the same minor units without rounding.
    [[nodiscard]] static bool isWhole(const nlohmann::ordered_json& currencyUnits);
    // The same when it is an amount of money: from 0 to the largest amount a record takes
    // (RecordSchema::kMostAmount), so that sums of amounts stay far inside 64 bits.
    [[nodiscard]] static std::optional<std::int64_t> amount(const nlohmann::ordered_json& currencyUnits);
    // The largest amount in minor units.
    [[nodiscard]] static std::int64_t most();
    [[nodiscard]] static double toCurrencyUnits(std::int64_t minorUnits);
};

} // namespace shop_backend
