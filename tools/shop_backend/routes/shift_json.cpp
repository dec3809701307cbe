/*
 * Turns a stored shift into the JSON that the routes answer with. of() gives the whole record,
 * with null for what only a close can fill in, and listRow() builds on it with reshaped times and
 * the drawer's figures.
 */
#include "shift_json.h"

#include "minor_units.h"
#include "report_figures.h"

namespace shop_backend {

namespace {

using report_figures::money;

using Json = nlohmann::ordered_json;

// "2024-05-01T09:30:00.125Z" as the shift list writes it: "2024-05-01 09:30:00", UTC
// without naming its zone.
Json zonelessUtc(const Json& stored)
{
    // Nineteen characters reach up to the seconds. Anything shorter or not text passes unchanged,
    // which keeps the null "closed_at" of an open shift null.
    if (!stored.is_string() || stored.get<std::string>().size() < 19)
        return stored;
    std::string time = stored.get<std::string>().substr(0, 19);
    time[10] = ' ';
    return time;
}

} // namespace

Json ShiftJson::of(const ShiftStore::Shift& shift)
{
    const ShiftStore::Opening& opening = shift.opening;
    // The closing fields are entered as null first, so the answer has the same keys in the same
    // order whether the shift is open or closed.
    Json json {{"id", shift.id}, {"shift_uuid", opening.shiftUuid}, {"user_id", opening.tenantId},
        {"terminal_id", opening.terminalId}, {"shift_number", shift.number}, {"status", shift.open ? "open" : "closed"},
        {"opened_by_id", opening.openedById}, {"opened_by", opening.openedBy},
        {"opening_balance", money(opening.openingFloat)}, {"client_opened_at", opening.clientOpenedAt},
        {"opened_at", shift.openedAt}, {"business_date", opening.businessDate}, {"closed_by_id", nullptr},
        {"closed_by", nullptr}, {"closed_at", nullptr}, {"z_seq", nullptr}, {"counted_cash", nullptr},
        {"expected_cash", nullptr}, {"variance", nullptr}, {"recon_status", nullptr},
        {"z_snapshot", nullptr}};
    if (shift.closing) {
        const ShiftStore::Closing& closing = *shift.closing;
        // Counted less expected: 4950 counted against 5000 expected is -50, which is "short".
        const std::int64_t variance = closing.countedCash - closing.expectedCash;
        json["closed_by_id"] = closing.closedById;
        json["closed_by"] = closing.closedBy;
        // A shift with a closing must also have its closing time and Z number, as both are read
        // here without a test.
        json["closed_at"] = *shift.closedAt;
        json["z_seq"] = *shift.zSeq;
        json["counted_cash"] = money(closing.countedCash);
        json["expected_cash"] = money(closing.expectedCash);
        json["variance"] = money(variance);
        json["recon_status"] = reconStatus(variance);
        json["z_snapshot"] = Json::parse(closing.zSnapshot);
    }
    return json;
}

Json ShiftJson::listRow(const ShiftStore::Shift& shift, const std::optional<ShiftCash>& cash)
{
    Json row = of(shift);
    row["opened_at"] = zonelessUtc(row["opened_at"]);
    row["closed_at"] = zonelessUtc(row["closed_at"]);
    // Set before the early return, so that a row without cash still carries the keys.
    for (const char* figure : {"total_sales", "total_discount", "total_expenses", "total_pay_in", "net_cash"})
        row[figure] = nullptr;
    if (!cash)
        return row;
    // The takings are what is left after discounts, so the discount is added back for the row to
    // balance: with takings of 4800, a discount of 200, a float of 1000, 500 paid out and 300 paid
    // in, 1000 + 5000 - 200 - 500 + 300 = 5600.
    row["total_sales"] = money(cash->takings() + cash->discount());
    row["total_discount"] = money(cash->discount());
    row["total_expenses"] = money(cash->paidOut());
    row["total_pay_in"] = money(cash->paidIn());
    // A closed shift keeps the cash it was closed against.
    row["net_cash"] = money(shift.closing ? shift.closing->expectedCash : cash->expected());
    return row;
}

const char* ShiftJson::reconStatus(std::int64_t variance)
{
    if (variance < 0)
        return "short";
    return variance > 0 ? "over" : "balanced";
}

} // namespace shop_backend
