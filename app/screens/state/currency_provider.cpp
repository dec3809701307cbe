/*
 * Keeps the symbol in memory and in the settings store in step with the user record behind the
 * service. loadCurrency shows the stored symbol before it asks the service. setCurrency changes
 * memory and store before its request, but emits currencyChanged only once the answer is in, and a
 * failure puts both back.
 */
#include "screens/state/currency_provider.h"

#include <optional>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace {

// Puts the settings store back as it was: the key removed when it had none.
void restoreStored(const std::optional<QString>& previous) {
  SettingsStore& store = SettingsStore::instance();
  // Removing the key, rather than writing a default, lets the next loadCurrency fall back to
  // kDefaultSymbol again.
  const bool restored = previous ? store.set(keys::currency, *previous) : store.remove(keys::currency);
  if (!restored) {
    qWarning("The previous currency could not be written back to the settings file");
  }
}

}  // namespace

const QString CurrencyProvider::kDefaultSymbol = CurrencyService::defaultSymbol();

CurrencyProvider::CurrencyProvider(CurrencyService service, QObject* parent)
    : QObject(parent), service_(std::move(service)) {}

QCoro::Task<void> CurrencyProvider::loadCurrency(QString userId) {
  show(SettingsStore::instance().get(keys::currency).value_or(kDefaultSymbol));
  QCoro::Task<std::optional<QString>> fetching = service_.fetchCurrency(userId);
  const std::optional<QString> fetched = co_await fetching;
  // A missing or empty answer leaves the stored symbol on show.
  if (fetched && !fetched->isEmpty()) {
    SettingsStore::instance().set(keys::currency, *fetched);
    show(*fetched);
  }
}

QCoro::Task<CurrencyProvider::Change> CurrencyProvider::setCurrency(QString countryCode, QString currency,
                                                                    QString userId) {
  if (currency.size() > kMaxSymbolLength) {
    co_return Change{Change::Kind::TooLong, QStringLiteral("Currency max 5 characters")};
  }
  const QString previous = currency_;
  // Kept apart from the shown symbol, since the two can differ: with nothing stored, the default
  // is shown, and a failure must bring back both states.
  const std::optional<QString> previousStored = SettingsStore::instance().get(keys::currency);
  currency_ = currency;
  SettingsStore::instance().set(keys::currency, currency);

  QCoro::Task<ApiResult> saving = service_.saveCurrency(countryCode, currency, userId);
  const ApiResult result = co_await saving;
  if (result.ok()) {
    show(currency);
    co_return Change{Change::Kind::Saved, QString()};
  }
  // Only while nothing newer was shown in the meantime.
  if (currency_ == currency) {
    restoreStored(previousStored);
    show(previous);
  }
  co_return Change{Change::Kind::Failed, result.error().message};
}

// Emits even when the symbol is unchanged, and leaves the settings store to the callers.
void CurrencyProvider::show(const QString& currency) {
  currency_ = currency;
  emit currencyChanged(currency_);
}
