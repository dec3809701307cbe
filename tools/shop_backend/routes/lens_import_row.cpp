#include "lens_import_row.h"

#include "utc_timestamp.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace shop_backend {

namespace {

using Json = LensImportRow::Json;

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string cell(const Json& cells, const char* name)
{
    const auto found = cells.find(name);
    return found != cells.end() && found->is_string() ? trimmed(found->get<std::string>()) : std::string();
}

std::optional<double> number(const std::string& text)
{
    const std::size_t start = !text.empty() && text.front() == '+' ? 1 : 0;
    double value = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data() + start, end, value);
    if (start == text.size() || read.ec != std::errc {} || read.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Two decimals, zero and above with a plus sign.
std::string power(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, value + 0.0 >= 0 ? "+%.2f" : "%.2f", value + 0.0);
    return text;
}

Json coatings(const std::string& text)
{
    Json list = Json::array();
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const std::size_t comma = text.find(',', start);
        const std::string piece = trimmed(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!piece.empty())
            list.push_back(piece);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return list;
}

} // namespace

std::variant<Json, std::string> LensImportRow::read(const Json& cells)
{
    const std::string type = cell(cells, "type");
    if (type.empty())
        return std::string("\"type\" must not be blank");
    const auto sph = number(cell(cells, "sph"));
    if (!sph)
        return std::string("\"sph\" must be a power such as -2.25");
    const std::string cylText = cell(cells, "cyl");
    const auto cyl = number(cylText);
    if (!cylText.empty() && !cyl)
        return std::string("\"cyl\" must be a power such as -0.75");
    const std::string addText = cell(cells, "add_power");
    const auto add = number(addText);
    if (!addText.empty() && !add)
        return std::string("\"add_power\" must be a number");
    const std::string quantityText = cell(cells, "quantity");
    const auto quantity = quantityText.empty() ? std::optional(0.0) : number(quantityText);
    if (!quantity || *quantity < 0 || *quantity != std::floor(*quantity))
        return std::string("\"quantity\" must be a whole number from 0");
    const std::string priceText = cell(cells, "price");
    const auto price = number(priceText);
    if (!priceText.empty() && (!price || *price < 0))
        return std::string("\"price\" must be a number from 0");

    const std::string now = utcTimestampNow();
    return Json {{"barcode", cell(cells, "barcode")}, {"sph", power(*sph)}, {"cyl", cyl ? power(*cyl) : std::string()},
        {"add_power", add ? Json(*add) : Json(nullptr)}, {"type", type}, {"coatings", coatings(cell(cells, "coating"))},
        {"quantity", static_cast<long long>(*quantity)}, {"sold", 0}, {"supplier", ""}, {"brand", cell(cells, "brand")},
        {"index", cell(cells, "index")}, {"price", price ? Json(*price) : Json(nullptr)}, {"created_at", now},
        {"updated_at", now}};
}

std::string LensImportRow::identifier(const Json& cells)
{
    std::string words;
    for (const char* name : {"brand", "type", "sph", "cyl"}) {
        const std::string value = cell(cells, name);
        if (!value.empty())
            words += (words.empty() ? "" : " ") + value;
    }
    return words;
}

} // namespace shop_backend
