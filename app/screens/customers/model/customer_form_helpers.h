#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>
#include <nlohmann/json.hpp>

class ApiService;

// What the order form needs around its own state: the look-up of earlier orders, the
// power values of the prescription choices and the start of the due-date pickers. The
// look-up panel and the pickers themselves are CustomerFormWidgets'.
class CustomerFormHelpers {
 public:
  using Json = nlohmann::ordered_json;

  // The ten newest orders of the shop whose name, telephone numbers or serial match the
  // trimmed query; the ten newest of all for an empty query. A query of one or two
  // characters, or a session without a shop, asks nothing and answers nothing. Never
  // fails: a failure is written to the debug log and answers nothing.
  static QCoro::Task<QList<Json>> searchCustomers(ApiService& api, QString query);

  // "-24.00" to "+24.00" in steps of 0.25: 193 texts, zero as "0.00" without a sign.
  static QStringList generateEyeValues();

  // Where the due-date pickers start: the field's "dd/MM/yyyy HH:mm", else its
  // "dd/MM/yyyy" at midnight, else `now`.
  static QDateTime dueDateStart(const QString& fieldText, const QDateTime& now);
};
