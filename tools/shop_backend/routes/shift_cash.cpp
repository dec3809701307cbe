/*
 * Adds up what a shift's drawer should hold, from live records while it is open and from its kept
 * figures once it is closed. A ShiftCash may also carry just one write, which add() merges into a
 * whole shift's. Amounts are kept as magnitudes by kind, and expected() alone gives them their
 * direction.
 */
#include "shift_cash.h"

#include "checked_sum.h"
#include "minor_units.h"

namespace shop_backend {

namespace {

using Json = nlohmann::ordered_json;

// The constructor enters each of these kinds at 0, which is what lets at() be used on the map
// further down.
constexpr const char* movementKinds[] = {"pay_in", "pay_out", "petty_expense", "safe_drop", "owner_draw"};
constexpr const char* takingsKey = "takings";
constexpr const char* expenseCashKey = "expense_cash";
constexpr const char* discountKey = "discount";

// A missing or non-integer figure counts as 0, so figures written without one of the keys can
// still be read.
std::int64_t storedFigure(const Json& figures, const char* key)
{
    const auto found = figures.find(key);
    return found != figures.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

} // namespace

ShiftCash::ShiftCash(std::int64_t openingFloat)
    : openingFloat_(openingFloat)
{
    for (const char* kind : movementKinds)
        movedByKind_[kind] = 0;
}

ShiftCash ShiftCash::of(ShiftStore& shifts, const TillSales& sales, const ShiftStore::Shift& shift)
{
    const std::string& tenantId = shift.opening.tenantId;
    const std::string& shiftUuid = shift.opening.shiftUuid;
    ShiftCash cash(shift.opening.openingFloat);
    if (shift.closing && !shift.closing->figures.empty()) {
        // Parsing without exceptions turns unreadable text into a discarded value, in which find()
        // meets nothing, so its figures all read as 0.
        const Json figures = Json::parse(shift.closing->figures, nullptr, false);
        cash.sales_ = {storedFigure(figures, takingsKey), storedFigure(figures, expenseCashKey),
            storedFigure(figures, discountKey)};
        for (auto& [kind, amount] : cash.movedByKind_)
            amount = storedFigure(figures, kind.c_str());
        return cash;
    }
    cash.sales_ = sales.foldShift(tenantId, shiftUuid);
    // Repair advances aren't part of the sales' fold and are added here; the kept figures above
    // already include them in the takings.
    cash.sales_.takings = CheckedSum::held(cash.sales_.takings, shifts.advancedCash(tenantId, shiftUuid));
    for (const ShiftStore::Movement& movement : shifts.movementsOf(tenantId, shiftUuid))
        cash.movedByKind_[movement.kind] = CheckedSum::held(cash.movedByKind_[movement.kind], movement.amount);
    return cash;
}

ShiftCash ShiftCash::ofSales(const TillSales::Fold& sales)
{
    ShiftCash cash(0);
    cash.sales_ = sales;
    return cash;
}

ShiftCash ShiftCash::ofMovement(const std::string& kind, std::int64_t amount)
{
    ShiftCash cash(0);
    // The amount stays positive for cash going out too, as the kind decides its direction.
    cash.movedByKind_[kind] = amount;
    return cash;
}

bool ShiftCash::bringsCashIn(const std::string& kind)
{
    return kind == "pay_in";
}

std::int64_t ShiftCash::takings() const
{
    return sales_.takings;
}

std::int64_t ShiftCash::discount() const
{
    return sales_.discount;
}

std::int64_t ShiftCash::movedOut() const
{
    std::int64_t out = 0;
    for (const auto& [kind, amount] : movedByKind_) {
        // Every kind that isn't a pay-in counts as cash out, so a new incoming kind must be named
        // in bringsCashIn() and in paidIn().
        if (!bringsCashIn(kind))
            out = CheckedSum::held(out, amount);
    }
    return out;
}

std::int64_t ShiftCash::paidOut() const
{
    return CheckedSum::held(sales_.expenseCash, movedOut());
}

std::int64_t ShiftCash::paidIn() const
{
    return movedByKind_.at("pay_in");
}

std::int64_t ShiftCash::expected() const
{
    const std::int64_t taken = CheckedSum::held(openingFloat_, sales_.takings);
    // A float of 1000 with takings of 5000, 500 paid in, 300 of cash expenses and 200 moved out
    // gives 6000 + (500 - 500) = 6000.
    return CheckedSum::held(taken, paidIn() - paidOut());
}

std::string ShiftCash::figures() const
{
    // of() reads these same keys back, so renaming one would make it 0 for shifts already closed.
    // The float is left out because the shift's opening holds it.
    Json figures {{takingsKey, sales_.takings}, {expenseCashKey, sales_.expenseCash}, {discountKey, sales_.discount}};
    for (const auto& [kind, amount] : movedByKind_)
        figures[kind] = amount;
    return figures.dump();
}

void ShiftCash::add(const ShiftCash& late)
{
    sales_.takings = CheckedSum::held(sales_.takings, late.sales_.takings);
    sales_.expenseCash = CheckedSum::held(sales_.expenseCash, late.sales_.expenseCash);
    sales_.discount = CheckedSum::held(sales_.discount, late.sales_.discount);
    // Walks this object's kinds and looks each up in the other, which works because both were
    // built with the same set.
    for (auto& [kind, amount] : movedByKind_)
        amount = CheckedSum::held(amount, late.movedByKind_.at(kind));
}

bool ShiftCash::wouldExceed(const std::string& kind, std::int64_t amount) const
{
    const auto moved = movedByKind_.find(kind);
    const auto total = CheckedSum::add(moved == movedByKind_.end() ? 0 : moved->second, amount);
    // A sum too large for 64 bits comes back empty and counts as exceeding; a total exactly at the
    // largest amount still passes.
    return !total || *total > MinorUnits::most();
}

nlohmann::ordered_json ShiftCash::summary() const
{
    Json movements = Json::object();
    for (const char* kind : movementKinds)
        movements[kind] = MinorUnits::toCurrencyUnits(movedByKind_.at(kind));
    return {{"opening_float", MinorUnits::toCurrencyUnits(openingFloat_)},
        {"cash_sales", MinorUnits::toCurrencyUnits(sales_.takings - sales_.expenseCash)},
        {"cash_movements", std::move(movements)}, {"expected_cash", MinorUnits::toCurrencyUnits(expected())}};
}

} // namespace shop_backend
