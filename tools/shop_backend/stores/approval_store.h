#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace shop_backend {

class Database;

// The approvals that a shop's approvers granted at a till by PIN, each good for one
// write, and the wrong PINs lately typed: for which approver, by whom, at which terminal.
class ApprovalStore {
public:
    struct Approval {
        std::string tenantId;
        std::string action; // "discount" or "cash_out"
        std::string requestedBy;
        std::string approvedBy;
        std::int64_t amount = 0; // the most it allows, minor units
        bool used = false;
    };

    explicit ApprovalStore(Database& database);

    // Answers the new approval's id.
    [[nodiscard]] std::string grant(const Approval& approval);
    [[nodiscard]] std::optional<Approval> find(const std::string& tenantId, const std::string& id);
    // Answers false when the approval was used meanwhile.
    bool use(const std::string& tenantId, const std::string& id, const std::string& usedFor);

    struct PinFailure {
        std::string tenantId;
        std::string approverId;
        std::string requesterId;
        std::string terminalId;
    };
    // The wrong PINs of the shop within a window: those typed for one approver, and
    // those typed by one requester, at any terminal.
    struct PinFailures {
        std::int64_t forApprover = 0;
        std::int64_t byRequester = 0;
    };

    void addPinFailure(const PinFailure& failure);
    [[nodiscard]] PinFailures recentPinFailures(const std::string& tenantId, const std::string& approverId,
        const std::string& requesterId, std::chrono::seconds window);

    void clear();

private:
    Database& database_;
};

} // namespace shop_backend
