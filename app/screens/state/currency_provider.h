#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "services/settings/currency_service.h"

// The shop's currency symbol for every screen, one for the whole application. Screens
// that follow changes listen to currencyChanged; the others read currency() when they
// build.
class CurrencyProvider : public QObject {
  Q_OBJECT

 public:
  // What setCurrency made of a new symbol.
  struct Change {
    enum class Kind {
      Saved,    // shown, stored, and accepted by the backend or kept for the next sync
      TooLong,  // refused before anything changed
      Failed,   // the backend refused it: the previous symbol is back
    };
    Kind kind = Kind::Saved;
    QString message;
  };

  // The symbol shown until the shop's own is loaded.
  static const QString kDefaultSymbol;
  static constexpr int kMaxSymbolLength = 5;

  explicit CurrencyProvider(CurrencyService service, QObject* parent = nullptr);

  const QString& currency() const { return currency_; }

  // The stored symbol at once, then the one in the shop's user record when it has one.
  QCoro::Task<void> loadCurrency(QString userId);
  // Shows and stores the symbol and saves it with the country code in the user record.
  // The symbol may be empty, but not longer than kMaxSymbolLength UTF-16 units.
  QCoro::Task<Change> setCurrency(QString countryCode, QString currency, QString userId);

 signals:
  void currencyChanged(const QString& currency);

 private:
  void show(const QString& currency);

  CurrencyService service_;
  QString currency_ = kDefaultSymbol;
};
