#pragma once

#include <memory>
#include <utility>

#include "core/platform_services.h"

// The platform's services stood in for by a test.
class ProvidedFake {
 public:
  // A new `Fake`, provided to the application as its `Service`, for the test to set and read.
  template <typename Service, typename Fake, typename... Arguments>
  static std::shared_ptr<Fake> of(Arguments&&... arguments) {
    auto fake = std::make_shared<Fake>(std::forward<Arguments>(arguments)...);
    PlatformServices::provide<Service>(fake);
    return fake;
  }
};
