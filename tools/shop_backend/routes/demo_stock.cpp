/*
 * Builds the demo shop's rows for four kinds of stock as JSON objects in memory. Nothing is
 * random: values come from fixed tables and from the row's index through remainders, so the same
 * call gives the same rows. Contact lenses also depend on a date, which the caller passes in. The
 * four functions share no state, can be called in any order and store nothing themselves. Barcodes
 * and ids follow from a row's position, and DemoStockFaults finds its items by them, so adding,
 * removing or reordering rows can move its changes to other items.
 */
#include "demo_stock.h"

#include <array>
#include <chrono>
#include <string_view>
#include <cstdio>
#include <string>

namespace shop_backend {

namespace {

// A power as the lens form writes it: two decimals, zero and above with a plus sign.
std::string powerText(int quarters)
{
    char text[16];
    // Dividing by 4.0 and not by 4 keeps the fraction: -3 quarters give "-0.75" and 0 gives
    // "+0.00".
    std::snprintf(text, sizeof text, "%+.2f", quarters / 4.0);
    return text;
}

// The callers' bases lie far enough apart that no two kinds share a barcode: frames run from
// 4100000 to 4100029, lenses from 5200000 to 5200263.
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
    // Six lines and five colours have no common factor, so thirty rows hold each pairing of the
    // two once. The three sizes divide the six lines evenly, so a line keeps the same size in all
    // its rows.
    for (int i = 0; i < 30; ++i) {
        const Line& line = lines[static_cast<std::size_t>(i) % lines.size()];
        // Every seventh frame sold out, every fifth down to its last one.
        const int stock = i % 7 == 3 ? 0 : i % 5 == 1 ? 1 : 3 + (i * 5) % 14;
        // The model's suffix counts the rounds through the lines: index 7 is the second line in
        // its second round, "CT-05-2". Ordinary rows hold at least 3, above the minimum level of
        // 2, so only the rows set to 0 or 1 fall below it.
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
    // Runs on across both types, up to 263, since starting again at the second type would repeat
    // the first one's barcodes.
    int index = 0;
    for (const Type& type : types) {
        for (int sph = -16; sph <= 16; ++sph) { // -4.00 to +4.00
            for (int cyl = 0; cyl >= -6; cyl -= 2) { // 0.00 to -1.50
                // Without a cylinder there is no direction to give, so the axis is null. The
                // coatings stay JSON text here, unlike the parsed array in contactLenses().
                // Quantities come out as 0, 3 or 6: index 4 gives 12 % 9 = 3, and every third row
                // is out of stock.
                rows.push_back({{"barcode", barcode(5200000, index)}, {"sph", powerText(sph)},
                    {"cyl", powerText(cyl)}, {"axis", cyl == 0 ? Json(nullptr) : Json(180)}, {"add_power", nullptr},
                    {"type", type.type}, {"coatings", type.coatings}, {"quantity", (index * 3) % 9},
                    {"sold", index % 4}, {"supplier", "Clearview Lens Lab"}, {"brand", type.brand},
                    {"diameter", 65.0}, {"price", type.price}, {"purchase_price", type.cost},
                    {"supplier_contact", "+15550110"}, {"va", ""}, {"created_at", "2026-10-01T09:00:00"},
                    {"updated_at", "2026-10-01T09:00:00"}});
                // The strongest line of each type came without its purchase price.
                if (sph == 16 && cyl == -6)
                    rows.back().erase("purchase_price");
                ++index;
            }
        }
    }
    return rows;
}

std::vector<DemoStock::Json> DemoStock::contactLenses(const std::string& today)
{
    struct Line {
        const char* brand;
        const char* type;
        const char* material;
        const char* coatings;
        double cost;
        double price;
    };
    static const std::array<Line, 6> lines {{
        {"AquaView", "Daily", "Hydrogel", R"(["UV","Moisture Seal"])", 12.0, 25.0},
        {"ClearDay", "Monthly", "Silicone Hydrogel", R"(["UV"])", 18.0, 39.5},
        {"ToriFit", "Toric", "Silicone Hydrogel", R"(["UV","Protein Resistant"])", 24.0, 55.0},
        {"IrisTone", "Colored", "Hydrogel", R"(["Tinted"])", 15.0, 32.0},
        {"NightForm", "Orthokeratology", "RGP", "[]", 90.0, 180.0},
        {"MultiSight", "Multifocal", "Silicone Hydrogel", R"(["UV","Anti-Fog"])", 30.0, 68.0},
    }};
    // Days from today: past, the day itself, within a month, the month's last day and later.
    static const std::array<int, 10> expiries {-40, -1, 0, 12, 30, 31, 120, 240, 365, 540};
    static const std::array<const char*, 4> colours {"", "Blue", "Green", "Hazel"};
    // `today` must have its digits where "yyyy-MM-dd" puts them: substr throws when the text is
    // too short and stoi throws on a part without a number. Text after the tenth character is
    // ignored.
    const int year = std::stoi(today.substr(0, 4));
    const int month = std::stoi(today.substr(5, 2));
    const int day = std::stoi(today.substr(8, 2));
    // Adds whole days on the calendar, so month and year ends roll over: from 2026-10-01, -1 gives
    // "2026-09-30" and 31 gives "2026-11-01". Zero padding keeps the form of `today`.
    const auto dayAfter = [&](int days) {
        const std::chrono::sys_days date = std::chrono::sys_days(std::chrono::year_month_day {std::chrono::year(year),
                                               std::chrono::month(unsigned(month)), std::chrono::day(unsigned(day))})
            + std::chrono::days(days);
        const std::chrono::year_month_day shifted(date);
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(shifted.year()), unsigned(shifted.month()),
            unsigned(shifted.day()));
        return std::string(text);
    };
    std::vector<Json> rows;
    for (int i = 0; i < 30; ++i) {
        const Line& line = lines[static_cast<std::size_t>(i) % lines.size()];
        // Wrapping the pointer in a string_view makes == compare the text; on bare pointers it
        // would compare addresses.
        const bool toric = std::string_view(line.type) == "Toric";
        // Every seventh out of stock, every fifth down to a few boxes.
        const int quantity = i % 7 == 4 ? 0 : i % 5 == 2 ? 1 + i % 5 : 6 + (i * 7) % 30;
        // Turns the text into a real JSON array, so "[]" becomes an empty one; malformed text
        // would throw.
        Json coatings = Json::parse(line.coatings);
        // Ids count from 1 and barcodes from 0, so "demo-cl-28" has barcode 6300027. Only toric
        // rows have a cylinder and an axis: index 2 gets -3 quarters, "-0.75", and axis "30", and
        // the remainder by 18 keeps an axis within 10 to 180. Indexes 10 and 21 have no expiry
        // date. The last row keeps its purchase_price key with 0.0, where lenses() drops the key.
        rows.push_back({{"id", "demo-cl-" + std::to_string(i + 1)}, {"user_id", "demo-owner"},
            {"brand", line.brand}, {"barcode", barcode(6300000, i)}, {"lens_type", line.type},
            {"lens_design", nullptr}, {"material", line.material}, {"sph", powerText(-16 + i)},
            {"cyl", toric ? powerText(-(1 + i % 4)) : ""}, {"axis", toric ? std::to_string(10 * (1 + i % 18)) : ""},
            {"base_curve", i % 2 ? "8.6" : "8.4"}, {"diameter", i % 3 ? "14.2" : "14.0"},
            {"add_power", std::string_view(line.type) == "Multifocal" ? "1.50" : ""}, {"quantity", quantity},
            // The last one came without its purchase price.
            {"price", line.price}, {"purchase_price", i == 29 ? 0.0 : line.cost},
            {"supplier", i % 2 ? "Clearview Lens Lab" : "Precision Optical Supply"},
            {"supplier_contact", i % 2 ? "+15550110" : "+15550130"}, {"storage_location", "Drawer " + std::to_string(1 + i % 4)},
            {"visual_acuity", "6/6"},
            {"expiry_date", i % 11 == 10 ? Json(nullptr) : Json(dayAfter(expiries[static_cast<std::size_t>(i) % expiries.size()]))},
            {"brand_segment", i % 3 == 0 ? "Premium" : "Mid-range"},
            {"color", colours[static_cast<std::size_t>(i) % colours.size()]}, {"water_content", 38.0 + i % 20},
            {"oxygen_permeability", 100.0 + i * 3}, {"eye_side", i % 2 ? "Right Eye" : "Left Eye"},
            {"coatings", coatings}, {"internal_notes", i % 4 == 0 ? "Trial pairs in the front drawer" : ""},
            {"lenses_per_box", 30}, {"boxes_per_pack", 1}});
    }
    return rows;
}

std::vector<DemoStock::Json> DemoStock::products()
{
    struct Line {
        const char* name;
        const char* brand;
        const char* category;
        double cost;
        double price;
        const char* description;
    };
    static const std::array<Line, 12> lines {{
        {"Aviator Classic", "Ray-Ban", "Sunglasses", 48.0, 120.0, "Polarised green lenses, gold frame"},
        {"Wayfarer Sport", "Oakley", "Sunglasses", 55.0, 139.0, ""},
        {"Clip-on Shades", "SunClip", "Sunglasses", 6.5, 18.0, "Fits most metal frames"},
        {"Microfibre Cloth", "ClearWipe", "Accessories", 0.4, 2.5, ""},
        {"Hard Case", "CaseCo", "Accessories", 2.2, 9.0, "Black, zip closure"},
        {"Lens Cleaning Spray 60 ml", "ClearWipe", "Accessories", 1.1, 5.5, ""},
        {"Neck Cord", "", "Accessories", 0.3, 3.0, ""},
        {"Lubricating Eye Drops 10 ml", "Systane", "Medicine/Drops", 3.8, 8.9, "Store below 25 °C"},
        {"Multipurpose Solution 360 ml", "Renu", "Medicine/Drops", 4.6, 11.5, ""},
        {"Monofocal IOL +21.0 D", "Alcon", "IOLs", 85.0, 210.0, "Hydrophobic acrylic, preloaded"},
        {"Toric IOL +19.5 D", "Zeiss", "IOLs", 160.0, 390.0, ""},
        {"Gift Voucher", "", "Other", 0.0, 25.0, "Printed at the counter"},
    }};
    std::vector<Json> rows;
    for (int i = 0; i < 24; ++i) {
        const Line& line = lines[static_cast<std::size_t>(i) % lines.size()];
        // Every seventh out of stock, every fifth down to a few units.
        const int quantity = i % 7 == 3 ? 0 : i % 5 == 1 ? 1 + i % 5 : 6 + (i * 11) % 90;
        // The twelve lines run through twice, and the suffix tells a line's two rows apart.
        const std::string name = i < 12 ? line.name : std::string(line.name) + " (B)";
        // Twelve is a multiple of three, so both rows of a line get the same supplier, or none.
        // The contact below repeats the i % 3 test and has to keep matching this choice.
        const std::string supplier = i % 3 == 0 ? "Precision Optical Supply" : i % 3 == 1 ? "Harbour Frames Ltd" : "";
        rows.push_back({{"id", "demo-prd-" + std::to_string(i + 1)}, {"user_id", "demo-owner"}, {"name", name},
            {"brand", line.brand}, {"category", line.category}, {"barcode", barcode(7400000, i)},
            {"purchase_price", line.cost}, {"selling_price", line.price}, {"quantity", quantity},
            {"description", line.description}, {"supplier", supplier},
            {"supplier_contact", supplier.empty() ? "" : i % 3 == 0 ? "+15550130" : "+15550120"}});
    }
    return rows;
}

} // namespace shop_backend
