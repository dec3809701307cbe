/*
 * Maps an error kind to a fixed lower-case word, with "other" for any value the switch doesn't
 * name.
 */
#include "services/http/api_error.h"

QString ApiError::kindName(Kind kind) {
  switch (kind) {
    case Kind::Http:
      return QStringLiteral("http");
    case Kind::Timeout:
      return QStringLiteral("timeout");
    case Kind::Connection:
      return QStringLiteral("connection");
    case Kind::Other:
      break;
  }
  return QStringLiteral("other");
}
