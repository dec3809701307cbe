#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace shop_backend {

// Checks an owner's Firebase ID token the way a Firebase backend does: a JWT whose
// issuer is "https://securetoken.google.com/<project>", whose audience is the project,
// that has not expired, was not issued in the future, and names its user ("sub").
//
// Where the signature is checked is a switch, never a silent pass:
//   Emulator   the Authentication emulator's tokens, which are unsigned ("alg": "none");
//              a signed token is refused, as its signature cannot be checked here.
//   Google     production: the signature would be checked against Google's published
//              keys, which this backend does not fetch, so every token is refused.
class FirebaseIdToken {
public:
    enum class Signatures { Emulator, Google };

    FirebaseIdToken(std::string projectId, Signatures signatures);

    struct Identity {
        std::string userId;
        std::string email; // empty when the token names none
    };

    // Who a token that passes every check names; nothing otherwise.
    [[nodiscard]] std::optional<Identity> identityOf(std::string_view token) const;
    [[nodiscard]] std::optional<Identity> identityOf(std::string_view token,
        std::chrono::system_clock::time_point now) const;

private:
    std::string projectId_;
    Signatures signatures_;
};

} // namespace shop_backend
