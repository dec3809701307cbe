#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The register's filter choices. Each choice's text is both the value kept and the
// translation key of what the bar shows.
struct RegisterFilters {
  static const QString kAllCustomers;
  static const QString kPrescriptionCustomers;
  static const QString kRepairingCustomers;
  static const QString kAll;
  static const QString kAllAccounts;
  static const QString kCustomDate;

  static QStringList customerTypes();
  static QStringList genders();
  static QStringList fulfillments();
  static QStringList birthdays();
  static QStringList statuses();
  static QStringList balances();
  // The statuses a row may be given.
  static QStringList rowStatuses();

  QString customerType = kAllCustomers;
  // From 00:00:00 of its day, to 23:59:59 of its day.
  std::optional<QDateTime> dateFrom;
  std::optional<QDateTime> dateTo;
  QString gender = kAll;
  QString fulfillment = kAll;
  QString birthday = kAll;
  std::optional<QDate> customBirthday;
  QString status = kAll;
  QString balance = kAllAccounts;
  QString searchText;

  // How many of the nine filters hold a choice.
  int activeCount() const;
};
