#pragma once

#include <QPointer>
#include <memory>

#include "engine/view_controller.h"
#include "engine_impl.h"
#include "engine_view.h"

namespace engine {

class ViewControllerImpl final : public ViewController {
 public:
  ViewControllerImpl(int width, int height, const EngineProject& project);
  ~ViewControllerImpl() override;

  Engine* engine() override { return engine_.get(); }
  View* view() override { return view_.data(); }
  void forceRedraw() override;
  std::optional<std::intptr_t> handleTopLevelWindowProc(NativeWindow window, unsigned message,
                                                        std::uintptr_t wparam, std::intptr_t lparam) override;

 private:
  std::unique_ptr<EngineImpl> engine_;
  // The host reparents the view into its window; the pointer notices if the window went first.
  QPointer<EngineView> view_;
};

}  // namespace engine
