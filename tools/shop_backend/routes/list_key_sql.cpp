#include "list_key_sql.h"

#include <algorithm>
#include <cctype>

namespace shop_backend {

namespace {

std::string pathOf(const std::string& member)
{
    return "'$." + member + "'";
}

std::string typeOf(const std::string& member)
{
    return "json_type(body, " + pathOf(member) + ")";
}

std::string valueOf(const std::string& member)
{
    return "json_extract(body, " + pathOf(member) + ")";
}

// `text` as std::from_chars reads a number after an optional "+": an optional "-", digits
// with at most one point and at least one digit, then maybe "e" with an optional sign and
// digits; or "inf"/"infinity" in any letter case. The value is NULL when the whole text is
// no number. Each part names `text` only a few times, since SQL has no names for parts.
std::string numberInText(const std::string& text)
{
    const std::string afterPlus = "substr(" + text + ", 1 + (" + text + " GLOB '+*'))";
    const std::string digits = "lower(substr(" + afterPlus + ", 1 + (" + afterPlus + " GLOB '-*')))";
    // With "e0" added when it has no exponent, so that every number reads mantissa "e" exponent.
    const std::string parts = "(" + digits + " || (CASE WHEN " + digits + " GLOB '*e*' THEN '' ELSE 'e0' END))";
    const std::string isDecimal = "(" + parts + " NOT GLOB '*e*e*' AND " + parts + " GLOB '*[0-9]*e*' AND " + parts
        + " NOT GLOB '*.*.*' AND " + parts + " NOT GLOB '*[^0-9.]*e*' AND " + parts + " NOT GLOB '*e*.*' AND ("
        + parts + " GLOB '*e[0-9]*' OR " + parts + " GLOB '*e[+-][0-9]*') AND " + parts + " NOT GLOB '*e?*[^0-9]*')";
    // Beyond the range of a double, from_chars reads no number; SQLite reads infinity.
    const std::string value = "CAST(" + afterPlus + " AS REAL)";
    return "(CASE WHEN " + isDecimal + " AND abs(" + value + ") < 9e999 THEN " + value + " WHEN " + digits
        + " IN ('inf', 'infinity') THEN (CASE WHEN " + afterPlus + " GLOB '-*' THEN -9e999 ELSE 9e999 END) END)";
}

std::string keyOf(const std::string& source, bool numericText)
{
    if (source == "_id")
        return "CAST(id AS TEXT)";
    const std::string value = valueOf(source);
    const std::string text = numericText ? "coalesce(" + numberInText(value) + ", lower(" + value + "))"
                                         : "lower(" + value + ")";
    return "(CASE " + typeOf(source) + " WHEN 'integer' THEN " + value + " * 1.0 WHEN 'real' THEN " + value
        + " WHEN 'text' THEN " + text + " WHEN 'true' THEN 'true' WHEN 'false' THEN 'false' WHEN 'object' THEN lower("
        + value + ") WHEN 'array' THEN lower(" + value + ") END)";
}

} // namespace

bool ListKeySql::isPlainName(const std::string& name)
{
    return !name.empty() && std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

std::string ListKeySql::sortKey(const std::vector<std::string>& sources, bool numericText)
{
    // Each source but the last stands in only when the document holds it, null or not.
    std::string key = keyOf(sources.back(), numericText);
    for (auto source = sources.rbegin() + 1; source != sources.rend(); ++source) {
        key = "(CASE WHEN " + typeOf(*source) + " IS NOT NULL THEN " + keyOf(*source, numericText) + " ELSE " + key
            + " END)";
    }
    return key;
}

std::string ListKeySql::searchText(const std::string& member)
{
    const std::string asWritten = "(body -> " + pathOf(member) + ")";
    return "(CASE " + typeOf(member) + " WHEN 'text' THEN lower(" + valueOf(member) + ") WHEN 'integer' THEN "
        + asWritten + " WHEN 'real' THEN " + asWritten + " END)";
}

std::string ListKeySql::textEquals(const std::string& member, const std::string& parameter, bool anyCase)
{
    const std::string value = valueOf(member);
    return "(" + typeOf(member) + " = 'text' AND "
        + (anyCase ? "lower(" + value + ") = lower(" + parameter + ")" : value + " = " + parameter) + ")";
}

} // namespace shop_backend
