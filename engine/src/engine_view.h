#pragma once

#include <QPointer>
#include <QWidget>

#include "engine/view_controller.h"

namespace engine {

// The widget the host embeds; the application's root view fills it.
class EngineView final : public QWidget, public View {
  Q_OBJECT
 public:
  EngineView(int width, int height);

  NativeWindow nativeWindow() const override { return const_cast<EngineView*>(this); }

  void setRootView(QWidget* rootView);
  // Hands the root view back without destroying it: its owner is the application.
  QWidget* takeRootView();
  QWidget* rootView() const { return rootView_; }

 public slots:
  // For a root view that says when its first frame may be drawn.
  void requestFrame() { emit frameRequested(); }

 signals:
  void frameRequested();

 private:
  QPointer<QWidget> rootView_;
};

}  // namespace engine
