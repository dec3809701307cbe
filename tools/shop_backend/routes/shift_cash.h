#pragma once

#include "shift_store.h"
#include "till_sales.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace shop_backend {

// The cash a shift's drawer should hold: the opening float, plus the cash of the sales
// stamped with the shift, plus what its movements brought in (pay-ins) less what they
// took out (every other kind). Minor units; each record was bounded when stored, and a sum
// of them is held at the end of 64 bits rather than wrapped.
class ShiftCash {
public:
    [[nodiscard]] static ShiftCash of(ShiftStore& shifts, const TillSales& sales, const ShiftStore::Shift& shift);

    [[nodiscard]] std::int64_t expected() const;
    // The shift's sales as the till folds them.
    [[nodiscard]] const TillSales::ShiftFold& sales() const;
    // The cash the movements took out, minor units (0 or above).
    [[nodiscard]] std::int64_t movedOut() const;
    // {"opening_float", "cash_sales", "cash_movements": {kind: amount}, "expected_cash"},
    // in currency units.
    [[nodiscard]] nlohmann::ordered_json summary() const;

    // Whether one more movement of `kind` would take the shift's movements of that kind
    // beyond the largest amount.
    [[nodiscard]] bool wouldExceed(const std::string& kind, std::int64_t amount) const;

    // Whether a movement of this kind brings cash in.
    [[nodiscard]] static bool bringsCashIn(const std::string& kind);

private:
    ShiftCash(std::int64_t openingFloat, TillSales::ShiftFold sales);

    std::int64_t openingFloat_;
    TillSales::ShiftFold sales_;
    std::map<std::string, std::int64_t> movedByKind_;
};

} // namespace shop_backend
