#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

class Database;

// What the owner's audit reads of a shop's till work, from the stored columns that
// AuditSchema keeps, and the owner's decisions on discounts above a limit. Amounts are
// minor units.
class AuditStore {
public:
    // Which records a read covers.
    struct Scope {
        std::string tenantId;
        // Server times, ISO-8601 UTC: from `fromUtc` up to, not including, `toUtc`; the
        // bookings and events that reached the backend then.
        std::string fromUtc;
        std::string toUtc;
        // The same period as the shop's local days, both included ("yyyy-MM-dd"); the
        // sales and shifts of those business days.
        std::string fromDay;
        std::string toDay;
        // Only this actor's records; "" for the records that name none.
        std::optional<std::string> actorId;
        std::optional<std::string> terminalId;
    };

    // Category order: frames, lenses, sunglasses, contact_lenses, services.
    using Categories = std::array<std::int64_t, 5>;

    struct ActorSales {
        std::string actorId;
        std::string actorName;
        std::string actorRole;
        std::int64_t bills = 0; // plain sales
        std::int64_t net = 0; // plain sales and returns
        std::int64_t orderPayments = 0; // advances and balances of orders
        std::int64_t discount = 0;
        std::int64_t gross = 0;
        std::int64_t leaked = 0; // the discount above the limit of sales not approved
        std::int64_t leakedBills = 0;
        std::int64_t cash = 0;
        std::int64_t card = 0;
        Categories categories {};
    };
    struct ActorBookings {
        std::string actorId;
        std::int64_t rx = 0;
        std::int64_t repairs = 0;
    };
    struct Voids {
        std::int64_t count = 0;
        std::int64_t amount = 0;
    };
    struct Decision {
        std::string decision; // "approve" or "reject"
        std::string decidedBy;
        std::string decidedByName;
        std::string decidedAt;
    };
    // A sale whose discount went above the limit it was stored with.
    struct LeakedSale {
        std::int64_t saleId = 0;
        std::string createdAt;
        std::string actorId;
        std::string actorName;
        std::string actorRole;
        std::string serialJson; // the sale's "serial" and "name" as JSON, "null" when absent
        std::string customerJson;
        std::int64_t gross = 0;
        std::int64_t discount = 0;
        std::string limitPctJson;
        std::optional<std::string> approval; // "discount_approval"
        std::optional<Decision> decision;
    };
    struct Event {
        std::string eventType;
        std::string documentJson; // the void or edit as stored
    };
    enum class DecideOutcome { Decided, NoSuchSale, NotAwaiting };

    explicit AuditStore(Database& database);

    [[nodiscard]] std::vector<ActorSales> salesByActor(const Scope& scope);
    [[nodiscard]] std::vector<ActorBookings> bookingsByActor(const Scope& scope);
    [[nodiscard]] Voids voids(const Scope& scope);
    // By actor name, newest first: every sale above its limit, whether approved at the till,
    // left for a decision or decided since, so that each stays in sight.
    [[nodiscard]] std::vector<LeakedSale> leakage(const Scope& scope);
    // Newest first.
    [[nodiscard]] std::vector<Event> events(const Scope& scope, std::int64_t offset, std::int64_t limit);

    // A sale above its limit, not approved at the till and not decided yet, takes the
    // decision; the first decision stands.
    DecideOutcome decide(const std::string& tenantId, std::int64_t saleId, const Decision& decision);
    // Decisions only: every other row follows the documents.
    void clearDecisions();

private:
    Database& database_;
};

} // namespace shop_backend
