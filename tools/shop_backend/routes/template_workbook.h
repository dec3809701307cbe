#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

// The import templates: a workbook per category whose first sheet's first row names the
// columns the import reads.
class TemplateWorkbook {
public:
    // The columns of a category ("frames", "lens", "contact_lens", "products"); nothing
    // for any other.
    [[nodiscard]] static const std::vector<std::string>* columns(const std::string& category);
    // The workbook's bytes; nothing for an unknown category or when it cannot be written.
    [[nodiscard]] static std::optional<std::string> bytes(const std::string& category);
};

} // namespace shop_backend
