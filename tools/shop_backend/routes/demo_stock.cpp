#include "demo_stock.h"

#include <array>
#include <cstdio>
#include <string>

namespace shop_backend {

namespace {

// A power as the lens form writes it: two decimals, zero and above with a plus sign.
std::string powerText(int quarters)
{
    char text[16];
    std::snprintf(text, sizeof text, "%+.2f", quarters / 4.0);
    return text;
}

std::string barcode(int base, int index)
{
    return std::to_string(base + index);
}

} // namespace

std::vector<DemoStock::Json> DemoStock::frames()
{
    struct Line {
        const char* brand;
        const char* model;
        const char* type;
        const char* shape;
        double cost;
        double price;
    };
    static const std::array<Line, 6> lines {{
        {"Lumen", "LM-210", "Full Rim", "Rectangle", 40.0, 110.0},
        {"Corta", "CT-05", "Half Rim", "Oval", 25.0, 70.0},
        {"Vista", "VS-88", "Rimless", "Round", 55.0, 145.0},
        {"Nordic Eye", "NE-3", "Full Rim", "Square", 32.0, 89.5},
        {"Kids Spark", "KS-12", "Full Rim", "Round", 18.0, 45.0},
        {"Aurum", "AU-700", "Half Rim", "Aviator", 80.0, 210.0},
    }};
    static const std::array<const char*, 5> colours {"Black", "Tortoise", "Gold", "Navy", "Crystal"};
    static const std::array<const char*, 3> sizes {"50-18-140", "52-18-145", "54-17-145"};
    std::vector<Json> rows;
    for (int i = 0; i < 30; ++i) {
        const Line& line = lines[static_cast<std::size_t>(i) % lines.size()];
        // Every seventh frame sold out, every fifth down to its last one.
        const int stock = i % 7 == 3 ? 0 : i % 5 == 1 ? 1 : 3 + (i * 5) % 14;
        rows.push_back({{"barcode", barcode(4100000, i)}, {"brand", line.brand},
            {"model_number", std::string(line.model) + "-" + std::to_string(i / 6 + 1)},
            {"color", colours[static_cast<std::size_t>(i) % colours.size()]},
            {"size", sizes[static_cast<std::size_t>(i) % sizes.size()]}, {"frame_type", line.type},
            {"shape", line.shape}, {"gender", i % 4 == 0 ? "Kids" : "Unisex"}, {"purchase_price", line.cost},
            {"selling_price", line.price}, {"stock_quantity", stock}, {"min_stock_level", 2},
            {"supplier_name", "Harbour Frames Ltd"}, {"supplier_contact", "+15550120"}, {"description", ""}});
    }
    return rows;
}

std::vector<DemoStock::Json> DemoStock::lenses()
{
    struct Type {
        const char* type;
        const char* brand;
        const char* coatings;
        double cost;
        double price;
    };
    static const std::array<Type, 2> types {{
        {"Single Vision", "ClearSight", R"(["Anti-Glare"])", 6.0, 20.0},
        {"Blue Cut", "BlueShield", R"(["Anti-Glare","Blue Cut"])", 9.0, 32.0},
    }};
    std::vector<Json> rows;
    int index = 0;
    for (const Type& type : types) {
        for (int sph = -16; sph <= 16; ++sph) { // -4.00 to +4.00
            for (int cyl = 0; cyl >= -6; cyl -= 2) { // 0.00 to -1.50
                rows.push_back({{"barcode", barcode(5200000, index)}, {"sph", powerText(sph)},
                    {"cyl", powerText(cyl)}, {"axis", cyl == 0 ? Json(nullptr) : Json(180)}, {"add_power", nullptr},
                    {"type", type.type}, {"coatings", type.coatings}, {"quantity", (index * 3) % 9},
                    {"sold", index % 4}, {"supplier", "Clearview Lens Lab"}, {"brand", type.brand},
                    {"diameter", 65.0}, {"price", type.price}, {"purchase_price", type.cost},
                    {"supplier_contact", "+15550110"}, {"va", ""}, {"created_at", "2026-10-01T09:00:00"},
                    {"updated_at", "2026-10-01T09:00:00"}});
                ++index;
            }
        }
    }
    return rows;
}

std::vector<DemoStock::Json> DemoStock::vendors()
{
    return {
        {{"name", "Clearview Lens Lab"}, {"phone", "+15550110"}, {"city", "Springfield"}},
        {{"name", "Harbour Frames Ltd"}, {"phone", "+15550120"}, {"city", "Shelbyville"}},
        {{"name", "Precision Optical Supply"}, {"phone", "+15550130"}, {"city", "Capital City"}},
    };
}

} // namespace shop_backend
