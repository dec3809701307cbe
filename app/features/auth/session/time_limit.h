#pragma once

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>

// Waits for a task at most `limit`. Past the limit the answer is nothing; the task
// runs on and its result is dropped, so a slow service can delay a start-up only
// by the limit.
namespace time_limit {

template <class T>
struct Race {
  // Runs out at the limit, or at once when the task finishes first.
  QTimer deadline;
  std::optional<T> value;
};

template <class T>
QCoro::Task<> finishRace(QCoro::Task<T> task, std::shared_ptr<Race<T>> race) {
  race->value = co_await task;
  race->deadline.start(0);
}

template <class T>
QCoro::Task<std::optional<T>> awaitWithin(QCoro::Task<T> task, std::chrono::milliseconds limit) {
  auto race = std::make_shared<Race<T>>();
  race->deadline.setSingleShot(true);
  race->deadline.start(limit);
  QCoro::Task<> running = finishRace(std::move(task), race);
  co_await race->deadline;
  co_return std::move(race->value);
}

}  // namespace time_limit
