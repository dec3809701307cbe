#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shop_backend {

// What the server answers to one request: a status with a JSON body, or a dropped
// connection without any answer.
struct Answer {
    int status = 200;
    nlohmann::ordered_json body;
    bool drop = false;
    // Sent as plain text in place of `body`: only tests ask for an answer that is not JSON.
    std::optional<std::string> text = std::nullopt;
    // The type of `text` when it is no plain text (a workbook, say).
    std::optional<std::string> contentType = std::nullopt;
    // Besides Content-Type, which follows from the body.
    std::vector<std::pair<std::string, std::string>> headers = {};

    // {"success": true, "data": data}
    [[nodiscard]] static Answer success(int status, nlohmann::ordered_json data);
    // {"success": false, "message": message, "code": code}
    [[nodiscard]] static Answer failure(int status, std::string_view code, std::string_view message);
    [[nodiscard]] static Answer dropped();
    // 400 "BAD_REQUEST"
    [[nodiscard]] static Answer badRequest(std::string_view message);
    [[nodiscard]] static Answer notAnObject();

    // 408, 429, 5xx or a dropped connection: the client may try again, so nothing of the
    // request may stay done.
    [[nodiscard]] bool isTransient() const;
};

} // namespace shop_backend
