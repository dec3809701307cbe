#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace shop_backend {

// Sums and products of whole amounts (minor units, counts) that never leave 64 bits.
class CheckedSum {
public:
    // a + b; none when it does not fit.
    [[nodiscard]] static std::optional<std::int64_t> add(std::int64_t a, std::int64_t b)
    {
        std::int64_t sum = 0;
        return __builtin_add_overflow(a, b, &sum) ? std::nullopt : std::optional(sum);
    }
    // a * b; none when it does not fit.
    [[nodiscard]] static std::optional<std::int64_t> multiply(std::int64_t a, std::int64_t b)
    {
        std::int64_t product = 0;
        return __builtin_mul_overflow(a, b, &product) ? std::nullopt : std::optional(product);
    }
    // a + b, held at the nearer end of 64 bits when it does not fit: for figures read back
    // from records that were each bounded when stored.
    [[nodiscard]] static std::int64_t held(std::int64_t a, std::int64_t b)
    {
        if (const auto sum = add(a, b))
            return *sum;
        return b < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    // -a, held the same way.
    [[nodiscard]] static std::int64_t heldNegation(std::int64_t a)
    {
        return a == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -a;
    }
};

} // namespace shop_backend
