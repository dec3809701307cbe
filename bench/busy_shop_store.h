#pragma once

#include <QString>

class SettingsStore;

// Fills a store as a busy shop's grows: an outbox of 10,000 entries of about 1 KB each and
// 50 MB of cached answers to reads, in the settings as earlier builds kept them (the
// program moves them into its database at their first use).
namespace busy_shop_store {

inline constexpr int kQueuedEntries = 10000;
inline constexpr int kCachedAnswers = 10000;

// The response cache's key of one of the cached answers.
QString cacheKey(int index);
void fill(SettingsStore& store);

}  // namespace busy_shop_store
