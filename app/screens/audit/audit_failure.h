#pragma once

#include <optional>

#include <QString>

// An audit read that the backend did not answer, with no earlier answer at hand.
struct AuditOffline {};

// Why an audit call brought no answer.
struct AuditFailure {
  enum class Kind {
    NoSession,    // nobody signed in: nothing was sent
    Offline,      // AuditOffline
    Http,         // the backend answered an error status
    NotAnObject,  // the answer is not a JSON object
    NoId,         // an empty id: nothing was sent
    Unsent,       // the write got no answer and was not kept for later
  };

  Kind kind = Kind::NoSession;
  std::optional<int> status = std::nullopt;
  // The server's "message" for an error status when it gave one, else the client's account
  // of the failure; fit for the log, never for the user's eyes as it stands.
  QString message = {};

  AuditFailure() = default;
  AuditFailure(Kind failureKind, std::optional<int> httpStatus = std::nullopt, QString text = {})
      : kind(failureKind), status(httpStatus), message(std::move(text)) {}
  // NOLINTNEXTLINE(google-explicit-constructor): an offline read is one of the failures.
  AuditFailure(AuditOffline) : kind(Kind::Offline) {}

  bool isOffline() const { return kind == Kind::Offline; }
};
