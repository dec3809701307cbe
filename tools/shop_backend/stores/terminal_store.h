#pragma once

#include <string>

namespace shop_backend {

class Database;

// The till terminals registered with each shop, and the short prefix each was given:
// "T" and the terminal's number in its shop, at least two digits ("T01", "T02", ...).
class TerminalStore {
public:
    explicit TerminalStore(Database& database);

    // The device's prefix; a device already registered with the shop keeps its own.
    [[nodiscard]] std::string registerDevice(const std::string& tenantId, const std::string& deviceId);
    void clear();

private:
    Database& database_;
};

} // namespace shop_backend
