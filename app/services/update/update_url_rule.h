#pragma once

#include <optional>

#include <QString>
#include <QUrl>

// Which addresses the update check may fetch from: https only, so that neither the
// manifest nor the installer can be swapped on the way. Plain http to the loopback
// addresses passes only when the options allow it (tests against the local backend).
class UpdateUrlRule {
 public:
  // Why the address is refused; nothing when it may be fetched.
  static std::optional<QString> refusal(const QUrl& url, bool allowLoopbackHttp);
};
