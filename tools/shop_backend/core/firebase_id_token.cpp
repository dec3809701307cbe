/*
 * Reads the user's identity from an unsigned Firebase ID token. The token is split at its dots,
 * header and claims are decoded from base64url to JSON objects, and then the issuer, audience,
 * times and user id are checked against the project and the clock. Whatever fails on the way ends
 * in nullopt, with no reason given to the caller.
 */
#include "firebase_id_token.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>

namespace shop_backend {

namespace {

using Json = nlohmann::json;

// A user id of Firebase Authentication has at most 128 characters.
constexpr std::size_t maxUserIdLength = 128;
// Clocks of two machines disagree a little; a token issued this much "later" still counts.
constexpr std::int64_t allowedClockSkewSeconds = 300;

// Takes text without padding: '=' is not in the alphabet, so it is refused like any other foreign
// character.
std::optional<std::string> base64UrlDecoded(std::string_view text)
{
    // Built once, on the first call; -1 marks characters outside the alphabet.
    static const auto values = [] {
        std::array<int, 256> table {};
        table.fill(-1);
        const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        for (std::size_t i = 0; i < alphabet.size(); ++i)
            table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
        return table;
    }();
    std::string bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const int value = values[static_cast<unsigned char>(c)];
        if (value < 0)
            return std::nullopt;
        // Each character adds 6 bits, and a byte is taken off the top once 8 are there. "TWE" has
        // the values 19, 22 and 4: 12 bits give 'M' and leave 4, then 10 bits give 'a' and leave
        // 2, which are dropped.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return bytes;
}

std::optional<Json> jsonPart(std::string_view part)
{
    const auto text = base64UrlDecoded(part);
    if (!text)
        return std::nullopt;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // is refused below.
    Json json = Json::parse(*text, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    return json;
}

// A missing claim and one of another type both read as empty.
std::string text(const Json& object, const char* name)
{
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A time written as a fraction or as a string counts as missing.
std::optional<std::int64_t> seconds(const Json& object, const char* name)
{
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number_integer())
        return std::nullopt;
    return found->get<std::int64_t>();
}

} // namespace

FirebaseIdToken::FirebaseIdToken(std::string projectId, Signatures signatures)
    : projectId_(std::move(projectId))
    , signatures_(signatures)
{
}

std::optional<FirebaseIdToken::Identity> FirebaseIdToken::identityOf(std::string_view token) const
{
    return identityOf(token, std::chrono::system_clock::now());
}

std::optional<FirebaseIdToken::Identity> FirebaseIdToken::identityOf(std::string_view token,
    std::chrono::system_clock::time_point now) const
{
    if (signatures_ == Signatures::Google)
        return std::nullopt;
    const auto firstDot = token.find('.');
    // Without a first dot, npos is passed on, so one check covers both dots.
    const auto secondDot = firstDot == std::string_view::npos ? firstDot : token.find('.', firstDot + 1);
    if (secondDot == std::string_view::npos)
        return std::nullopt;
    const auto header = jsonPart(token.substr(0, firstDot));
    // For "aa.bbb." the dots are at 2 and 6, and the length is 6 - 2 - 1 = 3.
    const auto claims = jsonPart(token.substr(firstDot + 1, secondDot - firstDot - 1));
    const std::string_view signature = token.substr(secondDot + 1);
    // Only an unsigned token can be taken without checking a signature.
    if (!header || !claims || text(*header, "alg") != "none" || !signature.empty())
        return std::nullopt;

    const std::int64_t nowSeconds
        = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    // The clock skew is allowed only for times of issue: at 1000, an expiry of 1000 is already too
    // late, while an issue time of 1300 passes and 1301 does not.
    const auto expires = seconds(*claims, "exp");
    const auto issued = seconds(*claims, "iat");
    const auto authTime = seconds(*claims, "auth_time");
    const std::string user = text(*claims, "sub");
    if (text(*claims, "iss") != "https://securetoken.google.com/" + projectId_ || text(*claims, "aud") != projectId_
        || !expires || *expires <= nowSeconds || !issued || *issued > nowSeconds + allowedClockSkewSeconds
        || !authTime || *authTime > nowSeconds + allowedClockSkewSeconds
        || user.empty() || user.size() > maxUserIdLength)
        return std::nullopt;
    // The email is optional and stays empty when the token has none.
    return Identity {user, text(*claims, "email")};
}

} // namespace shop_backend
