#include "minor_units.h"

#include "record_schema.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace shop_backend {

namespace {

struct Written {
    std::int64_t minor = 0;
    // Whether the amount was written with no more than two decimals.
    bool whole = true;
};

// Rounds half away from zero as the amount was written: 2.675 is 2.67499... as a double,
// yet its shortest decimal text, which reads back as the same double, is "2.675".
Written roundedAsWritten(double amount)
{
    char text[128];
    const auto [end, error] = std::to_chars(text, text + sizeof text, std::fabs(amount), std::chars_format::fixed);
    if (error != std::errc())
        return {0, false}; // too small to write in full, so far below half a minor unit
    const std::string_view written(text, static_cast<std::size_t>(end - text));
    const std::size_t point = written.find('.');
    std::int64_t minor = 0;
    for (const char digit : written.substr(0, point))
        minor = minor * 10 + (digit - '0');
    const std::string_view fraction = point == std::string_view::npos ? "" : written.substr(point + 1);
    for (std::size_t i = 0; i < 2; ++i)
        minor = minor * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    if (fraction.size() > 2 && fraction[2] >= '5')
        ++minor;
    const bool whole = fraction.size() <= 2 || fraction.substr(2).find_first_not_of('0') == std::string_view::npos;
    return {amount < 0 ? -minor : minor, whole};
}

// The amount as a number of currency units; nothing for anything else.
std::optional<Written> writtenOf(const nlohmann::ordered_json& currencyUnits)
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
    return roundedAsWritten(amount);
}

} // namespace

std::optional<std::int64_t> MinorUnits::of(const nlohmann::ordered_json& currencyUnits)
{
    const auto written = writtenOf(currencyUnits);
    return written ? std::optional(written->minor) : std::nullopt;
}

bool MinorUnits::isWhole(const nlohmann::ordered_json& currencyUnits)
{
    const auto written = writtenOf(currencyUnits);
    return written && written->whole;
}

std::optional<std::int64_t> MinorUnits::amount(const nlohmann::ordered_json& currencyUnits)
{
    const auto minor = of(currencyUnits);
    if (!minor || *minor < 0 || *minor > most())
        return std::nullopt;
    return minor;
}

std::int64_t MinorUnits::most()
{
    return std::llround(RecordSchema::kMostAmount * 100);
}

double MinorUnits::toCurrencyUnits(std::int64_t minorUnits)
{
    return static_cast<double>(minorUnits) / 100;
}

} // namespace shop_backend
