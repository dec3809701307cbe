#pragma once

#include <concepts>
#include <utility>
#include <variant>

#include "db/db_error.h"

// The outcome of a database call: its value, or the error that prevented it. Failures
// are values because the callers include coroutines, where an exception must never
// escape. A failure converts from `DbError{...}` into a result of any type.
template <class T>
class [[nodiscard]] DbResult {
 public:
  DbResult()
    requires std::same_as<T, std::monostate>
      : outcome_(std::in_place_index<0>) {}
  DbResult(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
  DbResult(DbError error) : outcome_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return outcome_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only for a result that is ok.
  T& value() { return std::get<0>(outcome_); }
  const T& value() const { return std::get<0>(outcome_); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // Empty for a result that is ok.
  QString error() const { return ok() ? QString() : std::get<1>(outcome_).message; }

 private:
  std::variant<T, DbError> outcome_;
};

// The outcome of a call that answers nothing but success; `return {};` is success.
using DbStatus = DbResult<std::monostate>;
