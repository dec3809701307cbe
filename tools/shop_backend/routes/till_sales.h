#pragma once

#include "document_store.h"

#include <cstdint>
#include <optional>
#include <string>

namespace shop_backend {

class SaleFacts;

// What the till reads back from a shop's records: the sales of "/api/sales" that the till
// stamped with its shift, terminal and ledger sequence number, summed from their facts as
// SaleReading reads every sale, and the advances of the repair jobs it took. A deleted
// sale has left the sales for the shop's void history, so it no longer counts.
class TillSales {
public:
    TillSales(DocumentStore& documents, SaleFacts& facts);

    // Sales folded with the till's signs, minor units.
    struct Fold {
        // The cash they brought into the drawer: the cash part of every kind but expenses.
        std::int64_t takings = 0;
        // The cash the expenses among them took out (0 or above).
        std::int64_t expenseCash = 0;
        // The discounts of the plain sales.
        std::int64_t discount = 0;
    };

    // The sales stamped with a shift.
    [[nodiscard]] Fold foldShift(const std::string& tenantId, const std::string& shiftUuid) const;
    // One sale, by its row id (its "_id").
    [[nodiscard]] Fold foldSale(const std::string& tenantId, const std::string& saleId) const;
    // The part of a repair job's "advance_amount" paid in cash, minor units.
    [[nodiscard]] std::int64_t advanceCash(const std::string& tenantId, const std::string& jobId) const;
    // The highest "terminal_seq" of the terminal's sales up to kMostTillNumber (an earlier
    // version took larger ones); nothing when it has none.
    [[nodiscard]] std::optional<std::int64_t> lastTerminalSeq(const std::string& tenantId,
        const std::string& terminalId) const;

private:
    [[nodiscard]] Fold fold(const std::string& tenantId, const DocumentStore::Selection& sales) const;
    [[nodiscard]] static DocumentStore::Scope scopeOf(const std::string& tenantId);

    DocumentStore& documents_;
    SaleFacts& facts_;
};

} // namespace shop_backend
