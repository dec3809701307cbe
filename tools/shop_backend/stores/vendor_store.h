#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

class Database;

// Each shop's suppliers and the ledger of their bills ("Purchase") and payments
// ("Payment"). A supplier keeps what the shop owes it as a running balance in minor
// units: an entry moves it in the same write that adds or removes the entry, so nothing
// ever sums the ledger again.
class VendorStore {
public:
    struct Vendor {
        std::int64_t id = 0;
        std::string tenantId;
        std::string name;
        std::string contactNumber;
        std::string address;
        std::int64_t openingBalance = 0;
        std::int64_t currentBalance = 0;
        std::string createdAt; // ISO-8601 UTC
    };
    struct Entry {
        std::int64_t id = 0;
        std::string tenantId;
        std::int64_t vendorId = 0;
        std::string type; // "Purchase" or "Payment"
        std::int64_t amount = 0; // above 0; the type gives the direction
        std::string trackingId;
        std::string description;
        std::optional<std::string> serial; // the order a lab bill belongs to
        std::string date; // ISO-8601 UTC, "yyyy-MM-ddTHH:mm:ss.zzzZ"
    };
    template <typename Row>
    struct Page {
        std::vector<Row> rows;
        std::int64_t total = 0; // every match, on all pages
    };
    struct Window {
        std::int64_t offset = 0;
        std::int64_t limit = 0;
    };
    // Which entries of a supplier's ledger a page shows.
    struct LedgerFilter {
        std::string type; // empty: both types
        std::string from; // the first date that counts, as dates are written; empty: no bound
        std::string before; // the first date that no longer counts; empty: no bound
    };
    enum class Removal { Removed, NotFound, HasEntries };

    explicit VendorStore(Database& database);

    // Stores a new supplier whose balance starts at its opening balance; answers it with its id.
    [[nodiscard]] Vendor create(Vendor vendor);
    // The shop's suppliers by name; `needle` (lower case, taken as written) narrows them to
    // those whose name, number or address holds it in any ASCII letter case.
    [[nodiscard]] Page<Vendor> list(const std::string& tenantId, const std::string& needle, Window window);
    [[nodiscard]] std::optional<Vendor> find(const std::string& tenantId, std::int64_t id);
    // A supplier with entries stays: its balance would lose its history.
    [[nodiscard]] Removal remove(const std::string& tenantId, std::int64_t id);

    // The entries of a supplier that find() gave, newest first.
    [[nodiscard]] Page<Entry> ledger(std::int64_t vendorId, const LedgerFilter& filter, Window window);
    // Adds an entry to a supplier that find() gave and moves its balance; answers it with its id.
    [[nodiscard]] Entry addEntry(Entry entry);
    // Removes an entry of the shop and moves its supplier's balance back; answers the entry.
    [[nodiscard]] std::optional<Entry> removeEntry(const std::string& tenantId, std::int64_t id);

    [[nodiscard]] bool hasVendors(const std::string& tenantId);
    // Whether an entry of the shop carries `serial`.
    [[nodiscard]] bool hasEntryFor(const std::string& tenantId, const std::string& serial);
    void clear();

private:
    void moveBalance(std::int64_t vendorId, std::int64_t change);

    Database& database_;
};

} // namespace shop_backend
