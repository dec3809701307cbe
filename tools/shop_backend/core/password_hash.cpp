/*
 * Derives a key from a password and a random salt with PBKDF2, and joins scheme, rounds, salt and
 * key into one text. matches() cuts that text at its '$' signs, derives a key again with the
 * stored salt and rounds, and compares the two in hex. The one piece of shared state is the atomic
 * round count, which make() reads and matches() does not.
 */
#include "password_hash.h"

#include "crypto_text.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <atomic>
#include <charconv>
#include <stdexcept>

namespace shop_backend {

namespace {

constexpr std::string_view scheme = "pbkdf2-sha256";
constexpr std::size_t keyLength = 32;

// The salt goes in as its hex characters, not as the bytes they spell; decoding it here would stop
// stored hashes from matching.
std::string deriveKeyHex(std::string_view password, std::string_view salt, int rounds)
{
    std::array<unsigned char, keyLength> key {};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
            reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), rounds,
            EVP_sha256(), static_cast<int>(key.size()), key.data())
        != 1)
        throw std::runtime_error("PBKDF2 failed");
    return toHex(key.data(), key.size());
}

std::atomic<int> roundsOfNewHashes {PasswordHash::defaultRounds};

} // namespace

void PasswordHash::useRounds(int rounds)
{
    roundsOfNewHashes = rounds;
}

std::string PasswordHash::make(std::string_view password)
{
    const std::string salt = randomHex(16);
    // Read once, so the number written into the text is the one used, even if useRounds() runs
    // meanwhile.
    const int rounds = roundsOfNewHashes;
    return std::string(scheme) + '$' + std::to_string(rounds) + '$' + salt + '$'
        + deriveKeyHex(password, salt, rounds);
}

bool PasswordHash::matches(std::string_view stored, std::string_view password)
{
    const auto first = stored.find('$');
    const auto second = stored.find('$', first + 1);
    const auto third = stored.find('$', second + 1);
    if (third == std::string_view::npos || stored.substr(0, first) != scheme)
        return false;
    int rounds = 0;
    const auto roundsText = stored.substr(first + 1, second - first - 1);
    if (std::from_chars(roundsText.data(), roundsText.data() + roundsText.size(), rounds).ec != std::errc {}
        || rounds <= 0)
        return false;
    const auto salt = stored.substr(second + 1, third - second - 1);
    const auto expected = stored.substr(third + 1);
    const std::string actual = deriveKeyHex(password, salt, rounds);
    // CRYPTO_memcmp takes the same time wherever the keys differ. It reads the same number of
    // bytes from both, so the lengths must be compared first.
    return actual.size() == expected.size() && CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) == 0;
}

} // namespace shop_backend
