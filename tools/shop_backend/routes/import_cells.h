#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace shop_backend {

// Reading one row of an import sheet, its cells by column name as the workbook holds
// them (texts; numbers as the sheet writes them, "1500" or "12.5"). Nothing in a cell is
// ever evaluated: a text that looks like a formula stays that text.
class ImportCells {
public:
    using Json = nlohmann::ordered_json;

    explicit ImportCells(const Json& cells);

    // The cell's text without surrounding blanks; empty for a missing column.
    [[nodiscard]] std::string text(const char* column) const;
    // A finite number ("+1" reads 1); nothing for a blank or any other text.
    [[nodiscard]] static std::optional<double> number(const std::string& text);
    // A power as the forms write it: two decimals, zero and above with a plus sign.
    [[nodiscard]] static std::string power(double value);
    // A number from 0 (a whole one when `whole`) reads as a JSON number; blank reads
    // `blank`, by default 0 of that kind; anything else reads nothing.
    [[nodiscard]] std::optional<Json> amount(const char* column, bool whole,
        const std::optional<Json>& blank = std::nullopt) const;
    // The comma-separated parts of the cell, trimmed, blanks left out.
    [[nodiscard]] Json list(const char* column) const;
    // The words of the named cells that are not blank, joined by blanks: how the report
    // names a row.
    [[nodiscard]] std::string words(std::initializer_list<const char*> columns) const;

private:
    const Json& cells_;
};

} // namespace shop_backend
