/*
 * Turns one spreadsheet row into a product record or into the text of its refusal. read() stops at
 * the first fault, in the order name, prices, quantity, so a row reports one problem at a time;
 * the caller tells the outcomes apart by the variant's alternative.
 */
#include "product_import_row.h"

#include "import_cells.h"

#include <algorithm>
#include <array>

namespace shop_backend {

namespace {

using Json = ProductImportRow::Json;

// ASCII letters only: a name in another script keeps its letters as typed.
std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char letter) { return letter >= 'A' && letter <= 'Z' ? char(letter - 'A' + 'a') : char(letter); });
    return text;
}

std::string category(const std::string& cell)
{
    static const std::array<std::string, 5> categories {"Sunglasses", "Accessories", "Medicine/Drops", "IOLs", "Other"};
    if (cell.empty())
        return "Accessories";
    // Both sides are lowered for the comparison, but the list's spelling is returned:
    // "medicine/drops" is stored as "Medicine/Drops", which the product list's category filter can
    // then match.
    const auto named = std::find_if(categories.begin(), categories.end(),
        [&cell](const std::string& known) { return lowered(known) == lowered(cell); });
    return named == categories.end() ? cell : *named;
}

} // namespace

std::variant<Json, std::string> ProductImportRow::read(const Json& row, const std::string& id, const std::string& now)
{
    const ImportCells cells(row);
    const std::string name = cells.text("name");
    // The refusals spell out std::string because a JSON value can be made from a literal too,
    // which would leave the variant's alternative ambiguous.
    if (name.empty())
        return std::string("\"name\" must not be blank");
    const auto purchase = cells.amount("purchase_price", false);
    const auto selling = cells.amount("selling_price", false);
    const auto quantity = cells.amount("quantity", true);
    // The pairs point at the optionals, so the test below asks whether a number was read, not
    // whether it is zero: a price of 0 passes. The record dereferences all three, so these checks
    // must stay ahead of it.
    for (const auto& [column, value] : {std::pair {"purchase_price", &purchase}, std::pair {"selling_price", &selling}}) {
        if (!*value)
            return std::string("\"") + column + "\" must be a number from 0";
    }
    if (!quantity)
        return std::string("\"quantity\" must be a whole number from 0");
    const std::string brand = cells.text("brand");
    const std::string supplier = cells.text("supplier");
    return Json {{"id", id}, {"name", name}, {"brand", brand}, {"barcode", cells.text("barcode")},
        {"purchase_price", *purchase}, {"selling_price", *selling}, {"quantity", *quantity},
        {"description", cells.text("description")}, {"supplier", supplier},
        {"supplier_contact", cells.text("supplier_contact")}, {"created_at", now}, {"updated_at", now},
        {"name_lower", lowered(name)}, {"brand_lower", lowered(brand)}, {"supplier_lower", lowered(supplier)},
        {"category", category(cells.text("category"))}};
}

// Does not validate, so it can also be asked about a row that read() refuses.
std::string ProductImportRow::identifier(const Json& row)
{
    return ImportCells(row).words({"name", "brand"});
}

} // namespace shop_backend
