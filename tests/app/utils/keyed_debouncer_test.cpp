#include <memory>

#include <QtTest>

#include "utils/keyed_debouncer.h"
#include "test_entries.h"

// Waits that restart under a key: only the last action of a quick series runs, once;
// other keys wait on their own; nothing runs once the debouncer is gone or the key is
// cancelled.
class KeyedDebouncerTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldRunOnlyTheLastActionOfASeries() {
    KeyedDebouncer debouncer;
    QStringList ran;
    for (const QString text : {"a", "ab", "abc"}) {
      debouncer.debounce("search", 50, [&ran, text] { ran << text; });
      QTest::qWait(20);
    }
    QVERIFY(ran.isEmpty());
    QTRY_COMPARE(ran, QStringList{"abc"});
    QTest::qWait(100);
    QCOMPARE(ran, QStringList{"abc"});
    QVERIFY(!debouncer.isPending("search"));
  }

  void shouldKeepEachKeysWaitApart() {
    KeyedDebouncer debouncer;
    QStringList ran;
    debouncer.debounce("first", 40, [&ran] { ran << "first"; });
    debouncer.debounce("second", 40, [&ran] { ran << "second"; });
    QTRY_COMPARE(ran.size(), 2);
  }

  void shouldRunAWaitingActionOnceWhenToldToRunNow() {
    KeyedDebouncer debouncer;
    int runs = 0;
    debouncer.runNow("search");
    debouncer.debounce("search", 60000, [&runs] { ++runs; });
    debouncer.runNow("other");
    QCOMPARE(runs, 0);
    debouncer.runNow("search");
    debouncer.runNow("search");
    QCOMPARE(runs, 1);
    QVERIFY(!debouncer.isPending("search"));
  }

  void shouldRunNothingWhenCancelledOrGone() {
    bool ran = false;
    auto debouncer = std::make_unique<KeyedDebouncer>();
    debouncer->debounce("search", 30, [&ran] { ran = true; });
    debouncer->cancel("search");
    debouncer->debounce("other", 30, [&ran] { ran = true; });
    debouncer.reset();
    QTest::qWait(100);
    QVERIFY(!ran);
  }
};

ZZ_TEST_GUILESS_MAIN(keyed_debouncer_test, KeyedDebouncerTest)
#include "keyed_debouncer_test.moc"
