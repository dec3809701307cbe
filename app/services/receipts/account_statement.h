#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include "plugins/result.h"

// What an account statement says about a list of sale and expense records: one line per
// record, in their order, and the money that came in, went out and stayed. Amounts are
// minor units; a record's dates are shown in local time, as the register shows them.
class AccountStatement {
 public:
  struct Line {
    QString date;
    QString serial;
    QString description;
    QString voucherType;
    // As the record holds it; an expense's is money out.
    qint64 amount = 0;
    bool expense = false;
  };

  // Fails, naming the record, for a record that is not a map and for a "date" (when it
  // is used), "serial", "name" or "remarks" that is present but not text.
  static Result<AccountStatement, QString> read(const nlohmann::ordered_json& records);

  const QList<Line>& lines() const { return lines_; }
  qint64 inflow() const { return inflow_; }
  qint64 outflow() const { return outflow_; }
  qint64 net() const { return inflow_ - outflow_; }

 private:
  // A record's amount: its text, trimmed, as a whole number, else as a decimal number,
  // else 0; halves of a minor unit away from zero.
  static qint64 minorUnits(const nlohmann::ordered_json& amount);
  // "created_at" as its local day "dd/MM/yyyy"; nothing when it is absent or no date (the
  // record's "date" then stands as it is, "-" without one).
  static std::optional<QString> dateOf(const nlohmann::ordered_json& record);

  QList<Line> lines_;
  qint64 inflow_ = 0;
  qint64 outflow_ = 0;
};
