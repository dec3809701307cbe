#pragma once

#include <cstdint>

namespace shop_backend {

// The largest number a till counts to (its ledger rows, the shop's Z reports): every JSON
// reader holds it exactly, and counting on from it by one never leaves 64 bits.
inline constexpr std::int64_t kMostTillNumber = 9'007'199'254'740'991;

} // namespace shop_backend
