#pragma once

#include "shift_store.h"
#include "till_sales.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace shop_backend {

// The cash of a shift's drawer, counted as the till counts its ledger: the opening float,
// plus the cash that the shift's sales of every kind and its repair advances took in,
// less what its expenses paid out, plus its pay-ins, less its other cash movements.
// An open shift's figures are read from its records; a closed shift keeps those it was
// closed with, and only a write made during the shift that reaches the backend later
// adds to them (ShiftBook): a sale voided or changed after the close changes nothing of
// it. Minor units; each record was bounded when stored, and a sum of them is held at the
// end of 64 bits rather than wrapped.
class ShiftCash {
public:
    [[nodiscard]] static ShiftCash of(ShiftStore& shifts, const TillSales& sales, const ShiftStore::Shift& shift);
    // What one write adds to a shift: a sale's fold, an advance's cash, or a movement.
    [[nodiscard]] static ShiftCash ofSales(const TillSales::Fold& sales);
    [[nodiscard]] static ShiftCash ofMovement(const std::string& kind, std::int64_t amount);

    [[nodiscard]] std::int64_t expected() const;
    // The cash the sales and advances took in (0 or above, less what returns gave back).
    [[nodiscard]] std::int64_t takings() const;
    [[nodiscard]] std::int64_t discount() const;
    // The cash the expenses and the movements took out (0 or above).
    [[nodiscard]] std::int64_t paidOut() const;
    [[nodiscard]] std::int64_t paidIn() const;
    // {"opening_float", "cash_sales" (the takings less the expenses), "cash_movements":
    // {kind: amount}, "expected_cash"}, in currency units.
    [[nodiscard]] nlohmann::ordered_json summary() const;

    // The figures without the float, as a closed shift keeps them (JSON text, minor units).
    [[nodiscard]] std::string figures() const;
    // Adds what a late write brought.
    void add(const ShiftCash& late);

    // Whether one more movement of `kind` would take the shift's movements of that kind
    // beyond the largest amount.
    [[nodiscard]] bool wouldExceed(const std::string& kind, std::int64_t amount) const;

    // Whether a movement of this kind brings cash in.
    [[nodiscard]] static bool bringsCashIn(const std::string& kind);

private:
    explicit ShiftCash(std::int64_t openingFloat);
    [[nodiscard]] std::int64_t movedOut() const;

    std::int64_t openingFloat_;
    TillSales::Fold sales_;
    std::map<std::string, std::int64_t> movedByKind_;
};

} // namespace shop_backend
