/*
 * Turns the address into bytes, as IPv4 first and then as IPv6, and compares those, so different
 * spellings of one address get one answer.
 */
#include "loopback_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <string>

namespace shop_backend {

bool isLoopbackAddress(std::string_view address)
{
    // inet_pton needs a terminated string, which a view does not promise.
    const std::string text(address);
    std::array<unsigned char, 16> bytes {};
    if (inet_pton(AF_INET, text.c_str(), bytes.data()) == 1)
        return bytes[0] == 127;
    if (inet_pton(AF_INET6, text.c_str(), bytes.data()) != 1)
        return false;
    constexpr std::array<unsigned char, 12> mappedPrefix {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::equal(mappedPrefix.begin(), mappedPrefix.end(), bytes.begin()))
        return bytes[12] == 127;
    constexpr std::array<unsigned char, 16> ipv6Loopback {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return bytes == ipv6Loopback;
}

} // namespace shop_backend
