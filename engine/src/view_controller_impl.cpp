#include "view_controller_impl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

namespace engine {
namespace {

// Relative project paths are taken from the program's folder, not the working directory.
QString resolve(const std::string& path) {
  const QString text = QString::fromStdString(path);
  return QDir::isAbsolutePath(text) ? text : QDir(QCoreApplication::applicationDirPath()).filePath(text);
}

}  // namespace

std::unique_ptr<ViewController> ViewController::create(int width, int height, const EngineProject& project) {
  return std::make_unique<ViewControllerImpl>(width, height, project);
}

ViewControllerImpl::ViewControllerImpl(int width, int height, const EngineProject& project) {
  auto engine = std::make_unique<EngineImpl>(resolve(project.applicationLibraryPath()),
                                             resolve(project.assetsPath()).toStdString(),
                                             project.entrypointArguments());
  if (!engine->isLoaded()) {
    qCritical().noquote() << "❌ [engine] cannot load the application library"
                          << resolve(project.applicationLibraryPath()) << ":" << engine->loadError();
    return;
  }
  engine_ = std::move(engine);
  view_ = new EngineView(width, height);
  engine_->startApplication(view_);
}

ViewControllerImpl::~ViewControllerImpl() {
  engine_.reset();  // hands the root view back to the application first
  delete view_.data();
}

void ViewControllerImpl::forceRedraw() {
  if (engine_) {
    engine_->scheduleFrame();
  }
}

std::optional<std::intptr_t> ViewControllerImpl::handleTopLevelWindowProc(NativeWindow, unsigned, std::uintptr_t,
                                                                         std::intptr_t) {
  // Qt dispatches its own windows' messages; nothing reaches the engine this way.
  return std::nullopt;
}

}  // namespace engine
