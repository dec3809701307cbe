#pragma once

#include <QString>

#include "smoke_size.h"

class SettingsStore;

// Fills a store as a busy shop's grows: an outbox of 10,000 entries of about 1 KB each and
// 50 MB of cached answers to reads, in the settings as earlier builds kept them (the
// program moves them into its database at their first use).
namespace busy_shop_store {

inline const int kQueuedEntries = smokeSize(10000, 500);
inline const int kCachedAnswers = smokeSize(10000, 500);

// The response cache's key of one of the cached answers.
QString cacheKey(int index);
void fill(SettingsStore& store);

}  // namespace busy_shop_store
