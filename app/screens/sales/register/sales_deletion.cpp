/*
 * Sends one delete request per id, waiting for each answer before the next, and tallies the
 * failures; failureText() then turns that tally into at most one message.
 */
#include "screens/sales/register/sales_deletion.h"

#include <QMap>
#include <QtDebug>

#include "l10n/localizer.h"
#include "services/http/api_service.h"
#include "services/http/api_url.h"

QCoro::Task<SalesDeletion::Outcome> SalesDeletion::remove(ApiService& api, QStringList ids, DeleteReason reason) {
  Outcome outcome;
  for (const QString& id : ids) {
    QCoro::Task<ApiResult> removing =
        api.remove(ApiUrl::item(QStringLiteral("/api/sales"), id), reason.code, reason.note);
    const ApiResult result = co_await std::move(removing);
    if (result) {
      continue;
    }
    ++outcome.failures;
    // Once set it stays set, whatever later ids return.
    outcome.refused = outcome.refused || result.error().status == 403;
    qDebug().noquote() << QStringLiteral("Error deleting sale: ") + result.error().message;
  }
  co_return outcome;
}

std::optional<QString> SalesDeletion::failureText(const Outcome& outcome) {
  if (outcome.failures == 0) {
    return std::nullopt;
  }
  // A refusal outranks the count: three failures with one 403 among them give the owner-only
  // message, with no number.
  if (outcome.refused) {
    return l10n::text("pos_err_delete_owner_only");
  }
  return l10n::text("pos_err_delete_failed",
                    QMap<QString, QString>{{QStringLiteral("n"), QString::number(outcome.failures)}});
}
