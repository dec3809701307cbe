#pragma once

#include <string>
#include <variant>
#include <vector>

namespace shop_backend {

// The cells of the first sheet of an XLSX workbook, read from its bytes (a ZIP of XML
// parts): each row as texts by column, from the sheet's first row on. Numbers come as
// the sheet writes them ("1500", "12.5").
class WorkbookReader {
public:
    using Row = std::vector<std::string>;
    // How much of a sheet the caller takes: rows from the first on (blank rows past them
    // are left out), and cells held for them, each row holding its cells up to its last.
    // A sheet past either is refused while it is read, before it is held.
    struct Limits {
        std::size_t rows;
        std::size_t cells;
    };
    enum class Refusal { NotAWorkbook, TooManyRows, TooManyCells };
    using Sheet = std::variant<std::vector<Row>, Refusal>;

    [[nodiscard]] static Sheet firstSheet(const std::string& bytes, Limits limits);
    [[nodiscard]] static bool blank(const Row& row);
};

} // namespace shop_backend
