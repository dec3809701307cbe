#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shop_backend {

// Numbers texts 0, 1, 2, ... in the order they are first given. The texts are kept one
// after another in one buffer and found through an open table of their numbers, so that a
// report that looks up each of 200,000 lines among 50,000 items follows no list of nodes.
class TextKeyIndex {
public:
    // The number of `key`, and whether it was new.
    std::pair<std::size_t, bool> insert(std::string_view key);
    [[nodiscard]] bool contains(std::string_view key) const;

private:
    struct Kept {
        std::size_t hash;
        std::uint32_t offset;
        std::uint32_t length;
    };

    // The slot that holds `key`, or the free one where it would go.
    [[nodiscard]] std::size_t slotOf(std::string_view key, std::size_t hash) const;
    void grow();

    std::string texts_;
    std::vector<Kept> kept_;
    std::vector<std::uint32_t> slots_; // a number plus 1; 0 for a free slot
};

} // namespace shop_backend
