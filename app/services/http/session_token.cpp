/*
 * Shares one process-wide string, empty until set; current() hands out a copy.
 */
#include "services/http/session_token.h"

QString SessionToken::current() { return stored(); }

void SessionToken::set(const QString& token) { stored() = token; }

void SessionToken::clear() { stored().clear(); }

QString& SessionToken::stored() {
  static QString token;
  return token;
}
