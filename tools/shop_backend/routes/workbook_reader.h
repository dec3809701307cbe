#pragma once

#include <string>
#include <variant>
#include <vector>

namespace shop_backend {

// The cells of the first sheet of an XLSX workbook, read from its bytes (a ZIP of XML
// parts): each row as texts by column, from the sheet's first row to its last filled one,
// each up to its last filled cell. Numbers come as the sheet writes them ("1500", "12.5").
class WorkbookReader {
public:
    using Row = std::vector<std::string>;
    // How much of a workbook is held. A small file can name a great sheet (a cell in its
    // last column, a row numbered 1,048,576, one long text named by every cell), so a
    // sheet past any limit is refused while it is read, at the first cell past it and
    // before anything is held for that cell; blank rows and cells past the limits are left
    // out. The defaults are an import's, several times the biggest real one (a lens range
    // of 13,041 rows of about 20 columns, some 260,000 cells and a few MB of text).
    struct Limits {
        // Rows from the first on: a header and 20,000 rows below it.
        std::size_t rows = 20001;
        // Columns of a row, A to IV.
        std::size_t columns = 256;
        // Cells held, each row holding its cells up to its last filled one, and shared
        // strings.
        std::size_t cells = 1000000;
        // Text read from the shared strings and the cells, as written in the workbook.
        std::size_t textBytes = 32 * 1024 * 1024;
    };
    enum class Refusal { NotAWorkbook, TooManyRows, TooManyColumns, TooManyCells, TooMuchText };
    using Sheet = std::variant<std::vector<Row>, Refusal>;

    [[nodiscard]] static Sheet firstSheet(const std::string& bytes, Limits limits);
    [[nodiscard]] static bool blank(const Row& row);
};

} // namespace shop_backend
