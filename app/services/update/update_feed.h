#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "plugins/result.h"
#include "services/update/update_manifest.h"
#include "services/update/update_options.h"

// Fetches the maker's update manifest.
class UpdateFeed {
 public:
  // The manifest from a 200 answer; nothing for any other 2xx answer; an error for an
  // address that is not allowed, no answer, an error status or a malformed manifest.
  static QCoro::Task<Result<std::optional<UpdateManifest>, QString>> fetchManifest(UpdateOptions options);
};
