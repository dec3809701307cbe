// The application library's entries, called by the engine.
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QString>
#include <QWidget>

#include "app_root_view.h"
#include "core/platform_services.h"
#include "engine/app_entry.h"
#include "l10n/localizer.h"

#define APP_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// Files of the application are reached as "assets:<path>", and its own Noto fonts are used
// everywhere: the system's default font cannot shape Urdu.
void installAssets(const QString& assetsPath) {
  QDir::addSearchPath(QStringLiteral("assets"), assetsPath);
  const QDir fonts(assetsPath + QStringLiteral("/fonts"));
  for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
    QFontDatabase::addApplicationFont(fonts.filePath(file));
  }
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Naskh Arabic")});
  QApplication::setFont(font);
}

}  // namespace

APP_ENTRY void* engine_app_create_root_view(const EngineAppContext* context) {
  PlatformServices::install(context->pluginRegistry);
  const QString assetsPath = QString::fromUtf8(context->assetsPath);
  installAssets(assetsPath);
  Localizer& localizer = Localizer::instance();
  localizer.setAssetsPath(assetsPath);
  localizer.load(QStringLiteral("en"));
  return new AppRootView();
}

APP_ENTRY void engine_app_release_root_view(void* rootView) { delete static_cast<QWidget*>(rootView); }
