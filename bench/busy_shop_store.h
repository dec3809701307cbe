#pragma once

#include <QString>

#include "platform/settings_key.h"

class SettingsStore;

// Fills a store as a busy shop's grows: an outbox of 1,000 entries of about 1 KB each and
// 5 MB of cached answers to reads.
namespace busy_shop_store {

inline constexpr int kQueuedEntries = 1000;
inline constexpr int kCachedAnswers = 1000;

// The key of one of the cached answers.
SettingsKey<QString> cacheKey(int index);
void fill(SettingsStore& store);

}  // namespace busy_shop_store
