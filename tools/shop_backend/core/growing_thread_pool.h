#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace shop_backend {

// The server's workers, started as connections need them, up to a limit, and kept once
// started. A server that starts every worker at once pays for threads most runs never use,
// and a test suite starts servers by the hundred.
class GrowingThreadPool : public httplib::TaskQueue {
public:
    explicit GrowingThreadPool(std::size_t maxWorkers);
    ~GrowingThreadPool() override;

    GrowingThreadPool(const GrowingThreadPool&) = delete;
    GrowingThreadPool& operator=(const GrowingThreadPool&) = delete;

    void enqueue(std::function<void()> task) override;
    // Runs every task already queued, then joins the workers.
    void shutdown() override;

    std::size_t workerCount() const;

private:
    void work();

    const std::size_t maxWorkers_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> workers_;
    std::size_t waiting_ = 0;
    bool stopping_ = false;
};

} // namespace shop_backend
