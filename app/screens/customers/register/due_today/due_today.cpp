#include "screens/customers/register/due_today/due_today.h"

#include <cmath>

#include "l10n/localizer.h"
#include "screens/customers/register/customer_service.h"

CustomerQuery DueToday::query(const QString& userId, const QDate& day) {
  CustomerQuery query;
  query.pageSize = kPageSize;
  query.status = QStringLiteral("pending");
  query.kind = QStringLiteral("all");
  query.userId = userId;
  query.dueOn = day;
  return query;
}

QCoro::Task<RecordRead<std::vector<CustomerItem>>> DueToday::fetchAll(CustomerQuery query, ApiService& api) {
  std::vector<CustomerItem> rows;
  for (query.page = 1;; ++query.page) {
    QCoro::Task<RecordRead<CustomerPage>> loading = CustomerService::fetchCustomers(query, api);
    const RecordRead<CustomerPage> page = co_await loading;
    if (!page.ok()) {
      co_return RecordError{page.error()};
    }
    const std::vector<CustomerItem>& items = page.value().items;
    rows.insert(rows.end(), items.begin(), items.end());
    if (items.empty() || static_cast<qint64>(rows.size()) >= page.value().total) {
      co_return rows;
    }
  }
}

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
