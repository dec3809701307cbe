/*
 * Builds an import template as an .xlsx file and returns its bytes. The column names come from a
 * fixed table per category, and the workbook library writes to a path, so the file goes through
 * the temporary directory: written, read back whole, then removed.
 */
#include "template_workbook.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace shop_backend {

const std::vector<std::string>* TemplateWorkbook::columns(const std::string& category)
{
    // Built once and kept until the program ends, so the pointers handed out stay valid. The order
    // of the names is the order of the columns in the sheet.
    static const std::map<std::string, std::vector<std::string>> all {
        {"frames",
            {"brand", "model_number", "color", "size", "frame_type", "shape", "gender", "purchase_price",
                "selling_price", "stock_quantity", "min_stock_level", "supplier_name", "supplier_contact", "description",
                "barcode"}},
        {"lens", {"brand", "type", "index", "coating", "sph", "cyl", "add_power", "quantity", "price", "barcode"}},
        {"contact_lens",
            {"brand", "barcode", "lens_type", "lens_design", "material", "sph", "cyl", "axis", "base_curve", "diameter",
                "add_power", "quantity", "price", "purchase_price", "supplier", "supplier_contact", "storage_location",
                "visual_acuity", "expiry_date", "brand_segment", "color", "water_content", "oxygen_permeability",
                "eye_side", "coatings", "internal_notes", "lenses_per_box", "boxes_per_pack"}},
        {"products",
            {"name", "brand", "category", "barcode", "purchase_price", "selling_price", "quantity", "description",
                "supplier", "supplier_contact"}},
    };
    const auto found = all.find(category);
    return found == all.end() ? nullptr : &found->second;
}

std::optional<std::string> TemplateWorkbook::bytes(const std::string& category)
{
    const std::vector<std::string>* names = columns(category);
    if (!names)
        return std::nullopt;
    // The random number keeps the files of calls running at the same time apart. The category is
    // one of the four known keys by now, so it fits in a file name.
    std::random_device random;
    const auto path = std::filesystem::temp_directory_path()
        / ("shop_backend_template_" + std::to_string(random()) + "_" + category + ".xlsx");
    lxw_workbook* workbook = workbook_new(path.c_str());
    if (!workbook)
        return std::nullopt;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, category.c_str());
    // The sheet and the format belong to the workbook and are freed with it, so neither may be
    // used after workbook_close.
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    for (std::size_t column = 0; column < names->size(); ++column) {
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column), (*names)[column].c_str(), bold);
        // The first and last column are the same, so this widens one column; the null format
        // leaves its cells in the default style.
        worksheet_set_column(sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), 18, nullptr);
    }
    // The library writes the file at this point, so reading it back has to wait until the close
    // has succeeded.
    if (workbook_close(workbook) != LXW_NO_ERROR)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    std::filesystem::remove(path);
    return content.str();
}

} // namespace shop_backend
