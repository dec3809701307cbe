/*
 * Reads the share from the environment once, then deals rows out by a running count.
 */
#include "row_share.h"

#include <cstdio>
#include <cstdlib>

RowShare::RowShare() {
  const char* setting = std::getenv("ZZ_TEST_SHARD");
  if (setting == nullptr) {
    return;
  }
  // A malformed share would silently drop rows: refuse it.
  if (std::sscanf(setting, "%d/%d", &share_, &shares_) != 2 || shares_ < 1 || share_ < 1 || share_ > shares_) {
    std::fprintf(stderr, "ZZ_TEST_SHARD is k/n with 1 <= k <= n, not '%s'\n", setting);
    std::abort();
  }
}

bool RowShare::takesNext() {
  // For 2/3 this takes rows 1, 4, 7, counted from 0.
  return row_++ % shares_ == share_ - 1;
}
