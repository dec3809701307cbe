/*
 * Collects the pending records due on one day and words the pickup notice for a single record.
 * fetch walks the pages of query's answer one after another and keeps the rows that isDueOn
 * accepts.
 */
#include "screens/customers/register/due_today/due_today.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QDateTime>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "screens/customers/register/customer_service.h"
#include "screens/inventory/models/iso_date_time.h"

CustomerQuery DueToday::query(const QString& userId, const QDate& day) {
  CustomerQuery query;
  query.pageSize = kPageSize;
  query.status = QStringLiteral("pending");
  query.kind = QStringLiteral("all");
  query.userId = userId;
  query.dueOn = day;
  return query;
}

// The user id and day are taken by value because the coroutine outlives the caller's arguments;
// the ApiService is only referenced and must last until it ends. An error on a later page drops
// the rows gathered so far.
QCoro::Task<RecordRead<std::vector<CustomerItem>>> DueToday::fetch(QString userId, QDate day, ApiService& api) {
  CustomerQuery query = DueToday::query(userId, day);
  std::vector<CustomerItem> due;
  qint64 read = 0;
  for (query.page = 1;; ++query.page) {
    QCoro::Task<RecordRead<CustomerPage>> loading = CustomerService::fetchCustomers(query, api);
    const RecordRead<CustomerPage> page = co_await loading;
    if (!page.ok()) {
      co_return RecordError{page.error()};
    }
    const std::vector<CustomerItem>& items = page.value().items;
    // A row without its raw record has no due date to check and is left out.
    std::copy_if(items.begin(), items.end(), std::back_inserter(due), [&day](const CustomerItem& row) {
      return row.raw && isDueOn(json_values::member(*row.raw, "due_date"), day);
    });
    // Counts the rows received, not those kept, since that is what the total is compared with. A
    // total of 320 takes three pages: 150, 300, 320. An empty page ends the loop even if the total
    // promises more.
    read += static_cast<qint64>(items.size());
    if (items.empty() || read >= page.value().total) {
      co_return due;
    }
  }
}

bool DueToday::isDueOn(const nlohmann::ordered_json& dueDate, const QDate& day) {
  if (dueDate.is_null()) {
    return false;
  }
  const std::optional<QDateTime> moment = IsoDateTime::parse(json_values::textForm(dueDate).trimmed());
  if (!moment) {
    return false;
  }
  // For example, 2025-03-05T23:00:00-05:00 is 04:00 on 6 March in UTC, so it is due on the 6th.
  const bool instant = moment->timeSpec() != Qt::LocalTime;
  return (instant ? moment->toUTC().date() : moment->date()) == day;
}

// NaN and infinity give "0", as they cannot be cast to an integer; -20.9 gives "-20".
QString DueToday::wholeAmount(double balance) {
  return std::isfinite(balance) ? QString::number(static_cast<qint64>(std::trunc(balance))) : QStringLiteral("0");
}

QString DueToday::noticeText(const CustomerItem& row, const QString& shopName, const QString& currency) {
  return l10n::text("dear_customer") + QStringLiteral(" *") + row.name + QStringLiteral("*,\n\n") +
         l10n::text("order_ready_pickup_notice", {shopName}) + QStringLiteral("\n\n*") +
         l10n::text("serial_no_label") + QStringLiteral(":* ") + row.serial + QStringLiteral("\n*") +
         l10n::text("remaining_balance_label") + QStringLiteral(":* ") + wholeAmount(row.balance) +
         QLatin1Char(' ') + currency + QStringLiteral("\n\n") + l10n::text("please_visit_collect_notice");
}
