#pragma once

#include <QLocale>
#include <QString>

#include <nlohmann/json.hpp>

// One dead letter of the outbox as the shop's staff read it: what the record was (its
// kind in words where the app names it, else its address), the request it was sent as,
// when the server refused it and why.
struct RefusedRecord {
  using Json = nlohmann::ordered_json;

  QString what;
  QString request;  // method and path, "POST /api/sales"
  QString when;
  QString reason;  // with the server's status first when it answered one

  static RefusedRecord fromLetter(const Json& letter, const QLocale& locale);
};
