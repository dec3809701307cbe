#pragma once

#include "firebase_core/firebase_app.h"

#include <optional>
#include <utility>

namespace plugins {

// What a Firebase call answers: a value, or the error that kept it from one.
template <class T>
struct FirebaseResult {
  std::optional<T> value;
  std::optional<FirebaseError> error;

  static FirebaseResult success(T result) { return {std::move(result), std::nullopt}; }
  static FirebaseResult failure(FirebaseError failure) { return {std::nullopt, std::move(failure)}; }
  bool ok() const { return !error.has_value(); }
};

// A Firebase call with nothing to answer but success.
struct FirebaseStatus {
  std::optional<FirebaseError> error;

  bool ok() const { return !error.has_value(); }
};

}  // namespace plugins
