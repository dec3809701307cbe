#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "screens/customers/register/customer_item.h"
#include "screens/customers/register/customer_query.h"
#include "screens/inventory/models/record_read.h"

class ApiService;

// Which pending orders and repair jobs are to be handed over today, and the notice that
// tells a customer the order is ready.
class DueToday {
 public:
  static constexpr int kPageSize = 150;

  // The pending records of both kinds due on `day`, newest first.
  static CustomerQuery query(const QString& userId, const QDate& day);
  // Every pending record due on `day`, page after page of query()'s answers, each checked
  // here too: a server that does not narrow by the day answers every pending record.
  static QCoro::Task<RecordRead<std::vector<CustomerItem>>> fetch(QString userId, QDate day, ApiService& api);
  // A due date written without a zone is a day of the shop's calendar as written; one
  // with "Z" or an offset is an instant, whose day is taken in UTC. Anything that is no
  // date is never due.
  static bool isDueOn(const nlohmann::ordered_json& dueDate, const QDate& day);
  // The balance in whole units, cut toward zero: 150.75 is "150".
  static QString wholeAmount(double balance);
  // The ready-for-collection text, in the user's language, with WhatsApp's bold marks.
  static QString noticeText(const CustomerItem& row, const QString& shopName, const QString& currency);
};
