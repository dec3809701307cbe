/*
 * Finds keys by linear probing through a table whose size stays a power of two, so a mask can
 * stand in for a modulo. insert makes room before it searches, because slotOf stops only at a
 * match or a free slot and would circle forever in a full table.
 */
#include "text_key_index.h"

#include <functional>

namespace shop_backend {

std::pair<std::size_t, bool> TextKeyIndex::insert(std::string_view key)
{
    // At most half full, so that a search meets a free slot soon.
    if (2 * (kept_.size() + 1) > slots_.size())
        grow();
    const std::size_t hash = std::hash<std::string_view>()(key);
    const std::size_t slot = slotOf(key, hash);
    if (slots_[slot] != 0)
        return {slots_[slot] - 1, false};
    slots_[slot] = static_cast<std::uint32_t>(kept_.size() + 1);
    // The offset is the buffer's length before the append, so this line has to come first.
    kept_.push_back({hash, static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(key.size())});
    texts_.append(key);
    return {kept_.size() - 1, true};
}

bool TextKeyIndex::contains(std::string_view key) const
{
    // Before the first insert there are no slots, and slotOf would read past the empty table.
    return !slots_.empty() && slots_[slotOf(key, std::hash<std::string_view>()(key))] != 0;
}

std::size_t TextKeyIndex::slotOf(std::string_view key, std::size_t hash) const
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t taken = slots_[slot];
        if (taken == 0)
            return slot;
        const Kept& kept = kept_[taken - 1];
        if (kept.hash == hash && std::string_view(texts_).substr(kept.offset, kept.length) == key)
            return slot;
    }
}

void TextKeyIndex::grow()
{
    constexpr std::size_t kFirstSlots = 1024;
    slots_.assign(slots_.empty() ? kFirstSlots : 2 * slots_.size(), 0);
    const std::size_t mask = slots_.size() - 1;
    // Kept texts are all different, so their stored hashes place them without comparing any text.
    // With 1024 slots, the 513th key brings the growth to 2048.
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        std::size_t slot = kept_[i].hash & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

} // namespace shop_backend
