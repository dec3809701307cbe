// The application library's entries, called by the engine.
#include <QString>
#include <QWidget>

#include "app_root_view.h"
#include "core/platform_services.h"
#include "engine/app_entry.h"
#include "l10n/localizer.h"

#define APP_ENTRY extern "C" __attribute__((visibility("default")))

APP_ENTRY void* engine_app_create_root_view(const EngineAppContext* context) {
  PlatformServices::install(context->pluginRegistry);
  Localizer& localizer = Localizer::instance();
  localizer.setAssetsPath(QString::fromUtf8(context->assetsPath));
  localizer.load(QStringLiteral("en"));
  return new AppRootView();
}

APP_ENTRY void engine_app_release_root_view(void* rootView) { delete static_cast<QWidget*>(rootView); }
