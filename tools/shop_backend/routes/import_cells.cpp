/*
 * Reads typed values from one sheet row. The column readers all fetch their cell through text, so
 * they see it trimmed, and amount then passes it to number. An empty optional means the text was
 * not acceptable, whereas a blank cell gives amount its default. The object holds only a
 * reference, so the row must outlive it.
 */
#include "import_cells.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace shop_backend {

namespace {

std::string trimmedCell(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

ImportCells::ImportCells(const Json& cells)
    : cells_(cells)
{
}

std::string ImportCells::text(const char* column) const
{
    const auto found = cells_.find(column);
    return found != cells_.end() && found->is_string() ? trimmedCell(found->get<std::string>()) : std::string();
}

std::optional<double> ImportCells::number(const std::string& text)
{
    // from_chars does not accept a leading plus, so it is skipped by hand.
    const std::size_t start = !text.empty() && text.front() == '+' ? 1 : 0;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data() + start, end, value);
    // Requiring the read to reach the end refuses "12abc", and the finite test refuses "inf" and
    // "nan", which from_chars accepts.
    if (start == text.size() || read.ec != std::errc {} || read.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string ImportCells::power(double value)
{
    char text[32];
    // Adding 0.0 turns -0.0 into 0.0, which would otherwise print as "+-0.00"; 1.5 gives "+1.50".
    std::snprintf(text, sizeof text, value + 0.0 >= 0 ? "+%.2f" : "%.2f", value + 0.0);
    return text;
}

std::optional<ImportCells::Json> ImportCells::amount(const char* column, bool whole,
    const std::optional<Json>& blank) const
{
    const std::string cell = text(column);
    if (cell.empty())
        return blank ? *blank : whole ? Json(0) : Json(0.0);
    const auto value = number(cell);
    if (!value || *value < 0)
        return std::nullopt;
    if (!whole)
        return Json(*value + 0.0);
    // "3.0" passes as 3 and "12.5" is refused; the upper bound keeps the cast below within range.
    if (*value != std::floor(*value) || *value > 9.0e15)
        return std::nullopt;
    return Json(static_cast<long long>(*value));
}

ImportCells::Json ImportCells::list(const char* column) const
{
    const std::string cell = text(column);
    Json parts = Json::array();
    std::size_t start = 0;
    while (start < cell.size()) {
        // Without a further comma the piece ends at the cell's end, and the next start lies past
        // it, ending the loop. "a, ,b" gives "a" and "b".
        const std::size_t comma = std::min(cell.find(',', start), cell.size());
        const std::string piece = trimmedCell(cell.substr(start, comma - start));
        if (!piece.empty())
            parts.push_back(piece);
        start = comma + 1;
    }
    return parts;
}

std::string ImportCells::words(std::initializer_list<const char*> columns) const
{
    std::string joined;
    for (const char* column : columns) {
        const std::string value = text(column);
        if (!value.empty())
            joined += (joined.empty() ? "" : " ") + value;
    }
    return joined;
}

} // namespace shop_backend
