#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace shop_backend {

// The secrets a user record may be sent with, "password" and "pin": kept only as their
// PasswordHash, under a member of the server's own that no answer shows.
class RecordSecrets {
public:
    using Json = nlohmann::ordered_json;

    // Replaces the secrets among `fields` by their hashes, kept beside those `stored`
    // already has; a member the client sent under the server's own name is dropped.
    // Answers why the fields are refused, when a secret is neither text nor a number.
    [[nodiscard]] static std::optional<std::string> seal(Json& fields, const Json& stored);
    // The record without its secrets, hashed or (in files of earlier versions) not.
    static void remove(Json& record);
};

} // namespace shop_backend
