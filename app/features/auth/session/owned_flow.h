#pragma once

#include <memory>
#include <utility>

#include <qcoro/qcorotask.h>

// Runs one step of a flow that the task owns: the flow lives as long as the attempt,
// even when the page that started it is gone before it ends. `step` is called with the
// flow and answers the step's task.
template <class Flow, class Step>
auto runOwned(std::unique_ptr<Flow> flow, Step step) -> decltype(step(*flow)) {
  auto running = step(*flow);
  co_return co_await running;
}
