#pragma once

#include <QByteArray>
#include <QUrl>

#include <nlohmann/json.hpp>

// An answer with a 2xx status, or one built locally in place of the backend's.
struct ApiResponse {
  int status = 200;
  // The decoded JSON; the text itself when the answer was not JSON (textBody); null
  // when the answer had no body.
  nlohmann::ordered_json body;
  // The URL that was requested.
  QUrl url;
  bool textBody = false;
  // A local answer given because the backend refused the session's sign-in (401), not
  // because it could not be reached.
  bool sessionRefused = false;
  // A local answer given because the backend failed (a 5xx, an answer that is not JSON,
  // a connection it broke off), not because it could not be reached.
  bool serverFailed = false;
  // The answer's bytes as they came, when they are the JSON of `body` and the call asked
  // to keep them (a read that is cached, so that it is stored without being written out
  // again); empty otherwise.
  QByteArray jsonBytes{};
  // A read answered with the copy the cache kept of an earlier answer: it may be out of
  // date, so what must be current (a shift's state, its expected cash) ignores it.
  bool fromCache = false;
};
