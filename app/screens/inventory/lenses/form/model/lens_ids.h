#pragma once

#include <QtGlobal>

// Hands out lens ids: decimal millisecond times, never one twice. A block starts at the
// larger of now and the last id given + 1, since a range's block reaches thousands of
// milliseconds ahead of the clock.
class LensIds {
 public:
  // The one source of the running program.
  static LensIds& shared();

  // The first of `count` fresh ids when the clock reads `nowMsecs`.
  qint64 reserve(qint64 count, qint64 nowMsecs);
  // The same at the clock's current time.
  qint64 reserve(qint64 count);

 private:
  qint64 last_ = 0;
};
