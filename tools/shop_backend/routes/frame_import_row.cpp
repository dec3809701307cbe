#include "frame_import_row.h"

#include "import_cells.h"
#include "record_schemas.h"
#include "template_workbook.h"

#include <set>

namespace shop_backend {

namespace {

using Json = FrameImportRow::Json;

// A cell as the frame's member holds it: numbers as numbers where they read as one.
Json cellValue(const std::string& column, const std::string& text)
{
    static const std::set<std::string> wholeNumbers {"stock_quantity", "min_stock_level"};
    static const std::set<std::string> decimals {"purchase_price", "selling_price"};
    if (!wholeNumbers.contains(column) && !decimals.contains(column))
        return text;
    // Blank counts as none; anything else that is no number stays text, which the frame's rules refuse.
    if (text.empty())
        return wholeNumbers.contains(column) ? Json(0) : Json(nullptr);
    const auto number = ImportCells::number(text);
    if (number && wholeNumbers.contains(column) && *number == static_cast<double>(static_cast<long long>(*number)))
        return static_cast<long long>(*number);
    if (number && decimals.contains(column))
        return *number;
    return text;
}

} // namespace

std::variant<Json, std::string> FrameImportRow::read(const Json& row)
{
    // The template's columns only: any other ("id", "user_id") is not the sheet's to set.
    Json frame = Json::object();
    for (const std::string& column : *TemplateWorkbook::columns("frames")) {
        if (const auto cell = row.find(column); cell != row.end())
            frame[column] = cellValue(column, cell->get<std::string>());
    }
    if (auto reason = RecordSchemas::frame().reason(frame, RecordSchema::Check::Whole))
        return *reason;
    return frame;
}

std::string FrameImportRow::identifier(const Json& row)
{
    const ImportCells cells(row);
    return cells.text("brand") + " " + cells.text("model_number");
}

} // namespace shop_backend
