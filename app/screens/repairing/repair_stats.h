#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "services/http/api_result.h"

class ApiService;

// Today's repair figures as the statistics panel shows them: the number of jobs taken,
// their amount and the latest jobs, in the order the backend sends them. A failed or
// unexpected answer reads as nothing taken today rather than as an error.
struct RepairStats {
  using Json = nlohmann::ordered_json;

  qint64 todayCount = 0;
  double todayAmount = 0;
  Json recent = Json::array();

  // One line of the latest jobs, in three rows of text.
  struct Entry {
    QString name;
    QString serial;   // "Inv: 1001"
    QString details;  // the job's day, its delivery day and its amount
  };

  // The figures of a 200 or 201 answer; zeros for any other answer and for a failure
  // (logged). Counts and amounts may come as numbers or as their text.
  static RepairStats read(const ApiResult& answer);
  // The backend's figures for the shop, read as above.
  static QCoro::Task<RepairStats> fetch(ApiService& api);

  // The amount in whole units grouped by commas, halves away from zero, then a blank
  // and the currency symbol: "1,000 Rs".
  static QString amountText(double amount, const QString& symbol);
  // A stored job as the list of latest jobs shows it. Its days are written "dd/MM/yy";
  // a day that does not read is `today`.
  static Entry entry(const Json& record, const QString& symbol, const QDate& today);
};
