#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

class Database;

// The till shifts of each shop and the cash moved in and out of their drawers. A shop
// numbers its shifts and its Z reports (the closing reports) one after the other; a
// terminal has at most one open shift. Amounts are minor units.
class ShiftStore {
public:
    struct Opening {
        std::string tenantId;
        std::string terminalId;
        std::string shiftUuid;
        std::string openedById;
        std::string openedBy;
        std::int64_t openingFloat = 0;
        std::string clientOpenedAt;
        std::string businessDate;
    };
    struct Closing {
        std::string closedById;
        std::string closedBy;
        std::string clientClosedAt;
        std::int64_t countedCash = 0;
        std::int64_t expectedCash = 0;
        std::string zSnapshot; // JSON text
        // Whether the drawer was counted with the expected figures hidden; unknown for a
        // till that did not say.
        std::optional<bool> blind = std::nullopt;
        // What the shift took and moved by its close, as ShiftCash keeps it (JSON text);
        // empty for a shift an earlier version closed.
        std::string figures = {};
        // The till's ledger number of the close; what the till wrote before it is numbered
        // lower. Unknown for a till that did not say.
        std::optional<std::int64_t> terminalSeq = std::nullopt;
    };
    struct Shift {
        std::int64_t id = 0;
        Opening opening;
        std::int64_t number = 0;
        bool open = true;
        std::string openedAt; // the server's time
        std::optional<Closing> closing;
        std::optional<std::string> closedAt;
        std::optional<std::int64_t> zSeq;
    };
    struct Movement {
        std::string tenantId;
        std::string id;
        std::string shiftUuid;
        std::string kind;
        std::int64_t amount = 0; // above 0, whichever way the cash goes
        std::string category;
        std::string note;
        std::string actorId;
        std::string approvalId; // empty without an approval
        // When the till made it, its local time "yyyy-MM-ddTHH:mm:ss"; empty for the time
        // it reached the backend.
        std::string localTime = {};
    };
    enum class OpenOutcome {
        Opened,
        AlreadyThere, // a shift of this uuid exists
        OtherOpen, // the terminal has another shift open
    };
    struct OpenResult {
        OpenOutcome outcome;
        Shift shift; // the new one, or the one that was there
    };

    explicit ShiftStore(Database& database);

    [[nodiscard]] OpenResult open(const Opening& opening);
    [[nodiscard]] std::optional<Shift> openOn(const std::string& tenantId, const std::string& terminalId);
    [[nodiscard]] std::optional<Shift> find(const std::string& tenantId, const std::string& shiftUuid);
    // The shop's next Z number: the one after the last.
    [[nodiscard]] std::int64_t nextZSeq(const std::string& tenantId);
    // Closes an open shift under a Z number that nextZSeq() gave, in the same write.
    void close(const std::string& tenantId, const std::string& shiftUuid, const Closing& closing, std::int64_t zSeq);
    // A shop's shifts of the business days from `fromDate` to `toDate` (an empty bound
    // leaves that side open), opened by one person or on one terminal when given.
    struct Filter {
        std::string tenantId;
        std::string fromDate;
        std::string toDate;
        std::optional<std::string> openedById = std::nullopt;
        std::optional<std::string> terminalId = std::nullopt;
    };
    // What the closed shifts of a filter counted against what they expected.
    struct Variances {
        std::int64_t net = 0;
        std::int64_t shortBy = 0; // the sum of the shortfalls, 0 or below
        std::int64_t overBy = 0; // the sum of the surpluses, 0 or above
        std::int64_t discrepantShifts = 0;
    };

    // The shop's newest shifts first.
    [[nodiscard]] std::vector<Shift> list(const std::string& tenantId, const std::string& fromDate,
        const std::string& toDate, std::int64_t offset, std::int64_t limit);
    [[nodiscard]] std::vector<Shift> list(const Filter& filter, std::int64_t offset, std::int64_t limit);
    [[nodiscard]] std::int64_t count(const std::string& tenantId, const std::string& fromDate,
        const std::string& toDate);
    [[nodiscard]] Variances variances(const Filter& filter);

    // A closed shift's figures and expected cash once a write made during it has reached
    // the backend after its close.
    void rebook(const std::string& tenantId, const std::string& shiftUuid, const std::string& figures,
        std::int64_t expectedCash);

    // Answers false when the shop already has a movement of that id.
    bool addMovement(const Movement& movement);
    [[nodiscard]] std::optional<Movement> findMovement(const std::string& tenantId, const std::string& id);
    [[nodiscard]] std::vector<Movement> movementsOf(const std::string& tenantId, const std::string& shiftUuid);
    // The petty expenses the till paid out of its drawers in the local times from `from` to
    // `to`, both included ("yyyy-MM-ddTHH:mm:ss"; an empty bound leaves that side open).
    [[nodiscard]] std::int64_t pettyExpenses(const std::string& tenantId, const std::string& from,
        const std::string& to);

    // The cash a repair job's advance brought into a shift's drawer, kept as it was taken
    // (minor units): a later change of the job moves nothing. Answers false when the
    // shop already has the advance of that job.
    bool addAdvance(const std::string& tenantId, const std::string& jobId, const std::string& shiftUuid,
        std::int64_t cash);
    [[nodiscard]] std::int64_t advancedCash(const std::string& tenantId, const std::string& shiftUuid);

    // The highest Z number the shop has used or been given; a number past what a till
    // counts to (kMostTillNumber), which only an earlier version took from a till, counts
    // as none.
    [[nodiscard]] std::int64_t lastZSeq(const std::string& tenantId);
    void setLastZSeq(const std::string& tenantId, std::int64_t zSeq);

    void clear();

private:
    [[nodiscard]] std::optional<Shift> findWhere(const std::string& condition, const std::string& tenantId,
        const std::string& value);

    Database& database_;
};

} // namespace shop_backend
