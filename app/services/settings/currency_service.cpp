/*
 * Fetches and saves the currency in an account's user record over ApiService. Both calls turn down
 * an empty user id before a request is made, fetching with nothing and saving with an error; past
 * that, saving returns the client's result unchanged.
 */
#include "services/settings/currency_service.h"

#include "services/http/api_service.h"
#include "services/http/api_url.h"
#include "services/session/user_record.h"

namespace {

QString userPath(const QString& userId) { return ApiUrl::item(QStringLiteral("/api/users"), userId); }

}  // namespace

CurrencyService::CurrencyService(ApiService& api) : api_(api) {}

QCoro::Task<std::optional<QString>> CurrencyService::fetchCurrency(QString userId) {
  if (userId.isEmpty()) {
    co_return std::nullopt;
  }
  QCoro::Task<ApiResult> reading = api_.get(userPath(userId));
  const ApiResult result = co_await reading;
  if (!result.ok()) {
    co_return std::nullopt;
  }
  // UserRecord takes a body that is not an object as an empty record, so such an answer simply
  // gives no currency.
  co_return UserRecord(result.value().body).currency();
}

QCoro::Task<ApiResult> CurrencyService::saveCurrency(QString countryCode, QString currency, QString userId) {
  if (userId.isEmpty()) {
    co_return ApiError{ApiError::Kind::Other, std::nullopt, nullptr,
                       QStringLiteral("No account to save the currency for")};
  }
  const ApiService::Json body{{"currency", currency.toStdString()}, {"countryCode", countryCode.toStdString()}};
  QCoro::Task<ApiResult> sending = api_.put(userPath(userId), body);
  co_return co_await sending;
}
