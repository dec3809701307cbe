#pragma once

#include <memory>

#include "desktop_url_launcher.h"
#include "share/document_sharer.h"
#include "url_launcher/url_launcher.h"

namespace plugins {

// Sharing on a desktop without a share sheet: the document is written under its name
// into a fresh folder only its user can enter, and opened in the application the system
// chose for it, where it can be sent on. The folder stays, since that application reads
// the file after the call returns; the system's temporary folder is cleared in time.
class PrivateFolderSharer final : public DocumentSharer {
 public:
  explicit PrivateFolderSharer(std::shared_ptr<UrlLauncher> launcher = std::make_shared<DesktopUrlLauncher>());

  bool sharePdf(const QByteArray& pdf, const QString& fileName) override;

 private:
  std::shared_ptr<UrlLauncher> launcher_;
};

}  // namespace plugins
