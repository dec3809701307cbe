#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace shop_backend {

// A stored order or repair job as the register's readers take it: with "id" (text),
// "created_at" (the server's local time "yyyy-MM-dd HH:mm:ss") and "eye_data" as the
// JSON text of its map, as a SQL backend keeps it.
class RegisterRecord {
public:
    using Json = nlohmann::ordered_json;

    [[nodiscard]] static Json from(Json document);
    // "2024-05-01T09:30:00.125Z" as the server's local wall-clock time
    // "2024-05-01 11:30:00"; null when it does not read.
    [[nodiscard]] static Json localTime(const Json& utc);
    // The server's local date today, "yyyy-MM-dd".
    [[nodiscard]] static std::string localToday();
};

} // namespace shop_backend
