#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

// One shift as the backend's shift list gives it, read leniently: a value that is absent
// or does not read takes its fallback, so a row never fails to show or to print.
class ServerShiftRow {
 public:
  using Json = nlohmann::ordered_json;

  explicit ServerShiftRow(Json row);

  // "shift_number", else "id", as text; "-" without either.
  QString number() const;
  bool isClosed() const;
  std::optional<QDateTime> openedAt() const;
  std::optional<QDateTime> closedAt() const;
  // As text; "-" when absent.
  QString openedBy() const;
  QString closedBy() const;
  // The value's text read as a decimal number, in minor units; 0 when absent or unreadable.
  qint64 amount(const char* key) const;
  QString notes() const;

  // A server time in local time. A time written without a zone counts as UTC; nothing for
  // an absent, empty or unreadable value.
  static std::optional<QDateTime> _parseUtc(const Json& value);

 private:
  QString textOrDash(const char* key) const;

  Json row_;
};
