/*
 * Sorts a successful result that isOfflineAck() recognises by its serverFailed flag, and gives
 * each kind of failure its translation key.
 */
#include "services/http/read_failure.h"

#include "services/http/api_service.h"

std::optional<ReadFailure> readFailureOf(const ApiResult& result) {
  if (!result.ok() || !ApiService::isOfflineAck(result.value())) {
    return std::nullopt;
  }
  return result.value().serverFailed ? ReadFailure::ServerFailed : ReadFailure::NoNetwork;
}

const char* readFailureKey(ReadFailure failure) {
  return failure == ReadFailure::ServerFailed ? "server_failed" : "no_internet_connection";
}
