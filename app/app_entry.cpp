// The application library's entries, called by the engine.
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QString>
#include <QWidget>
#include <QtDebug>

#include "app_root_view.h"
#include "app_startup.h"
#include "composition_root.h"
#include "core/platform_services.h"
#include "engine/app_entry.h"
#include "firebase_core/firebase_app.h"
#include "l10n/localizer.h"
#include "ui/look.h"
#include "zelvano_zoduza_app.h"

#define APP_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

// Files of the application are reached as "assets:<path>"; its own Noto fonts are
// installed because the system's default font cannot shape Urdu, and its icon font
// because every icon is one of its glyphs.
void installAssets(const QString& assetsPath) {
  QDir::addSearchPath(QStringLiteral("assets"), assetsPath);
  const QDir fonts(assetsPath + QStringLiteral("/fonts"));
  for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
    QFontDatabase::addApplicationFont(fonts.filePath(file));
  }
  Localizer::instance().setAssetsPath(assetsPath);
}

QCoro::Task<void> start(QPointer<AppRootView> root, std::shared_ptr<plugins::FirebaseApp> identityProvider) {
  QCoro::Task<void> preparing = AppStartup::prepare(identityProvider.get());
  co_await preparing;
  if (!root) {
    co_return;
  }
  root->present(new ZelvanoZoduzaApp(root->composition()));
  AppStartup::registerTerminalLater();
}

}  // namespace

APP_ENTRY void* engine_app_create_root_view(const EngineAppContext* context) {
  PlatformServices::install(context->pluginRegistry);
  std::unique_ptr<CompositionRoot> composition = CompositionRoot::fromPlatform();
  if (!composition) {
    qCritical("❌ The Firebase plugins are not registered; the application cannot sign anyone in");
    return nullptr;
  }
  installAssets(QString::fromUtf8(context->assetsPath));
  Look::install();
  auto* root = new AppRootView(std::move(composition));
  static_cast<void>(start(root, PlatformServices::get<plugins::FirebaseApp>()));
  return root;
}

APP_ENTRY void engine_app_release_root_view(void* rootView) { delete static_cast<QWidget*>(rootView); }
