#include "app_root_view.h"

#include <QVBoxLayout>

AppRootView::AppRootView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("appRootView"));
  setProperty("engineFirstFrameDeferred", true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void AppRootView::present(QWidget* application) {
  delete application_;
  application_ = application;
  layout()->addWidget(application);
  // Announced on the next turn of the event loop: the start-up may finish before the
  // engine has begun to listen.
  QMetaObject::invokeMethod(this, &AppRootView::firstFrameReady, Qt::QueuedConnection);
}
