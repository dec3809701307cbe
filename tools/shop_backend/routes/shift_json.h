#pragma once

#include "shift_cash.h"
#include "shift_store.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace shop_backend {


// A shift as the backend answers it: "id", "shift_uuid", "user_id", "terminal_id",
// "shift_number", "status", who opened it and with what ("opening_balance" in currency
// units), and once closed who closed it, its Z number, counted and expected cash, the
// variance, "recon_status" ("balanced", "short" or "over") and the till's report of the
// close ("z_snapshot") for a reprint.
class ShiftJson {
public:
    [[nodiscard]] static nlohmann::ordered_json of(const ShiftStore::Shift& shift);
    // of() as the shift list gives it: the times as UTC without a zone ("2024-05-01
    // 09:30:00"), and the drawer's figures, which add up as its Z report prints them:
    //   "opening_balance" + "total_sales" - "total_discount" - "total_expenses"
    //   + "total_pay_in" = "net_cash"
    // where "total_sales" is the cash the shift's sales of every kind took in before their
    // discounts, "total_discount" those discounts, "total_expenses" the cash its expenses
    // and movements took out, "total_pay_in" the cash paid in, and "net_cash" the cash that
    // should be in the drawer (ShiftCash). Without `cash` the figures are null.
    [[nodiscard]] static nlohmann::ordered_json listRow(
        const ShiftStore::Shift& shift, const std::optional<ShiftCash>& cash);
    [[nodiscard]] static const char* reconStatus(std::int64_t variance);
};

} // namespace shop_backend
