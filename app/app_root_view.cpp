#include "app_root_view.h"

#include <QVBoxLayout>

#include "composition_root.h"

AppRootView::AppRootView(QWidget* parent) : AppRootView(nullptr, parent) {}

AppRootView::AppRootView(std::unique_ptr<CompositionRoot> composition, QWidget* parent)
    : QWidget(parent), composition_(std::move(composition)) {
  setObjectName(QStringLiteral("appRootView"));
  setProperty("engineFirstFrameDeferred", true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// The application goes first: its pages use what the composition root owns.
AppRootView::~AppRootView() { delete application_; }

void AppRootView::present(QWidget* application) {
  delete application_;
  application_ = application;
  layout()->addWidget(application);
  // Announced on the next turn of the event loop: the start-up may finish before the
  // engine has begun to listen.
  QMetaObject::invokeMethod(this, &AppRootView::firstFrameReady, Qt::QueuedConnection);
}
