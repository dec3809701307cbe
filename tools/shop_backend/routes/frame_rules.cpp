/*
 * Judges a frame's members and reports the first broken rule as a message. A whole frame must have
 * its texts and prices, while a change is judged on the members it holds; stock levels and the id
 * may be absent in either case.
 */
#include "frame_rules.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace shop_backend {

namespace {

// A value that is not text counts as blank, so a brand of null or 12 is refused like "  ".
bool isBlank(const FrameRules::Json& value)
{
    if (!value.is_string())
        return true;
    const auto& text = value.get_ref<const std::string&>();
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

bool FrameRules::isStock(const Json& value)
{
    // The second test admits unsigned values too large for long long, which the conversion would
    // turn negative. A 3.0 is refused, being stored as a floating-point number.
    return (value.is_number_integer() && value.get<long long>() >= 0) || value.is_number_unsigned();
}

std::optional<std::string> FrameRules::refusal(const Json& frame, bool whole)
{
    for (const char* name : {"brand", "model_number"}) {
        const auto value = frame.find(name);
        if ((value != frame.end() || whole) && (value == frame.end() || isBlank(*value)))
            return std::string("\"") + name + "\" must not be blank";
    }
    for (const char* name : {"purchase_price", "selling_price"}) {
        const auto value = frame.find(name);
        if ((value != frame.end() || whole) && (value == frame.end() || !value->is_number() || value->get<double>() <= 0))
            return std::string("\"") + name + "\" must be a number above 0";
    }
    for (const char* name : {"stock_quantity", "min_stock_level"}) {
        const auto value = frame.find(name);
        if (value != frame.end() && !isStock(*value))
            return std::string("\"") + name + "\" must be a whole number from 0";
    }
    if (const auto id = frame.find("id"); id != frame.end() && (!id->is_string() || isBlank(*id)))
        return "\"id\" must be a text that is not blank";
    return std::nullopt;
}

} // namespace shop_backend
