#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

#include "services/pos/pos_session.h"

// A till session of `accountType` at till-1 of shop-1 whose policy is the defaults with
// `policy` written over them, under the shop's till `settings`.
inline PosSession tillSession(const QString& accountType, const nlohmann::ordered_json& policy = {},
                              const nlohmann::ordered_json& settings = nlohmann::ordered_json::object(),
                              std::optional<QString> counterName = std::nullopt) {
  nlohmann::ordered_json merged = PosSession::defaultPolicy();
  for (const auto& [key, value] : policy.items()) {
    merged[key] = value;
  }
  return PosSession{.userId = QStringLiteral("shop-1"),
                    .actorId = QStringLiteral("sam"),
                    .actorName = QStringLiteral("Sam"),
                    .accountType = accountType,
                    .terminalId = QStringLiteral("till-1"),
                    .counterName = std::move(counterName),
                    .counterNumber = std::nullopt,
                    .policy = merged,
                    .settings = settings};
}
