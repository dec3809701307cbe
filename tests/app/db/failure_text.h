#pragma once

#include <QString>

// Why a database call failed, for a test's message; empty when it did not.
template <class Outcome>
QString failureText(const Outcome& outcome) {
  return outcome.ok() ? QString() : outcome.error().message;
}
