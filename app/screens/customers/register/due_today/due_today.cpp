#include "screens/customers/register/due_today/due_today.h"

#include <cmath>

#include <QDateTime>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "screens/inventory/models/iso_date_time.h"

CustomerQuery DueToday::query(const QString& userId) {
  CustomerQuery query;
  query.pageSize = kPageSize;
  query.status = QStringLiteral("pending");
  query.kind = QStringLiteral("all");
  query.userId = userId;
  return query;
}

bool DueToday::isDueOn(const nlohmann::ordered_json& dueDate, const QDate& day) {
  if (dueDate.is_null()) {
    return false;
  }
  const std::optional<QDateTime> moment = IsoDateTime::parse(json_values::textForm(dueDate).trimmed());
  if (!moment) {
    return false;
  }
  const bool instant = moment->timeSpec() != Qt::LocalTime;
  return (instant ? moment->toUTC().date() : moment->date()) == day;
}

std::vector<CustomerItem> DueToday::dueOn(const std::vector<CustomerItem>& rows, const QDate& day) {
  std::vector<CustomerItem> due;
  for (const CustomerItem& row : rows) {
    if (row.raw && isDueOn(json_values::member(*row.raw, "due_date"), day)) {
      due.push_back(row);
    }
  }
  return due;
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
