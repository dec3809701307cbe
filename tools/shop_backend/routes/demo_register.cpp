/*
 * Adds register details to a given list of orders, makes a set of repair jobs and turns local
 * record dates into UTC creation times. The order details are a table matched to the orders by
 * position, not by name or serial, so both lists have to keep the same order. Due dates are
 * counted from the current day, while the repair jobs' own dates are fixed.
 */
#include "demo_register.h"

#include "demo_seed.h"

#include <array>
#include <ctime>

namespace shop_backend {

namespace {

struct Detail {
    const char* gender;
    const char* dob; // "" for none
    const char* mode; // "" for none
    const char* address;
    const char* vendor; // "" when not outsourced
    const char* bookedBy;
};

// Today's month and day in a past year, so one demo customer has a birthday today.
std::string birthdayToday()
{
    // Keeps the month and day with their leading dash: "2026-11-30" gives "1988-11-30". 1988 was a
    // leap year, so 29 February stays a real date.
    return "1988" + DemoSeed::localDay(0).substr(4);
}

} // namespace

std::vector<DemoRegister::Json> DemoRegister::orders(std::vector<Json> orders)
{
    // The rows follow those of DemoSeed::orders, twelve on each side; a row inserted in one table
    // alone shifts the details onto other customers.
    static const Detail details[] = {
        {"Female", "1990-03-05", "Delivery", "4 Elm Street, Springfield", "", "owner@demo-optics.test"},
        {"Male", "1975-11-20", "Self-Collection", "", "", "Demo Staff"},
        {"Female", "", "", "", "Clear Vision Lab", "owner@demo-optics.test"},
        {"Male", "1982-07-14", "Delivery", "", "", "Demo Staff "},
        {"Female", "1996-12-24", "Self-Collection", "", "", ""},
        {"Male", "", "Delivery", "Atatürk Cd. 12, Izmir", "Optik Lab", "Demo Staff"},
        {"Female", "1986-01-30", "", "", "", "owner@demo-optics.test"},
        {"Male", "1979-06-02", "Self-Collection", "", "", "Demo Staff"},
        {"Female", "", "Delivery", "", "", ""},
        {"Other", "2001-09-09", "Self-Collection", "", "", "Demo Staff"},
        {"Female", "", "Self-Collection", "", "", "owner@demo-optics.test"},
        {"Female", "", "Delivery", "9 Quay Lane, Springfield", "Clear Vision Lab", "Demo Staff"},
    };
    // Stops at the shorter of the two lists, so orders beyond the table get no details.
    for (std::size_t i = 0; i < orders.size() && i < std::size(details); ++i) {
        const Detail& detail = details[i];
        Json& order = orders[i];
        order["gender"] = detail.gender;
        // The fifth order gets today's birthday whatever its row says. Elsewhere an empty text is
        // stored as null.
        order["dob"] = i == 4 ? Json(birthdayToday()) : *detail.dob != '\0' ? Json(detail.dob) : Json();
        // An empty mode leaves the member out, unlike the address below, which is stored even when
        // empty.
        if (*detail.mode != '\0')
            order["fulfillment_mode"] = detail.mode;
        order["delivery_address"] = detail.address;
        order["is_outsourced"] = *detail.vendor != '\0';
        if (*detail.vendor != '\0')
            order["vendor_name"] = detail.vendor;
        order["created_by_name"] = detail.bookedBy;
        // Orders 0, 3, 6 and 9 are due today at 17:00, the others in three days.
        order["due_date"] = DemoSeed::localDay(i % 3 == 0 ? 0 : 3) + " 17:00:00";
    }
    // The status spellings of older writers, under each of the names a status has had.
    if (orders.size() > 9) {
        // The old status has to go, or this order would carry two. The blank after "Delivered" is
        // part of the spelling shown.
        orders[1].erase("status");
        orders[1]["order_status"] = "Delivered ";
        orders[3]["status"] = "Done";
        orders[8]["status"] = "Canceled";
        orders[9]["status"] = "READY FOR PICKUP";
    }
    return orders;
}

std::vector<DemoRegister::Json> DemoRegister::repairs()
{
    struct Repair {
        const char* name;
        const char* whatsapp;
        const char* date;
        const char* remarks;
        const char* total;
        const char* advance;
        const char* status; // "" for a job without a status yet
        int dueInDays;
    };
    // Totals and advances must be texts std::stod can read; it throws on an empty one.
    static const Repair rows[] = {
        {"Tomas Weber", "+15550103", "2026-11-03 11:20:00", "Loose frame hinge", "15", "0", "", 0},
        {"Nadia Petrova", "+15550111", "2026-11-10 15:00:00", "New nose pads", "8", "8", "completed", 2},
        {"Yusuf Demir", "+90 533 444 1010", "2026-11-19 10:30:00", "Replace temple arm", "25", "10", "pending", 0},
        {"Grace Okafor", "", "2026-11-27 12:10:00", "Ultrasonic clean and adjust", "5", "5", "complete", 1},
        {"Karim Nasser", "+971 50 123 4567", "2026-12-05 16:45:00", "Re-solder bridge", "40", "15", "cancelled", 4},
        {"Sofia Rossi", "+39 347 123 4567", "2026-12-10 09:40:00", "Lens re-cut", "60", "20", "ready_for_pickup", 0},
    };
    std::vector<Json> repairs;
    int serial = 501;
    for (const Repair& row : rows) {
        // The cast below drops any fraction, which suits whole amounts: 25 less 10 is stored as
        // "15".
        const double balance = std::stod(row.total) - std::stod(row.advance);
        Json repair {{"user_id", DemoSeed::tenantId}, {"name", row.name}, {"whatsapp_number", row.whatsapp},
            {"contact_number", row.whatsapp}, {"remarks", row.remarks}, {"total_amount", row.total},
            {"advance_amount", row.advance}, {"balance", std::to_string(static_cast<int>(balance))},
            {"date", row.date}, {"due_date", DemoSeed::localDay(row.dueInDays)}, {"dueDate", DemoSeed::localDay(row.dueInDays)},
            {"serial", std::to_string(serial++)}};
        // The first job has no status, so its record has no such member.
        if (*row.status != '\0')
            repair["status"] = row.status;
        repairs.push_back(std::move(repair));
    }
    return repairs;
}

// Gives nothing when the date is absent, not a text or not in the expected form. On a machine two
// hours ahead of UTC, "2026-11-02 10:15:00" becomes "2026-11-02T08:15:00.000Z".
std::optional<std::string> DemoRegister::createdAt(const Json& record)
{
    std::tm local {};
    const auto date = record.find("date");
    if (date == record.end() || !date->is_string()
        || !strptime(date->get<std::string>().c_str(), "%Y-%m-%d %H:%M:%S", &local))
        return std::nullopt;
    // Lets mktime find out whether summer time applied on that date; the 0 left by the initialiser
    // would claim standard time and put summer dates an hour off.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    std::tm utc {};
    gmtime_r(&when, &utc);
    std::array<char, 32> text {};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S.000Z", &utc);
    return text.data();
}

} // namespace shop_backend
