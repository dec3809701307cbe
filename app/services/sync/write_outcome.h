#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

// What became of a screen's write sent through SyncService::queueRequest.
struct WriteOutcome {
  enum class Kind {
    Sent,     // the backend accepted it now
    Kept,     // it waits in the outbox for the next replay
    Refused,  // it was not done and not kept: the backend refused it for good, or it
              // could not be sent and may never be kept offline
  };

  Kind kind = Kind::Kept;
  // The body of the backend's answer when there was one.
  nlohmann::ordered_json data;
  std::optional<int> statusCode;
  // Why it was refused, in the server's words when it gave any.
  QString message;

  static WriteOutcome sent(nlohmann::ordered_json data = nullptr) {
    return {Kind::Sent, std::move(data), std::nullopt, QString()};
  }
  static WriteOutcome refused(QString message) {
    return {Kind::Refused, nullptr, std::nullopt, std::move(message)};
  }
};
