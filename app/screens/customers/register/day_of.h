#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>

// The calendar day of a moment, when there is one.
inline std::optional<QDate> dayOf(const std::optional<QDateTime>& moment) {
  return moment ? std::optional(moment->date()) : std::nullopt;
}
