/*
 * Checks the order form's helpers as plain functions from input to result: the list of eye powers,
 * the moment the due-date pickers start from, and the texts a panel row takes from a stored
 * record. The last two are table-driven: the method ending in _data fills the rows, and its
 * namesake runs once for each. The current time is passed in as a fixed value, so no result
 * depends on the clock.
 */
#include "customer_form_helpers_test.h"

#include <optional>

#include <QDateTime>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "screens/customers/model/customer_form_helpers.h"
#include "screens/customers/model/customer_panel_row.h"

namespace {

using Json = nlohmann::ordered_json;

// No field text in the table stands for this moment, so a result equal to it can only be the
// fallback.
const QDateTime kNow(QDate(2025, 6, 1), QTime(9, 41));

}  // namespace

void CustomerFormHelpersTest::shouldOfferEveryQuarterPowerFromMinusToPlus24() {
  const QStringList values = CustomerFormHelpers::generateEyeValues();

  // From -24 to +24 there are 48 whole steps of four quarters, which is 192 intervals and so 193
  // values with both ends.
  QCOMPARE(values.size(), 193);
  QCOMPARE(values.first(), QStringLiteral("-24.00"));
  QCOMPARE(values.last(), QStringLiteral("+24.00"));
  // Zero is the one value without a sign; its neighbours below carry theirs.
  QCOMPARE(values.count(QStringLiteral("0.00")), 1);
  const qsizetype zero = values.indexOf(QStringLiteral("0.00"));
  QCOMPARE(values[zero - 1], QStringLiteral("-0.25"));
  QCOMPARE(values[zero + 1], QStringLiteral("+0.25"));
  QVERIFY(!values.contains(QStringLiteral("+0.00")) && !values.contains(QStringLiteral("-0.00")));
  for (qsizetype i = 1; i < values.size(); ++i) {
    // Quarters have exact binary forms, so each difference comes out as exactly 0.25.
    QCOMPARE(values[i].toDouble() - values[i - 1].toDouble(), 0.25);
    // Counts the digits after the point: "-0.50" passes, while "-0.5" would not.
    QCOMPARE(values[i].section(QLatin1Char('.'), 1).size(), 2);
  }
}

void CustomerFormHelpersTest::shouldStartTheDueDatePickersFromTheFieldsText_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QDateTime>("start");

  QTest::newRow("day and time") << "05/03/2025 14:30" << QDateTime(QDate(2025, 3, 5), QTime(14, 30));
  QTest::newRow("day alone starts at midnight") << "05/03/2025" << QDateTime(QDate(2025, 3, 5), QTime(0, 0));
  QTest::newRow("empty") << "" << kNow;
  QTest::newRow("wire form") << "2025-03-05 14:30:00" << kNow;
  // A day that does not exist falls back to the given time; it is not rolled over to 3 March.
  QTest::newRow("no such day") << "31/02/2025" << kNow;
}

void CustomerFormHelpersTest::shouldStartTheDueDatePickersFromTheFieldsText() {
  QFETCH(QString, field);
  QFETCH(QDateTime, start);

  QCOMPARE(CustomerFormHelpers::dueDateStart(field, kNow), start);
}

void CustomerFormHelpersTest::shouldShowEachEarlierOrderWithStandIns_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("phone");
  QTest::addColumn<QString>("serial");
  QTest::addColumn<QString>("date");

  // "-" for the panel's own words for a missing telephone number.
  QTest::newRow("order date and time") << Json{{"name", "Ayesha Khan"},
                                               {"contact_number", "0300 1234567"},
                                               {"whatsapp_number", "0311"},
                                               {"serial", "ORD-0042"},
                                               {"date", "2024-03-05 10:20:00"}}
                                       << "Ayesha Khan"
                                       << "0300 1234567"
                                       << "ORD-0042"
                                       << "05 Mar, 2024";
  // The day must stay as stored. Converting to local time would turn this into 1 January east of
  // UTC.
  QTest::newRow("ISO date and time with T") << Json{{"date", "2024-12-31T23:59:59.000Z"}} << "Unknown"
                                            << "-"
                                            << "N/A"
                                            << "31 Dec, 2024";
  QTest::newRow("date alone") << Json{{"date", "2024-01-09"}} << "Unknown"
                              << "-"
                              << "N/A"
                              << "09 Jan, 2024";
  QTest::newRow("free text date unchanged") << Json{{"date", "last Tuesday"}} << "Unknown"
                                            << "-"
                                            << "N/A"
                                            << "last Tuesday";
  // An empty contact number counts as missing, and a serial stored as the number 42 is shown as
  // text.
  QTest::newRow("WhatsApp number when no contact number")
      << Json{{"contact_number", ""}, {"whatsapp_number", "0311 7654321"}, {"serial", 42}} << "Unknown"
      << "0311 7654321"
      << "42"
      << "N/A";
  QTest::newRow("nothing known") << Json{{"name", nullptr}, {"date", nullptr}} << "Unknown"
                                 << "-"
                                 << "N/A"
                                 << "N/A";
}

void CustomerFormHelpersTest::shouldShowEachEarlierOrderWithStandIns() {
  QFETCH(Json, record);
  QFETCH(QString, title);
  QFETCH(QString, phone);
  QFETCH(QString, serial);
  QFETCH(QString, date);

  const CustomerPanelRow row = CustomerPanelRow::fromRecord(record);

  QCOMPARE(row.title, title);
  // The phone is an empty optional when neither number is known. With both present the contact
  // number wins, as in the first row, where "0311" is passed over.
  QCOMPARE(row.phone.value_or(QStringLiteral("-")), phone);
  QCOMPARE(row.serial, serial);
  QCOMPARE(row.date, date);
}
