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

  static QString kindName(Kind kind);
};
