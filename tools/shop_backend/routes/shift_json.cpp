#include "shift_json.h"

#include "minor_units.h"
#include "shift_cash.h"

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

Json money(std::int64_t minorUnits)
{
    return MinorUnits::toCurrencyUnits(minorUnits);
}

} // namespace

Json ShiftJson::of(const ShiftStore::Shift& shift)
{
    const ShiftStore::Opening& opening = shift.opening;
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
        const std::int64_t variance = closing.countedCash - closing.expectedCash;
        json["closed_by_id"] = closing.closedById;
        json["closed_by"] = closing.closedBy;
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

Json ShiftJson::listRow(const ShiftStore::Shift& shift, const ShiftCash& cash)
{
    Json row = of(shift);
    row["total_sales"] = money(cash.salesCash());
    row["total_expenses"] = money(cash.movedOut());
    row["net_cash"] = money(cash.expected());
    return row;
}

const char* ShiftJson::reconStatus(std::int64_t variance)
{
    if (variance < 0)
        return "short";
    return variance > 0 ? "over" : "balanced";
}

} // namespace shop_backend
