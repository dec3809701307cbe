#pragma once

#include <string_view>

namespace shop_backend::sales_collections {

// A shop's sales, by the path their routes answer at.
inline constexpr std::string_view sales = "/api/sales";
// The sales deleted from it, each with why, by whom and when: the shop's void history.
inline constexpr std::string_view deletedSales = "deleted_sales";
// The shop's prescription orders.
inline constexpr std::string_view orders = "/api/prescriptions";
// The shop's repair jobs.
inline constexpr std::string_view repairs = "/api/repairing";
// Each change of a sale, with the sale as it stood before it and who changed it.
inline constexpr std::string_view saleEdits = "sale_edits";

} // namespace shop_backend::sales_collections
