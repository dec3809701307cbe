/*
 * Publishes DesktopUrlLauncher as the UrlLauncher service through the registrar it is given.
 */
#include "url_launcher/url_launcher_plugin.h"

#include "desktop_url_launcher.h"
#include "plugins/publish_service.h"

void UrlLauncherPluginRegisterWithRegistrar(engine::PluginRegistrar* registrar) {
  plugins::publishService<plugins::UrlLauncher, plugins::DesktopUrlLauncher>(registrar);
}
