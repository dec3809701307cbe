/*
 * Holds the application's root view in a layout without margins, so that it fills the widget.
 * takeRootView clears the parent as well, because a remaining child would be deleted together with
 * this view.
 */
#include "engine_view.h"

#include <QVBoxLayout>

namespace engine {

EngineView::EngineView(int width, int height) {
  resize(width, height);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

void EngineView::setRootView(QWidget* rootView) {
  rootView_ = rootView;
  layout()->addWidget(rootView);
}

QWidget* EngineView::takeRootView() {
  QWidget* rootView = rootView_;
  if (rootView) {
    layout()->removeWidget(rootView);
    rootView->setParent(nullptr);
  }
  rootView_ = nullptr;
  return rootView;
}

}  // namespace engine
