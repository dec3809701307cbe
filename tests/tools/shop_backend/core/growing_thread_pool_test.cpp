// The backend's workers: started as tasks wait, kept, bounded, and drained on shutdown.

#include "growing_thread_pool.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include "test_entries.h"

namespace {

// Tasks that hold their worker until released.
class Gate {
public:
    std::function<void()> task()
    {
        // The task holds a bare pointer to the gate, so the gate has to outlive its run.
        return [this] {
            ++running_;
            std::unique_lock lock(mutex_);
            // The predicate lets a task that starts after open() pass straight through, as the two
            // queued ones do below.
            opened_.wait(lock, [this] { return open_; });
            --running_;
            ++finished_;
        };
    }
    void open()
    {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    int running() const { return running_; }
    int finished() const { return finished_; }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    std::atomic<int> running_ {0};
    std::atomic<int> finished_ {0};
};

} // namespace

class GrowingThreadPoolTest : public QObject {
    Q_OBJECT

private slots:
    void shouldStartWorkersOnlyWhileTasksWaitUpToTheLimit()
    {
        shop_backend::GrowingThreadPool pool(3);
        QCOMPARE(pool.workerCount(), 0u);

        std::atomic<int> done {0};
        pool.enqueue([&done] { ++done; });
        QTRY_COMPARE(done.load(), 1);
        QCOMPARE(pool.workerCount(), 1u);

        Gate gate;
        // Five tasks meet a limit of three: three hold a worker each and two stay queued.
        for (int i = 0; i < 5; ++i)
            pool.enqueue(gate.task());
        QTRY_COMPARE(gate.running(), 3);
        // The check above succeeds the moment three are running; the pause gives a fourth time to
        // show itself.
        QTest::qWait(50);
        QCOMPARE(gate.running(), 3);
        QCOMPARE(pool.workerCount(), 3u);

        gate.open();
        QTRY_COMPARE(gate.finished(), 5);
        // Idle workers are kept, so the count stays at three once the tasks are done.
        QCOMPARE(pool.workerCount(), 3u);
    }

    void shouldRunEveryQueuedTaskBeforeShuttingDown()
    {
        // With one worker and 10 ms a task, tasks are normally still queued when shutdown() is
        // called.
        shop_backend::GrowingThreadPool pool(1);
        std::atomic<int> done {0};
        for (int i = 0; i < 4; ++i)
            pool.enqueue([&done] {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                ++done;
            });
        pool.shutdown();
        // Checked without waiting, so shutdown() itself has to block until the queue has run.
        QCOMPARE(done.load(), 4);

        // A task enqueued after shutdown is dropped: the count stays at 4 even after time to run.
        pool.enqueue([&done] { ++done; });
        QTest::qWait(20);
        QCOMPARE(done.load(), 4);
        QCOMPARE(pool.workerCount(), 0u);
    }
};

ZZ_TEST_GUILESS_MAIN(growing_thread_pool_test, GrowingThreadPoolTest)
#include "growing_thread_pool_test.moc"
