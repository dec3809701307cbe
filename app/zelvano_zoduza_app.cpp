/*
 * Assembles the main window: takes the routes from the composition root, starts the navigator on
 * the session gate and wraps it in the zoom.
 */
#include "zelvano_zoduza_app.h"

#include <QVBoxLayout>

#include "composition_root.h"
#include "core/navigator.h"
#include "core/navigator_key.h"
#include "core/routes.h"
#include "platform/settings_store.h"
#include "utils/global_zoom_wrapper.h"

ZelvanoZoduzaApp::ZelvanoZoduzaApp(CompositionRoot& root, QWidget* parent) : QWidget(parent) {
  setWindowTitle(QString::fromLatin1(kTitle));
  Navigator::RouteTable routes = root.routes();
  // The first page is built before the table is moved into the navigator on the next line.
  QWidget* first = routes.at(routes::sessionGate)();
  navigator_ = new Navigator(first, std::move(routes));
  navigatorKey.attach(navigator_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new GlobalZoomWrapper(navigator_, SettingsStore::instance(), this));
}
