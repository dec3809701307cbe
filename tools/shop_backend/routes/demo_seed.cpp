/*
 * Supplies the demo shop's fixed identities, user records, till policy, stock collections and
 * prescription orders as JSON for others to store; nothing is written from here. Record dates are
 * fixed texts, while the stock's creation time and localDay follow the machine's clock. Orders are
 * built from a table of plain texts, with the eye data put together by a helper and the serials
 * counted so that the last row ends on the published last serial.
 */
#include "demo_seed.h"

#include "demo_stock.h"
#include "inventory_collections.h"
#include "utc_timestamp.h"

#include <chrono>
#include <ctime>

namespace shop_backend {

// Demo sign-in details (development only; stored hashed like any other password):
//   shop   "Demo Optics", tenant id "demo-owner" (a shop is named after its owner)
//   owner  owner@demo-optics.test  password "demo-owner-pass"  (user id "demo-owner"), who
//          signs in through Firebase Authentication, with the e-mail already verified, and
//          approves at the till with the PIN "2468"
//   staff  staff@demo-optics.test  password "demo-staff-pass"  (user id "demo-staff"), who
//          signs in at "/api/users/login" and works for the owner's shop
const std::string_view DemoSeed::tenantId = "demo-owner";
const std::string_view DemoSeed::shopName = "Demo Optics";
// Has the same value as tenantId, and the staff record's "parentId" points to it, so the three
// have to change together.
const std::string_view DemoSeed::ownerId = "demo-owner";
const std::string_view DemoSeed::staffId = "demo-staff";
const std::string_view DemoSeed::ownerEmail = "owner@demo-optics.test";
const std::string_view DemoSeed::ownerPassword = "demo-owner-pass";
const std::string_view DemoSeed::staffEmail = "staff@demo-optics.test";
const std::string_view DemoSeed::staffPassword = "demo-staff-pass";
const std::string_view DemoSeed::ownerPin = "2468";

DemoSeed::Json DemoSeed::ownerRecord()
{
    // Shop and tax settings stand under a camelCase and a snake_case name with equal values, so a
    // change has to reach both; the contact number even has three names. Switches are the numbers
    // 1 and 0, not booleans.
    return {{"id", ownerId}, {"email", ownerEmail}, {"accountType", "owner"}, {"account_type", "owner"},
        {"shopName", shopName}, {"shop_name", shopName}, {"shopAddress", "12 Harbour Road, Springfield"},
        {"shop_address", "12 Harbour Road, Springfield"}, {"shopContactNumber", "+15550100"},
        {"shop_contact_number", "+15550100"}, {"shop_contact", "+15550100"}, {"currency", "$"},
        {"countryCode", "+1"}, {"isTaxEnabled", 1}, {"is_tax_enabled", 1}, {"taxLabel", "Sales Tax"},
        {"tax_label", "Sales Tax"}, {"taxPercentage", 8.25}, {"tax_percentage", 8.25}, {"taxNumber", "ST-104-2291"},
        {"tax_number", "ST-104-2291"}, {"isTaxInclusive", 0}, {"is_tax_inclusive", 0}, {"taxQrCodeType", "none"},
        {"tax_qr_code_type", "none"}};
}

DemoSeed::Json DemoSeed::staffRecord()
{
    // Keyed by the pages of the home menu they open.
    const Json permissions {{"Dashboard", true}, {"Add Customer", true}, {"Search Customer", true},
        {"Repairing", true}, {"POS", true}, {"Stock Control", false}};
    // The shop name members hold the staff member's own name here; the link to the shop is
    // "parentId". The permissions sit inside "subscription", not at the top of the record.
    return {{"id", staffId}, {"email", staffEmail}, {"accountType", "staff"}, {"account_type", "staff"},
        {"parentId", ownerId}, {"shopName", "Demo Staff"}, {"shop_name", "Demo Staff"},
        {"shopContactNumber", "+15550109"}, {"shop_contact_number", "+15550109"},
        {"created_at", "2026-01-05T09:00:00.000Z"},
        {"subscription", {{"permissions", permissions}, {"joiningDate", "2026-01-05"}}}};
}

DemoSeed::Json DemoSeed::staffTillPolicy()
{
    // The 15 is the same limit that DemoAudit writes into its sales as "limit_pct"; its sale with
    // 3000 off 15000, which is 20 percent, is above it.
    return {{"max_discount_pct", 15}, {"can_cash_out", 1}, {"max_cash_out_amount", 500}, {"can_view_x_report", 1},
        {"blind_close", 1}, {"is_approver", 0}};
}

// Moves the current time by whole 86400-second steps and then takes the local calendar date, so 0
// is today and -1 yesterday by this machine's time zone, not by UTC.
std::string DemoSeed::localDay(int daysFromToday)
{
    const std::time_t when = std::time(nullptr) + static_cast<std::time_t>(daysFromToday) * 86400;
    std::tm parts {};
    localtime_r(&when, &parts);
    // The date takes ten characters and the closing null, so 16 are enough for a four-digit year.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

std::vector<DemoSeed::Collection> DemoSeed::collections()
{
    // The stock came in before the sales of its last 90 days, so what has not sold since
    // counts as slow.
    const std::string stocked = utcTimestamp(std::chrono::system_clock::now() - std::chrono::days(120));
    std::vector<Collection> collections;
    // The stock functions are passed on uncalled; the documents come into being only when somebody
    // invokes them.
    collections.push_back({inventory_collections::frames, &DemoStock::frames, stocked});
    collections.push_back({inventory_collections::lenses, &DemoStock::lenses, stocked});
    // Wrapped in a lambda because this function needs a day. The day is read when the documents
    // are made, not when this list is.
    collections.push_back(
        {inventory_collections::contactLenses, [] { return DemoStock::contactLenses(localDay()); }, stocked});
    collections.push_back({inventory_collections::products, &DemoStock::products, stocked});
    return collections;
}

namespace {

// Powers and axis are kept as texts so that signs and decimals such as "+2.00" survive unchanged;
// an empty text means the field was not filled in.
struct DemoEye {
    const char* sph;
    const char* cyl;
    const char* axis;
    const char* va;
};

// Amounts are whole currency units, and the balance is not kept here but worked out in orders().
struct DemoOrder {
    const char* name;
    const char* contact;
    const char* whatsapp;
    const char* date;
    DemoEye right;
    DemoEye left;
    const char* addition; // "" for none
    const char* ipd;
    int total;
    int advance;
    const char* status;
};

// Stored as the order form stores them: texts only, empty ones left out, the additions
// marked with their eye.
DemoSeed::Json eyeData(const DemoOrder& order)
{
    DemoSeed::Json data = DemoSeed::Json::object();
    // Joins section and field into one flat key. For the second order the right eye gives "RIGHT
    // EYE SPH" "+2.00", "RIGHT EYE CYL" "0.00" and "RIGHT EYE VA" "6/9"; its empty axis gives no
    // key at all.
    for (const auto& [section, eye] : {std::pair {"RIGHT EYE", order.right}, std::pair {"LEFT EYE", order.left}}) {
        for (const auto& [field, value] : {std::pair {"SPH", eye.sph}, std::pair {"CYL", eye.cyl},
                 std::pair {"AXIS", eye.axis}, std::pair {"VA", eye.va}}) {
            if (*value != '\0')
                data[std::string(section) + ' ' + field] = value;
        }
    }
    // A missing addition is written as "0.00", so both ADD members are present in each order,
    // unlike the other fields.
    const std::string addition = *order.addition != '\0' ? order.addition : "0.00";
    // The SPH and CYL in these two keys tell the eyes apart, not the powers: "+1.50" becomes
    // "+1.50 (Right)" in the first and "+1.50 (Left)" in the second.
    data["ADD SPH"] = addition + " (Right)";
    data["ADD CYL"] = addition + " (Left)";
    if (*order.ipd != '\0')
        data["IPD SPH"] = order.ipd;
    return data;
}

} // namespace

// The serials in orders() are counted back from this number. It has to grow with each order added
// at the end, or the existing orders would get lower serials.
std::int64_t DemoSeed::lastDemoSerial()
{
    return 1012;
}

std::vector<DemoSeed::Json> DemoSeed::orders()
{
    // Oldest first, so the newest order has the highest serial. DemoRegister::orders matches its
    // details to these rows by position, and DemoRegister::createdAt reads dates in exactly this
    // form.
    static const DemoOrder rows[] = {
        {"Amira Haddad", "+15550101", "+15550101", "2026-11-02 10:15:00", {"-1.25", "-0.50", "180", "6/6"},
            {"-1.00", "-0.25", "170", "6/6"}, "", "63", 180, 50, "pending"},
        {"Jonas Lindqvist", "+15550102", "", "2026-11-04 12:40:00", {"+2.00", "0.00", "", "6/9"},
            {"+1.75", "0.00", "", "6/9"}, "+1.50", "65", 95, 95, "delivered"},
        {"Ayesha Khan", "0300 1234567", "923211234567", "2026-11-07 09:05:00", {"-3.50", "-1.25", "90", "6/12"},
            {"-3.25", "-1.00", "85", "6/12"}, "", "61", 240, 100, "ready"},
        {"Bilal Ahmed", "", "923331234567", "2026-11-09 16:20:00", {"+0.75", "-0.75", "45", "6/6"},
            {"+1.00", "-0.50", "135", "6/6"}, "+2.00", "66", 150, 150, "delivered"},
        {"Lucía Fernández", "+34 611 223 344", "+34 611 223 344", "2026-11-12 11:00:00",
            {"-0.50", "0.00", "", "6/6"}, {"-0.75", "0.00", "", "6/6"}, "", "62", 80, 40, "pending"},
        {"Mehmet Yılmaz", "+90 532 555 1212", "", "2026-11-15 14:30:00", {"-6.00", "-2.00", "10", "6/18"},
            {"-5.75", "-2.25", "170", "6/18"}, "", "64", 320, 150, "in progress"},
        {"Priya Sharma", "+91 98765 43210", "+91 98765 43210", "2026-11-18 10:45:00",
            {"+3.25", "-0.50", "100", "6/9"}, {"+3.00", "-0.50", "80", "6/9"}, "+2.50", "60", 210, 210, "delivered"},
        {"Omar Farouk", "+20 100 123 4567", "", "2026-11-21 17:10:00", {"-2.25", "-0.75", "175", "6/9"},
            {"-2.00", "-1.00", "5", "6/9"}, "", "67", 130, 60, "ready"},
        {"Chloé Martin", "+33 6 12 34 56 78", "", "2026-11-25 09:50:00", {"0.00", "-1.50", "30", "6/6"},
            {"0.00", "-1.25", "150", "6/6"}, "+1.00", "", 175, 175, "delivered"},
        {"Tiago Souza", "+55 11 91234 5678", "+55 11 91234 5678", "2026-11-29 15:25:00",
            {"-4.00", "0.00", "", "6/12"}, {"-4.25", "0.00", "", "6/12"}, "", "63", 190, 90, "pending"},
        {"Fatima Zahra", "+212 612 345 678", "+212 612 345 678", "2026-12-03 13:35:00",
            {"+1.50", "-0.25", "95", "CF"}, {"+1.25", "-0.25", "90", "6/60"}, "+2.25", "59", 260, 120, "in progress"},
        {"Hannah Becker", "", "", "2026-12-08 10:05:00", {"-1.75", "-0.50", "20", "6/6"},
            {"-1.50", "-0.75", "160", "6/6"}, "", "62", 140, 0, "pending"},
    };
    std::vector<Json> orders;
    // Twelve rows ending at 1012 start at 1012 - 12 + 1 = 1001.
    std::int64_t serial = lastDemoSerial() - static_cast<std::int64_t>(std::size(rows)) + 1;
    for (const DemoOrder& row : rows) {
        // The serial is stored as text but the amounts as numbers. The balance is the total less
        // the advance: 180 and 50 leave 130 for the first order.
        orders.push_back({{"user_id", tenantId}, {"name", row.name}, {"contact_number", row.contact},
            {"whatsapp_number", row.whatsapp}, {"date", row.date}, {"serial", std::to_string(serial++)},
            {"total_amount", row.total}, {"discount", row.total}, {"advance_amount", row.advance},
            {"balance", row.total - row.advance}, {"eye_data", eyeData(row)}, {"status", row.status}});
    }
    return orders;
}

} // namespace shop_backend
