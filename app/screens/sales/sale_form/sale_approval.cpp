/*
 * Decides whether a discount exceeds the session's limit, words the request for the approver, and
 * turns the dialog's answer into record fields. The three steps share no state; the percentage
 * from the first is meant as input to the second.
 */
#include "screens/sales/sale_form/sale_approval.h"

#include <QMap>

#include <nlohmann/json.hpp>

#include "l10n/localizer.h"
#include "screens/sales/till/override_result.h"
#include "services/pos/pos_session.h"

std::optional<double> SaleApproval::percentAboveLimit(qint64 discount, qint64 gross,
                                                      const std::optional<PosSession>& session) {
  // Checking the gross here also keeps the division below from dividing by zero.
  if (discount <= 0 || gross <= 0 || !session || session->isOwner()) {
    return std::nullopt;
  }
  // A discount of 1500 on 10000 gives 15; with a limit of 10, 150000 exceeds 100000 and 15 is
  // returned.
  const double percent = static_cast<double>(discount) * 100.0 / static_cast<double>(gross);
  // Compared as products of whole minor units, so a discount of exactly the limit is not
  // taken for one a rounding error above it.
  if (static_cast<double>(discount) * 100.0 <= session->maxDiscountPct() * static_cast<double>(gross)) {
    return std::nullopt;
  }
  return percent;
}

QString SaleApproval::reason(double percent, double limit) {
  const QMap<QString, QString> values{{QStringLiteral("pct"), QString::number(percent, 'f', 1)},
                                      {QStringLiteral("limit"), QString::number(limit)}};
  return l10n::text("pos_override_discount_reason", values);
}

SaleApproval::Json SaleApproval::fields(const OverrideResult& result) {
  if (!result.approved) {
    return Json{{"discount_approval", "pending"}};
  }
  Json fields = Json::object();
  // A missing approver or id is written as an explicit null, so both keys exist in an approved
  // record.
  fields["discount_approved_by"] = result.approvedBy ? Json(result.approvedBy->toStdString()) : Json(nullptr);
  fields["discount_approval_id"] = result.approvalId ? Json(result.approvalId->toStdString()) : Json(nullptr);
  fields["discount_approval"] = "online";
  return fields;
}
