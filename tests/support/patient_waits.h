#pragma once

// Qt's QTRY_ macros give up after 5 s unless told otherwise. A sanitizer build on a busy
// machine can take longer than that for a widget to settle or an answer to arrive, so the
// tests' waits without a limit of their own allow three times as long. A wait that passes
// ends as soon as its condition holds: the longer limit only delays a test that fails.
// The build includes this header in every file of test code.

#include <QElapsedTimer>
#include <QTest>

inline constexpr int kPatientWaitMs = 15000;
// A page's first loads: several reads at once, answered and parsed under the sanitizers,
// which a busy machine can stretch past the patient wait.
inline constexpr int kFirstLoadsMs = 60000;

inline QElapsedTimer startedWaitClock() {
  QElapsedTimer clock;
  clock.start();
  return clock;
}

// Qt counts a wait's steps rather than the time they took, so on a machine where each
// step's events take a second a failing 15 s wait lasts many minutes and the test dies of
// QtTest's own limit instead of saying which condition failed. These waits count time.
#undef QTRY_LOOP_IMPL
#define QTRY_LOOP_IMPL(expr, timeoutValue, step)                                                     \
  if (!(expr)) {                                                                                     \
    QTest::qWait(0);                                                                                 \
  }                                                                                                  \
  int qt_test_i = 0;                                                                                 \
  for (QElapsedTimer qt_test_clock = startedWaitClock();                                             \
       qt_test_i < (timeoutValue) && !(QTest::runningTest() && QTest::currentTestFailed()) && !(expr); \
       qt_test_i = static_cast<int>(qt_test_clock.elapsed())) {                                      \
    QTest::qWait(step);                                                                              \
  }

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, kPatientWaitMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) \
  QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, kPatientWaitMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, kPatientWaitMs)
#undef QTRY_COMPARE_EQ
#define QTRY_COMPARE_EQ(left, right) QTRY_COMPARE_EQ_WITH_TIMEOUT(left, right, kPatientWaitMs)
#undef QTRY_COMPARE_NE
#define QTRY_COMPARE_NE(left, right) QTRY_COMPARE_NE_WITH_TIMEOUT(left, right, kPatientWaitMs)
#undef QTRY_COMPARE_LT
#define QTRY_COMPARE_LT(left, right) QTRY_COMPARE_LT_WITH_TIMEOUT(left, right, kPatientWaitMs)
#undef QTRY_COMPARE_LE
#define QTRY_COMPARE_LE(left, right) QTRY_COMPARE_LE_WITH_TIMEOUT(left, right, kPatientWaitMs)
#undef QTRY_COMPARE_GT
#define QTRY_COMPARE_GT(left, right) QTRY_COMPARE_GT_WITH_TIMEOUT(left, right, kPatientWaitMs)
#undef QTRY_COMPARE_GE
#define QTRY_COMPARE_GE(left, right) QTRY_COMPARE_GE_WITH_TIMEOUT(left, right, kPatientWaitMs)
