/*
 * Uses the body's "message" only when it is a non-empty text in an object, and error.message
 * otherwise.
 */
#include "services/http/server_message.h"

#include "services/http/api_error.h"

QString serverMessage(const ApiError& error) {
  if (error.body.is_object()) {
    const auto message = error.body.find("message");
    if (message != error.body.end() && message->is_string() && !message->get<std::string>().empty()) {
      return QString::fromStdString(message->get<std::string>());
    }
  }
  return error.message;
}
