/*
 * Wraps OpenSSL's random, digest and HMAC calls, turning their raw bytes into hex text through
 * toHex. A failed OpenSSL call throws, so no caller gets a partial result.
 */
#include "crypto_text.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace shop_backend {

std::string randomHex(std::size_t byteCount)
{
    std::vector<unsigned char> bytes(byteCount);
    // RAND_bytes reports success only with 1; on anything else the buffer must not be used.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no secure random bytes available");
    return toHex(bytes.data(), bytes.size());
}

std::string sha256Hex(std::string_view text)
{
    // Sized for OpenSSL's largest digest; SHA-256 fills 32 bytes, which makes 64 characters.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return toHex(digest, length);
}

std::string hmacSha256Hex(std::string_view key, std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
            text.size(), digest, &length)
        == nullptr)
        throw std::runtime_error("HMAC-SHA-256 failed");
    return toHex(digest, length);
}

std::string toHex(const unsigned char* bytes, std::size_t count)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // High half first: 0xa7 gives digits[10] and then digits[7], "a7".
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0x0f];
    }
    return hex;
}

} // namespace shop_backend
