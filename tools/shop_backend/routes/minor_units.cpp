#include "minor_units.h"

#include <cmath>
#include <string>

namespace shop_backend {

std::optional<std::int64_t> MinorUnits::of(const nlohmann::ordered_json& currencyUnits)
{
    double amount = 0;
    if (currencyUnits.is_number()) {
        amount = currencyUnits.get<double>();
    } else if (currencyUnits.is_string()) {
        const std::string text = currencyUnits.get<std::string>();
        std::size_t used = 0;
        try {
            amount = std::stod(text, &used);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (used != text.size())
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Past this a double no longer holds every cent.
    constexpr double largest = 9.0e13;
    if (!std::isfinite(amount) || std::fabs(amount) > largest)
        return std::nullopt;
    return std::llround(amount * 100);
}

double MinorUnits::toCurrencyUnits(std::int64_t minorUnits)
{
    return static_cast<double>(minorUnits) / 100;
}

} // namespace shop_backend
