#pragma once

#include "minor_units.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace shop_backend::report_figures {

// Minor units as the reports send money: currency units.
inline nlohmann::ordered_json money(std::int64_t minor) { return MinorUnits::toCurrencyUnits(minor); }

// `part` in percent of `whole`, to two decimals; 0 over a zero base.
inline double percentOf(std::int64_t part, std::int64_t whole)
{
    return whole == 0 ? 0.0 : std::round(static_cast<double>(part) * 10000.0 / static_cast<double>(whole)) / 100.0;
}

// An empty object with room for `members` members. An ordered object that grows copies
// the members it holds, whole subtrees with them: a report set member by member into one
// made to size copies nothing.
inline nlohmann::ordered_json sizedObject(std::size_t members)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object.get_ref<nlohmann::ordered_json::object_t&>().reserve(members);
    return object;
}

} // namespace shop_backend::report_figures
