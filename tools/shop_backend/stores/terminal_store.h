#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shop_backend {

class Database;

// The till terminals registered with each shop, each with its number in the shop (1, 2,
// ... in the order they were registered, never given again) and the short prefix made of
// it: "T" and the number, at least two digits ("T01", "T02", ...). Each also keeps its
// counter label, the highest ledger sequence number it sent, and who registered it when.
class TerminalStore {
public:
    struct Terminal {
        std::string label;
        std::int64_t number = 0;
        std::optional<std::int64_t> lastTerminalSeq;
    };
    struct Labelled {
        std::string deviceId;
        std::string label;
        std::int64_t number = 0;
    };

    explicit TerminalStore(Database& database);

    // The device's prefix; a device already registered with the shop keeps its own.
    [[nodiscard]] std::string registerDevice(const std::string& tenantId, const std::string& deviceId,
        const std::string& registeredBy);
    // How many devices the person registered with the shop within the last `window`.
    [[nodiscard]] std::int64_t recentRegistrations(const std::string& tenantId, const std::string& registeredBy,
        std::chrono::seconds window);
    // Nothing when the device is not registered with the shop.
    [[nodiscard]] std::optional<Terminal> find(const std::string& tenantId, const std::string& deviceId);
    // The shop's terminals in the order they were registered.
    [[nodiscard]] std::vector<Labelled> terminalsOf(const std::string& tenantId);
    // Answers whether the device is registered with the shop.
    bool setLabel(const std::string& tenantId, const std::string& deviceId, const std::string& label);
    // Sequence numbers only ever go up. A number past what a till counts to
    // (kMostTillNumber), which only an earlier version took, is read as none.
    void raiseTerminalSeq(const std::string& tenantId, const std::string& deviceId, std::int64_t terminalSeq);
    void clear();

private:
    Database& database_;
};

} // namespace shop_backend
