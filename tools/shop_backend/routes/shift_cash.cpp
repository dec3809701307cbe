#include "shift_cash.h"

#include "checked_sum.h"
#include "minor_units.h"
#include "till_sales.h"

namespace shop_backend {

namespace {

constexpr const char* movementKinds[] = {"pay_in", "pay_out", "petty_expense", "safe_drop", "owner_draw"};

} // namespace

ShiftCash::ShiftCash(std::int64_t openingFloat, TillSales::ShiftFold sales)
    : openingFloat_(openingFloat)
    , sales_(sales)
{
    for (const char* kind : movementKinds)
        movedByKind_[kind] = 0;
}

ShiftCash ShiftCash::of(ShiftStore& shifts, const TillSales& sales, const ShiftStore::Shift& shift)
{
    const std::string& tenantId = shift.opening.tenantId;
    ShiftCash cash(shift.opening.openingFloat, sales.foldShift(tenantId, shift.opening.shiftUuid));
    for (const ShiftStore::Movement& movement : shifts.movementsOf(tenantId, shift.opening.shiftUuid))
        cash.movedByKind_[movement.kind] = CheckedSum::held(cash.movedByKind_[movement.kind], movement.amount);
    return cash;
}

bool ShiftCash::bringsCashIn(const std::string& kind)
{
    return kind == "pay_in";
}

const TillSales::ShiftFold& ShiftCash::sales() const
{
    return sales_;
}

std::int64_t ShiftCash::movedOut() const
{
    std::int64_t out = 0;
    for (const auto& [kind, amount] : movedByKind_) {
        if (!bringsCashIn(kind))
            out = CheckedSum::held(out, amount);
    }
    return out;
}

std::int64_t ShiftCash::expected() const
{
    return CheckedSum::held(CheckedSum::held(openingFloat_, sales_.cash), movedByKind_.at("pay_in") - movedOut());
}

bool ShiftCash::wouldExceed(const std::string& kind, std::int64_t amount) const
{
    const auto moved = movedByKind_.find(kind);
    const auto total = CheckedSum::add(moved == movedByKind_.end() ? 0 : moved->second, amount);
    return !total || *total > MinorUnits::most();
}

nlohmann::ordered_json ShiftCash::summary() const
{
    nlohmann::ordered_json movements = nlohmann::ordered_json::object();
    for (const char* kind : movementKinds)
        movements[kind] = MinorUnits::toCurrencyUnits(movedByKind_.at(kind));
    return {{"opening_float", MinorUnits::toCurrencyUnits(openingFloat_)},
        {"cash_sales", MinorUnits::toCurrencyUnits(sales_.cash)}, {"cash_movements", std::move(movements)},
        {"expected_cash", MinorUnits::toCurrencyUnits(expected())}};
}

} // namespace shop_backend
