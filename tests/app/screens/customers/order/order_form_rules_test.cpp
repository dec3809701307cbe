/*
 * Runs the rules behind the two suggestion fields on small JSON lists and compares the names that
 * come back. Each test has a table of search texts with the names expected, in order, so a
 * missing, extra or misplaced record fails its row.
 */
#include "order_form_rules_test.h"

#include <QtTest>

#include "screens/customers/order/order_form_rules.h"

namespace {

using Json = nlohmann::ordered_json;

// A record without a name becomes "?", so it still counts in the comparison.
QStringList names(const QList<Json>& records) {
  QStringList list;
  for (const Json& record : records) {
    list << QString::fromStdString(record.value("name", std::string("?")));
  }
  return list;
}

}  // namespace

void OrderFormRulesTest::shouldFindRecentCustomersByAShortText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("found");
  QTest::newRow("a name in any case") << "AL" << QStringList{"Ali Khan"};
  QTest::newRow("the WhatsApp digits of a customer without a contact number") << "45" << QStringList{"Sana"};
  QTest::newRow("not the WhatsApp digits beside a contact number") << "99" << QStringList{};
  QTest::newRow("a serial") << "c1" << QStringList{"Ali Khan"};
  QTest::newRow("blanks around") << " 12 " << QStringList{"Ali Khan"};
  QTest::newRow("a record without a name") << "77" << QStringList{"?"};
}

void OrderFormRulesTest::shouldFindRecentCustomersByAShortText() {
  QFETCH(QString, text);
  QFETCH(QStringList, found);
  // "45" is found in Sana's 03451 because she has no contact number, while "99" stands in Ali
  // Khan's 0399 and finds nothing, as he has the contact number 0312. " 12 " finds that 0312 once
  // its blanks are off.
  const QList<Json> recent{
      {{"name", "Ali Khan"}, {"contact_number", "0312"}, {"whatsapp_number", "0399"}, {"serial", "C1"}},
      {{"name", "Sana"}, {"whatsapp_number", "03451"}, {"serial", "B7"}},
      {{"contact_number", "0777"}},
  };
  QCOMPARE(names(OrderFormRules::localCustomers(recent, text)), found);
}

void OrderFormRulesTest::shouldFindVendorsByName_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("found");
  QTest::newRow("all for an empty text") << "" << QStringList{"Clearview Lens Lab", "Harbour Frames", "?"};
  QTest::newRow("part of a name in any case") << "LENS" << QStringList{"Clearview Lens Lab"};
  QTest::newRow("no name holds it") << "optic" << QStringList{};
}

void OrderFormRulesTest::shouldFindVendorsByName() {
  QFETCH(QString, text);
  QFETCH(QStringList, found);
  // The vendor without a name comes back for the empty text but matches neither of the other two.
  const QList<Json> vendors{{{"id", 1}, {"name", "Clearview Lens Lab"}}, {{"id", 2}, {"name", "Harbour Frames"}},
                            {{"id", 3}}};
  QCOMPARE(names(OrderFormRules::vendorOptions(vendors, text)), found);
}
