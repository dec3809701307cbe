/*
 * Runs the application inside the host's event loop: startApplication queues the entry call,
 * runApplicationEntry puts the root view into the EngineView, and drawFrame renders it and then
 * runs the waiting callbacks. A frame asked for before applicationStarted_ is set draws nothing
 * and leaves the callbacks queued.
 */
#include "engine_impl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>
#include <QWidget>

namespace engine {

EngineImpl::EngineImpl(QString applicationLibraryPath, std::string assetsPath, std::vector<std::string> arguments)
    : library_(applicationLibraryPath), assetsPath_(std::move(assetsPath)), arguments_(std::move(arguments)) {}

EngineImpl::~EngineImpl() {
  // view_ becomes null by itself when the view is destroyed first; then there is no root view to
  // hand back.
  if (view_) {
    if (QWidget* rootView = view_->takeRootView()) {
      library_.releaseRootView(rootView);
    }
  }
}

void EngineImpl::setNextFrameCallback(std::function<void()> callback) {
  nextFrameCallbacks_.push_back(std::move(callback));
}

void EngineImpl::reloadSystemFonts() {
  // Widgets resolve their fonts again on this event, which picks up fonts added to the system.
  QEvent fontChange(QEvent::ApplicationFontChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &fontChange);
}

void EngineImpl::startApplication(EngineView* view) {
  view_ = view;
  // The view is the timer's context object, so destroying it before the next turn cancels the
  // call.
  QTimer::singleShot(0, view, [this] { runApplicationEntry(); });
}

void EngineImpl::scheduleFrame() {
  if (view_) {
    QTimer::singleShot(0, view_.data(), [this] { drawFrame(); });
  }
}

void EngineImpl::runApplicationEntry() {
  std::vector<const char*> argv;
  argv.reserve(arguments_.size());
  for (const auto& argument : arguments_) {
    argv.push_back(argument.c_str());
  }
  const EngineAppContext context{static_cast<int>(argv.size()), argv.data(), &registry_, assetsPath_.c_str()};
  QWidget* rootView = library_.createRootView(context);
  if (!rootView) {
    qCritical().noquote() << "❌ [engine] the application did not create its root view";
    QCoreApplication::exit(1);
    return;
  }
  view_->setRootView(rootView);
  if (rootView->property("engineFirstFrameDeferred").toBool()) {
    QObject::connect(view_.data(), &EngineView::frameRequested, view_.data(), [this] {
      applicationStarted_ = true;
      drawFrame();
    });
    // The string-based connect finds the signal at run time, as the root view's class is not known
    // here. It returns false when firstFrameReady() does not exist, and the first frame is then
    // drawn at once.
    if (QObject::connect(rootView, SIGNAL(firstFrameReady()), view_.data(), SLOT(requestFrame()))) {
      return;
    }
  }
  applicationStarted_ = true;
  drawFrame();
}

void EngineImpl::drawFrame() {
  if (!applicationStarted_ || !view_) {
    return;
  }
  // Rendering also works while the host window is still hidden: that is how the
  // application's first frame exists before anything is shown.
  view_->grab();
  // Moved out before the calls, so a callback that registers another one queues it for the
  // following frame instead of changing the vector being iterated.
  auto callbacks = std::move(nextFrameCallbacks_);
  nextFrameCallbacks_.clear();
  for (auto& callback : callbacks) {
    callback();
  }
}

}  // namespace engine
