#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

// Why a request produced no usable answer. Failures are values because the callers are
// coroutines, where an exception must never escape.
struct ApiError {
  enum class Kind {
    Http,        // the backend answered with a status outside 200 to 299
    Timeout,     // no answer within the time limit
    Connection,  // no connection, or it broke before the answer
    Other,       // anything else
  };

  Kind kind = Kind::Other;
  std::optional<int> status;
  // The answer's body when there was one: decoded JSON, or its text when it is not JSON.
  nlohmann::ordered_json body;
  // Fit for log lines: it never holds the body or a header.
  QString message;
  // The backend took the connection and broke it off before answering: the backend
  // failed, the network did not.
  bool brokenOffByBackend = false;
  // The body a refused write sent, as the write hooks stamped it: what a caller that
  // keeps the write for later must keep. None for a read or a deletion.
  std::optional<nlohmann::ordered_json> sentBody = std::nullopt;

  // Whether the backend was reached (it answered a status, or broke the connection off),
  // as against not reachable at all (refused, timed out, no such host).
  bool reachedBackend() const { return kind == Kind::Http || brokenOffByBackend; }

  static QString kindName(Kind kind);
};
