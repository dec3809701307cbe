/*
 * Turns one row of typed cells into a new lens document, or into the text of the first complaint
 * it meets. ImportCells reads the cells, and the checks run from type through sphere, cylinder,
 * addition and quantity to price, so a row with several faults reports just the first.
 */
#include "lens_import_row.h"

#include "import_cells.h"
#include "utc_timestamp.h"

namespace shop_backend {

using Json = LensImportRow::Json;

std::variant<Json, std::string> LensImportRow::read(const Json& row)
{
    const ImportCells cells(row);
    const std::string type = cells.text("type");
    if (type.empty())
        return std::string("\"type\" must not be blank");
    const auto sph = ImportCells::number(cells.text("sph"));
    if (!sph)
        return std::string("\"sph\" must be a power such as -2.25");
    // The raw text is kept beside the number to tell a blank cylinder, stored as an empty text,
    // from one that does not read, which is refused. The addition works likewise, but its blank is
    // stored as null.
    const std::string cylText = cells.text("cyl");
    const auto cyl = ImportCells::number(cylText);
    if (!cylText.empty() && !cyl)
        return std::string("\"cyl\" must be a power such as -0.75");
    const std::string addText = cells.text("add_power");
    const auto add = ImportCells::number(addText);
    if (!addText.empty() && !add)
        return std::string("\"add_power\" must be a number");
    const auto quantity = cells.amount("quantity", true);
    if (!quantity)
        return std::string("\"quantity\" must be a whole number from 0");
    const auto price = cells.amount("price", false, Json(nullptr));
    if (!price)
        return std::string("\"price\" must be a number from 0");

    // Read once, so that a new line's two times are equal.
    const std::string now = utcTimestampNow();
    return Json {{"barcode", cells.text("barcode")}, {"sph", ImportCells::power(*sph)}, {"cyl", cyl ? ImportCells::power(*cyl) : std::string()},
        {"add_power", add ? Json(*add) : Json(nullptr)}, {"type", type}, {"coatings", cells.list("coating")},
        {"quantity", *quantity}, {"sold", 0}, {"supplier", ""}, {"brand", cells.text("brand")},
        {"index", cells.text("index")}, {"price", *price}, {"created_at", now}, {"updated_at", now}};
}

std::string LensImportRow::identifier(const Json& row)
{
    return ImportCells(row).words({"brand", "type", "sph", "cyl"});
}

} // namespace shop_backend
