#pragma once

#include "shift_store.h"

#include <nlohmann/json.hpp>

#include <string>

namespace shop_backend {

class ShiftCash;
class TillSales;

// Books the till's writes into the shift they were made in, as the till's ledger does:
// a repair job's advance into its shift's drawer, and into a closed shift's figures every
// write made during the shift that reaches the backend after the close (a sale or a repair
// job sent from the till's outbox, a cash movement), so that its expected cash and
// variance count them. A void or a change made after the close is no write of the shift:
// it is kept in the shop's void history, and the closed shift's figures stay as they were.
class ShiftBook {
public:
    ShiftBook(ShiftStore& shifts, const TillSales& sales);

    // After a sale is stored.
    void saleStored(const std::string& tenantId, const nlohmann::ordered_json& sale) const;
    // After a repair job is stored.
    void repairStored(const std::string& tenantId, const nlohmann::ordered_json& job) const;
    // After a movement of a closed shift is stored.
    void movedLate(const ShiftStore::Shift& shift, const std::string& kind, std::int64_t amount) const;

    // Whether a cash movement of a closed shift was made before its close: the till
    // numbers its ledger rows in the order it writes them, and the close is one of them.
    [[nodiscard]] static bool madeBeforeClose(const ShiftStore::Shift& shift, const nlohmann::ordered_json& body);

private:
    // The shift a record names, when the shop has it.
    [[nodiscard]] std::optional<ShiftStore::Shift> shiftOf(
        const std::string& tenantId, const nlohmann::ordered_json& record) const;
    void addLate(const ShiftStore::Shift& shift, const ShiftCash& late) const;

    ShiftStore& shifts_;
    const TillSales& sales_;
};

} // namespace shop_backend
