/*
 * Answers questions about the running shift from its JSON row afresh on each call, with false or
 * none as the answer when no shift runs.
 */
#include "services/pos/shift_state.h"

#include "core/json_values.h"

bool ShiftState::forceClosedRemotely() const {
  return shift && json_values::textOrEmpty(json_values::member(*shift, "remote_state")) == QLatin1String("force_closed");
}

std::optional<QDateTime> ShiftState::openedAt() const {
  if (!shift) {
    return std::nullopt;
  }
  const QDateTime at =
      QDateTime::fromString(json_values::textOrEmpty(json_values::member(*shift, "opened_at")), Qt::ISODateWithMs);
  return at.isValid() ? std::optional(at) : std::nullopt;
}
