/*
 * Runs queued tasks on threads that enqueue() adds, at most one per call. One mutex guards the
 * queue, the worker list, the waiting count and the stop flag; a worker lets go of it while its
 * task runs. shutdown() sets the flag, and the workers empty the queue before they end.
 */
#include "growing_thread_pool.h"

namespace shop_backend {

GrowingThreadPool::GrowingThreadPool(std::size_t maxWorkers)
    : maxWorkers_(maxWorkers)
{
}

GrowingThreadPool::~GrowingThreadPool()
{
    shutdown();
}

void GrowingThreadPool::enqueue(std::function<void()> task)
{
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        // Every queued task has a waiting worker, or gets a new one while the limit allows.
        if (!stopping_ && tasks_.size() > waiting_ && workers_.size() < maxWorkers_)
            workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
}

void GrowingThreadPool::shutdown()
{
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Joined from a local list outside the lock, since a worker needs the mutex to finish; a
        // second call, as from the destructor, finds no workers left.
        workers.swap(workers_);
    }
    wake_.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

std::size_t GrowingThreadPool::workerCount() const
{
    std::lock_guard lock(mutex_);
    return workers_.size();
}

void GrowingThreadPool::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        ++waiting_;
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        --waiting_;
        // Woken with nothing queued means stopping_ is set; tasks still queued at shutdown are run
        // first.
        if (tasks_.empty())
            return;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

} // namespace shop_backend
