/*
 * Recognises a reply that a write is still running, first by its code, then by its message.
 */
#include "services/http/in_progress_answer.h"

#include <QString>

#include "core/json_values.h"

bool isInProgressAnswer(const nlohmann::ordered_json& body) {
  if (!body.is_object()) {
    return false;
  }
  const nlohmann::ordered_json& code = json_values::member(body, "code");
  if (code.is_string() && code.get<std::string>() == "IDEMPOTENCY_IN_PROGRESS") {
    return true;
  }
  // Without a text to search, the empty fallback makes the answer false.
  return json_values::scalarText(json_values::member(body, "message"))
      .value_or(QString())
      .contains(QStringLiteral("still being processed"));
}
