#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include <nlohmann/json.hpp>

#include "screens/customers/register/customer_item.h"
#include "screens/customers/register/customer_query.h"

// Which pending orders and repair jobs are to be handed over today, and the notice that
// tells a customer the order is ready.
class DueToday {
 public:
  static constexpr int kPageSize = 150;

  // The newest pending records of both kinds.
  static CustomerQuery query(const QString& userId);
  // A due date written without a zone is a day of the shop's calendar as written; one
  // with "Z" or an offset is an instant, whose day is taken in UTC. Anything that is no
  // date is never due.
  static bool isDueOn(const nlohmann::ordered_json& dueDate, const QDate& day);
  // The rows due on `day`, in their order.
  static std::vector<CustomerItem> dueOn(const std::vector<CustomerItem>& rows, const QDate& day);
  // The balance in whole units, cut toward zero: 150.75 is "150".
  static QString wholeAmount(double balance);
  // The ready-for-collection text, in the user's language, with WhatsApp's bold marks.
  static QString noticeText(const CustomerItem& row, const QString& shopName, const QString& currency);
};
