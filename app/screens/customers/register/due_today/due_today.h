#pragma once

#include <vector>

#include <QDate>
#include <QString>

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

  // The pending records of both kinds due on `day`, newest first; the backend decides
  // which are due (see its "dueOn").
  static CustomerQuery query(const QString& userId, const QDate& day);
  // Every record `query` finds, page after page.
  static QCoro::Task<RecordRead<std::vector<CustomerItem>>> fetchAll(CustomerQuery query, ApiService& api);
  // The balance in whole units, cut toward zero: 150.75 is "150".
  static QString wholeAmount(double balance);
  // The ready-for-collection text, in the user's language, with WhatsApp's bold marks.
  static QString noticeText(const CustomerItem& row, const QString& shopName, const QString& currency);
};
