#pragma once

#include "document_store.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace shop_backend {

// What the till reads back from a shop's sales: the records of "/api/sales" that the
// till stamped with its shift, terminal and ledger sequence number. A deleted sale has
// left them for the shop's void history, so it no longer counts.
class TillSales {
public:
    explicit TillSales(DocumentStore& documents);

    // A shift's sales folded with the till's signs, minor units.
    struct ShiftFold {
        // What they put into the drawer: each sale's cash tender in, an expense's out.
        std::int64_t cash = 0;
        // The amounts of every kind but expenses, each counted as the till counts it.
        std::int64_t sales = 0;
        // The discounts of the plain sales.
        std::int64_t discount = 0;
        // The expenses' amounts, whatever paid them (0 or above).
        std::int64_t expenses = 0;
    };

    [[nodiscard]] ShiftFold foldShift(const std::string& tenantId, const std::string& shiftUuid) const;
    // The highest "terminal_seq" of the terminal's sales up to kMostTillNumber (an earlier
    // version took larger ones); nothing when it has none.
    [[nodiscard]] std::optional<std::int64_t> lastTerminalSeq(const std::string& tenantId,
        const std::string& terminalId) const;

    // The cash tender of one sale record, signed as the till signs it.
    [[nodiscard]] static std::int64_t cashOf(const nlohmann::ordered_json& sale);

private:
    [[nodiscard]] static DocumentStore::Scope scopeOf(const std::string& tenantId);

    DocumentStore& documents_;
};

} // namespace shop_backend
