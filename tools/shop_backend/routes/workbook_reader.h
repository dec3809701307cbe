#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

// The cells of the first sheet of an XLSX workbook, read from its bytes (a ZIP of XML
// parts): each row as texts by column, from the sheet's first row on. Numbers come as
// the sheet writes them ("1500", "12.5"). Nothing when the bytes are no workbook.
class WorkbookReader {
public:
    using Row = std::vector<std::string>;

    [[nodiscard]] static std::optional<std::vector<Row>> firstSheet(const std::string& bytes);
};

} // namespace shop_backend
