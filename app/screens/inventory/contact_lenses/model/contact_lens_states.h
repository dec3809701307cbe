#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// How a contact-lens row reads at a glance: its stock level, its expiry, its money.
class ContactLensStates {
 public:
  enum class Stock { Out, Low, In };
  enum class Expiry { Expired, Soon, Later };

  static constexpr int kSoonDays = 30;
  static constexpr qint64 kLowStock = 5;

  // Out at 0 and below, low from 1 to 5, in stock above.
  static Stock stock(qint64 quantity);
  // By calendar day: before today expired; today up to 30 days ahead soon.
  static Expiry expiry(const QDate& expiryDate, const QDate& today);
  // The symbol, a blank and the amount with two decimals, no grouping.
  static QString money(const QString& symbol, double amount);
};
