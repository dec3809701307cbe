#pragma once

#include "shift_store.h"

#include <nlohmann/json.hpp>

namespace shop_backend {

class ShiftCash;

// A shift as the backend answers it: "id", "shift_uuid", "user_id", "terminal_id",
// "shift_number", "status", who opened it and with what ("opening_balance" in currency
// units), and once closed who closed it, its Z number, counted and expected cash, the
// variance, "recon_status" ("balanced", "short" or "over") and the till's report of the
// close ("z_snapshot") for a reprint.
class ShiftJson {
public:
    [[nodiscard]] static nlohmann::ordered_json of(const ShiftStore::Shift& shift);
    // of() as the shift list gives it: the times as UTC without a zone ("2024-05-01
    // 09:30:00"), and the figures "total_sales" (every kind of sale but expenses),
    // "total_discount", "total_expenses" (expenses and every cash movement out of the
    // drawer) and "net_cash", the cash that should be in the drawer (for a closed shift,
    // as it was at the close).
    [[nodiscard]] static nlohmann::ordered_json listRow(const ShiftStore::Shift& shift, const ShiftCash& cash);
    [[nodiscard]] static const char* reconStatus(std::int64_t variance);
};

} // namespace shop_backend
