#pragma once

#include "url_launcher/url_launcher.h"

namespace plugins {

// Hands links and files to QDesktopServices.
class DesktopUrlLauncher final : public UrlLauncher {
 public:
  bool openUrl(const QUrl& url) override;
  bool openFile(const QString& path) override;
};

}  // namespace plugins
