#pragma once

#include <cstddef>
#include <vector>

#include <QString>

// What became of many writes sent together: how many the backend took, how many wait in
// the outbox and how many it refused for good.
struct BatchOutcome {
  int sent = 0;
  int kept = 0;
  int refused = 0;
  // Why the first refused one was refused, in the server's words when it gave any.
  QString firstRefusal;
  // Where the refused ones stood among the writes, in the order they were answered.
  std::vector<std::size_t> refusedAt;
};
