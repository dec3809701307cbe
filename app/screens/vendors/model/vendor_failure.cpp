/*
 * Picks the user's message for a failed request: the server's own for an HTTP error, otherwise one
 * of two translated texts chosen by brokenOffByBackend.
 */
#include "screens/vendors/model/vendor_failure.h"

#include "l10n/localizer.h"
#include "services/http/api_error.h"
#include "services/http/server_message.h"

QString vendorFailureText(const ApiError& error) {
  if (error.kind == ApiError::Kind::Http) {
    return serverMessage(error);
  }
  return l10n::text(error.brokenOffByBackend ? "server_failed" : "no_internet_connection");
}
