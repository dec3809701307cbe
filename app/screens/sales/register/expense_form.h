#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

// A shop expense as the sales register records it: its rules and the record posted to
// "/api/sales", which the till mirrors as cash paid out.
class ExpenseForm {
 public:
  // The message for a description left empty (blanks pass and are sent trimmed); none
  // when it may be saved.
  static std::optional<QString> descriptionError(const QString& description);
  // The amount typed, in minor units, when it is above zero.
  static std::optional<qint64> amountOf(const QString& text);
  static std::optional<QString> amountError(const QString& text);

  // The record to post: the shop (null when unknown), the trimmed description, the
  // amount in currency units, and a serial and a local date from `now`.
  static nlohmann::ordered_json record(const std::optional<QString>& userId, const QString& description,
                                       qint64 minorUnits, const QDateTime& now);
};
