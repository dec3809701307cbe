#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <QSemaphore>
#include <QtTest>

#include "platform/coalescing_worker.h"
#include "test_entries.h"

namespace {

// An action whose first run waits until the test lets it finish, so that requests can
// be made while a run is known to be going on.
class HeldAction {
 public:
  void operator()() {
    if (runs_.fetch_add(1) == 0) {
      started_.release();
      release_.acquire();
    }
  }

  bool waitUntilFirstRunStarted() { return started_.tryAcquire(1, 10000); }
  void letFirstRunFinish() { release_.release(); }
  int runs() const { return runs_.load(); }

 private:
  std::atomic<int> runs_{0};
  QSemaphore started_;
  QSemaphore release_;
};

}  // namespace

class CoalescingWorkerTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldNotRunWithoutARequest() {
    HeldAction action;
    { CoalescingWorker worker([&action] { action(); }); }
    QCOMPARE(action.runs(), 0);
  }

  void shouldFoldRequestsMadeDuringARunIntoOneMoreRun() {
    HeldAction action;
    CoalescingWorker worker([&action] { action(); });
    worker.request();
    QVERIFY(action.waitUntilFirstRunStarted());
    for (int i = 0; i < 5; ++i) {
      worker.request();
    }
    action.letFirstRunFinish();
    QTRY_COMPARE(action.runs(), 2);
    // Nothing further is owed: a third run would show up by now.
    QTest::qWait(50);
    QCOMPARE(action.runs(), 2);
  }

  void shouldFinishTheRequestedRunBeforeItIsDestroyed() {
    HeldAction action;
    auto worker = std::make_unique<CoalescingWorker>([&action] { action(); });
    worker->request();
    QVERIFY(action.waitUntilFirstRunStarted());
    worker->request();
    // Lets the first run finish only once the destructor has begun to wait.
    std::thread releaser([&action] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      action.letFirstRunFinish();
    });
    worker.reset();
    releaser.join();
    QCOMPARE(action.runs(), 2);
  }
};

ZZ_TEST_GUILESS_MAIN(coalescing_worker_test, CoalescingWorkerTest)

#include "coalescing_worker_test.moc"
