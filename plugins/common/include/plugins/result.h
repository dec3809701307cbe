#pragma once

#include <concepts>
#include <utility>
#include <variant>

// The outcome of a call that can fail: its value, or the error that kept it from one.
// Failures are values because the callers are coroutines, where an exception must
// never escape. The REST client, the local database and the platform's plugins all
// answer with it; a value converts into a result, and so does an error.
//
// QCoro's task moves from whatever a coroutine co_returns when it has to be converted
// first, so a member is co_returned as a copy (`co_return QString(member_);`).
template <class T, class E>
class [[nodiscard]] Result {
 public:
  // A call that answers nothing but success starts out successful; any other starts
  // out as an error of no known kind (waiting for a task's result needs a value).
  Result()
    requires std::same_as<T, std::monostate>
      : outcome_(std::in_place_index<0>) {}
  Result()
    requires(!std::same_as<T, std::monostate> && std::default_initializable<E>)
      : outcome_(std::in_place_index<1>) {}
  Result(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) : outcome_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return outcome_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only for a result that is ok.
  T& value() { return std::get<0>(outcome_); }
  const T& value() const { return std::get<0>(outcome_); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // Only for a result that failed.
  const E& error() const { return std::get<1>(outcome_); }

 private:
  std::variant<T, E> outcome_;
};

// The outcome of a call that answers nothing but success; `return {};` is success.
template <class E>
using Status = Result<std::monostate, E>;
