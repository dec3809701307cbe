#pragma once

#include <utility>
#include <variant>

#include <QString>

// Why a backend row could not be read as a record.
struct RecordError {
  QString message;
};

// A record read from a backend row, or the reason it could not be. A value rather than
// an exception, because the readers run inside coroutines.
template <class T>
class [[nodiscard]] RecordRead {
 public:
  RecordRead(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
  RecordRead(RecordError error) : outcome_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return outcome_.index() == 0; }

  // Only for a reading that is ok.
  const T& value() const { return std::get<0>(outcome_); }
  // Empty for a reading that is ok.
  QString error() const { return ok() ? QString() : std::get<1>(outcome_).message; }

 private:
  std::variant<T, RecordError> outcome_;
};
