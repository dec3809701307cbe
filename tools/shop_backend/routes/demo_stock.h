#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace shop_backend {

// The demo shop's stock and suppliers: enough rows for the order form's pickers and the
// stock lists to page through, made the same on every start.
class DemoStock {
public:
    using Json = nlohmann::ordered_json;

    // Thirty frames, a few of them low on stock or out of it.
    [[nodiscard]] static std::vector<Json> frames();
    // A few hundred lens lines: two lens types over a range of sphere and cylinder powers.
    [[nodiscard]] static std::vector<Json> lenses();
    // Thirty contact lenses, their expiries spread around `today` ("yyyy-MM-dd"): some
    // past, one on the day, some within a month, most later; a few low or out of stock.
    [[nodiscard]] static std::vector<Json> contactLenses(const std::string& today);
    // Twenty-four products over the five categories, a few low or out of stock.
    [[nodiscard]] static std::vector<Json> products();
};

} // namespace shop_backend
