/*
 * Holds the table of stock categories and turns a sale line's kind into its category, once in C++
 * and once as SQL. Both ways walk the same table and fall back to its last entry, so products must
 * stay last. The SQL pieces read members of a JSON column named body and take the first that is
 * not null: frames and products prefer "selling_price" to "price", and both kinds of lenses the
 * reverse.
 */
#include "stock_category.h"

#include "inventory_collections.h"

namespace shop_backend {

// A frame is low from 1 up to its own minimum, when that is at least 1; every other item
// is low from 1 to 5.
const std::array<StockCategory, 4> StockCategory::all {{
    {"frames", "frame", inventory_collections::frames, "Frames", "stock_quantity",
        "trim(coalesce(json_extract(body, '$.brand'), '') || ' ' || coalesce(json_extract(body, '$.model_number'), "
        "''))",
        "coalesce(json_extract(body, '$.selling_price'), json_extract(body, '$.price'))",
        "coalesce(json_extract(body, '$.min_stock_level'), 0)"},
    {"lenses", "lens", inventory_collections::lenses, "Lenses", "quantity",
        "trim(coalesce(json_extract(body, '$.brand'), '') || ' ' || coalesce(json_extract(body, '$.type'), "
        "json_extract(body, '$.lens_type'), json_extract(body, '$.name'), ''))",
        "coalesce(json_extract(body, '$.price'), json_extract(body, '$.selling_price'))", "5"},
    {"contact_lenses", "contact_lens", inventory_collections::contactLenses, "Contact Lenses", "quantity",
        "trim(coalesce(json_extract(body, '$.brand'), '') || ' ' || coalesce(json_extract(body, '$.lens_type'), ''))",
        "coalesce(json_extract(body, '$.price'), json_extract(body, '$.selling_price'))", "5"},
    {"products", "product", inventory_collections::products, "Accessories & Products", "quantity",
        "trim(coalesce(json_extract(body, '$.name'), ''))",
        "coalesce(json_extract(body, '$.selling_price'), json_extract(body, '$.price'))", "5"},
}};

// The match is exact: "lens" gives lenses, while "", "Lens" or an unknown kind gives products. The
// reference is into the static table, so it may be kept.
const StockCategory& StockCategory::ofKind(std::string_view kind)
{
    for (const StockCategory& category : all) {
        if (category.kind == kind)
            return category;
    }
    return all.back();
}

// For a column kind this gives CASE kind WHEN 'frame' THEN 'frames' and so on, closed by ELSE
// 'products' END. A NULL matches no WHEN and so takes the ELSE as well. The column's name goes
// into the SQL as it stands, so it must be SQL and not a value.
std::string StockCategory::keySqlOfKind(std::string_view kindColumn)
{
    std::string sql = "CASE " + std::string(kindColumn);
    for (const StockCategory& category : all)
        sql += " WHEN '" + std::string(category.kind) + "' THEN '" + std::string(category.key) + "'";
    return sql + " ELSE '" + std::string(all.back().key) + "' END";
}

} // namespace shop_backend
