/*
 * Turns one sheet row into a contact lens record, or into a message naming the first column that
 * fails. read() checks the required cells and the ones needing interpretation before it builds the
 * record, then converts the plain numbers in a table-driven loop that can still refuse the row.
 * Powers, ADD and expiry are normalised to fixed text forms on the way. identifier() works on the
 * raw cells, so it can also label a row that read() refuses.
 */
#include "contact_lens_import_row.h"

#include "import_cells.h"
#include "text_shape.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>

namespace shop_backend {

namespace {

using Json = ContactLensImportRow::Json;

// "yyyy-mm-dd", perhaps with a time "hh:mm" or "hh:mm:ss" after a blank or a "T".
bool isWrittenDay(std::string_view cell)
{
    if (!hasShape(cell.substr(0, 10), "9999-99-99"))
        return false;
    if (cell.size() == 10)
        return true;
    // substr() throws when the start lies past the end, so the ten-character case has to return
    // before this.
    const std::string_view time = cell.substr(11);
    return (cell[10] == ' ' || cell[10] == 'T') && (hasShape(time, "99:99") || hasShape(time, "99:99:99"));
}

// The day a sheet means: "2027-05-31" (a time may follow, and is left out) or a date cell,
// which the workbook keeps as days since 30 December 1899. Stored as the form sends it: the
// calendar day "yyyy-MM-dd", the same day in every time zone.
std::optional<std::string> expiry(const std::string& cell)
{
    using namespace std::chrono;
    std::optional<year_month_day> day;
    if (isWrittenDay(cell)) {
        // The shape check only covers the layout: "2027-02-30" gets this far and is turned down by
        // ok() below.
        day = year_month_day {year {std::stoi(cell.substr(0, 4))}, month {unsigned(std::stoi(cell.substr(5, 2)))},
            std::chrono::day {unsigned(std::stoi(cell.substr(8, 2)))}};
    } else if (const auto serial = ImportCells::number(cell); serial && *serial >= 1 && *serial <= 2958465) {
        // The cast drops the time of day: 45000.75 counts 45000 days and gives 2023-03-15. The
        // upper limit lands on 9999-12-31, which keeps the year at four digits.
        day = year_month_day {sys_days {1899y / December / 30} + days {static_cast<long long>(*serial)}};
    }
    if (!day || !day->ok())
        return std::nullopt;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(day->year()), unsigned(day->month()), unsigned(day->day()));
    return text;
}

// ADD is written with two decimals and no sign.
std::string addition(double value)
{
    char text[32];
    // Adding 0.0 turns a negative zero into a plain one; otherwise "-0" would pass the check for
    // negatives in read() and be stored as "-0.00".
    std::snprintf(text, sizeof text, "%.2f", value + 0.0);
    return text;
}

// A blank optional text is stored as null, as the form sends one left unset.
void putText(Json& record, const ImportCells& cells, const char* column)
{
    const std::string value = cells.text(column);
    record[column] = value.empty() ? Json(nullptr) : Json(value);
}

} // namespace

std::variant<Json, std::string> ContactLensImportRow::read(const Json& row)
{
    const ImportCells cells(row);
    const std::string brand = cells.text("brand");
    // Messages are wrapped in std::string on purpose: Json can also be built from a literal, and
    // the variant has to hold the text alternative for a refusal.
    if (brand.empty())
        return std::string("\"brand\" must not be blank");
    const std::string type = cells.text("lens_type");
    if (type.empty())
        return std::string("\"lens_type\" must not be blank");
    const auto sph = ImportCells::number(cells.text("sph"));
    // Tests for a readable number, not for its value, so a power of 0 is accepted.
    if (!sph)
        return std::string("\"sph\" must be a power such as -2.25");
    // Checked here because the number loop below takes a blank as 0, which would let a missing
    // quantity through as no stock.
    if (cells.text("quantity").empty())
        return std::string("\"quantity\" must be a whole number from 0");
    const std::string cylText = cells.text("cyl");
    const auto cyl = ImportCells::number(cylText);
    // Blank and unreadable are kept apart: a blank cell is stored as null, while text that is no
    // number refuses the row. ADD and expiry follow the same pattern.
    if (!cylText.empty() && !cyl)
        return std::string("\"cyl\" must be a power such as -0.75");
    const std::string addText = cells.text("add_power");
    const auto add = ImportCells::number(addText);
    if (!addText.empty() && (!add || *add < 0))
        return std::string("\"add_power\" must be a number from 0");
    const std::string expiryText = cells.text("expiry_date");
    const auto expires = expiryText.empty() ? std::optional<std::string>() : expiry(expiryText);
    if (!expiryText.empty() && !expires)
        return std::string("\"expiry_date\" must be a date such as 2027-05-31");

    Json record {{"brand", brand}, {"barcode", cells.text("barcode")}, {"lens_type", type}};
    for (const char* column : {"lens_design", "material"})
        putText(record, cells, column);
    record["sph"] = ImportCells::power(*sph);
    record["cyl"] = cyl ? Json(ImportCells::power(*cyl)) : Json(nullptr);
    for (const char* column : {"axis", "base_curve", "diameter"})
        putText(record, cells, column);
    record["add_power"] = add ? Json(addition(*add)) : Json(nullptr);
    // Like the barcode, the supplier fields keep a blank as empty text, unlike the columns that go
    // through putText().
    record["supplier"] = cells.text("supplier");
    record["supplier_contact"] = cells.text("supplier_contact");
    for (const char* column : {"storage_location", "visual_acuity"})
        putText(record, cells, column);
    record["expiry_date"] = expires ? Json(*expires) : Json(nullptr);
    for (const char* column : {"brand_segment", "color", "eye_side", "internal_notes"})
        putText(record, cells, column);
    record["coatings"] = cells.list("coatings");
    // Whole numbers, then reals; a blank one is 0.
    static const std::pair<const char*, bool> numbers[] {{"quantity", true}, {"lenses_per_box", true},
        {"boxes_per_pack", true}, {"price", false}, {"purchase_price", false}, {"water_content", false},
        {"oxygen_permeability", false}};
    // The flag picks both the check and the wording, so a quantity that amount() rejects is
    // reported as needing a whole number and a price as needing a number. The part-built record is
    // dropped on refusal.
    for (const auto& [column, whole] : numbers) {
        const auto value = cells.amount(column, whole);
        if (!value)
            return std::string("\"") + column + (whole ? "\" must be a whole number from 0" : "\" must be a number from 0");
        record[column] = *value;
    }
    return record;
}

std::string ContactLensImportRow::identifier(const Json& row)
{
    return ImportCells(row).words({"brand", "lens_type", "sph"});
}

} // namespace shop_backend
