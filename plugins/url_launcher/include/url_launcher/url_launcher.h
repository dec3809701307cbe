#pragma once

#include <QString>
#include <QUrl>

namespace plugins {

// Opens links and files in the applications the system has chosen for them.
// A true answer means the system took the request, not that anything opened yet.
class UrlLauncher {
 public:
  static constexpr const char* kInterfaceId = "zz.url_launcher.v1";

  virtual ~UrlLauncher() = default;

  // An empty, invalid or relative URL is refused.
  virtual bool openUrl(const QUrl& url) = 0;
  // A path that names no existing file is refused.
  virtual bool openFile(const QString& path) = 0;
};

}  // namespace plugins
