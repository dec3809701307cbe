#pragma once

#include <cstdint>
#include <string>

namespace shop_backend {

class Database;

// Each shop's serials of one kind (orders, repair jobs): a counter of the last serial
// handed out. A peek shows the next one without using it up; a claim hands it out, so no
// two claims get the same serial, whichever terminal asks.
class SerialStore {
public:
    // `table` is the fixed name of the kind's counter table.
    SerialStore(Database& database, std::string table);

    [[nodiscard]] std::int64_t peek(const std::string& tenantId);
    [[nodiscard]] std::int64_t claim(const std::string& tenantId);
    // Lets the next claim hand out `last` + 1, when the shop has handed out none yet.
    void startAfter(const std::string& tenantId, std::int64_t last);
    void clear();

private:
    Database& database_;
    std::string table_;
};

} // namespace shop_backend
