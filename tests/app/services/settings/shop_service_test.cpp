/*
 * Writes a few texts into an empty settings store and checks the name, address and contact that
 * ShopService::fetchShopDetails makes of them. A row is a map from stored key to text, followed by
 * the three expected results. The rows fix the order in which the keys are tried, which
 * placeholder texts count as empty, and how the rest is tidied. Each row has its own folder and
 * store, so nothing carries over to the next.
 */
#include "shop_service_test.h"

#include <QTemporaryDir>
#include <QtTest>

#include "platform/settings_store.h"
#include "services/settings/shop_service.h"

namespace {

using Stored = QMap<QString, QString>;

}  // namespace

void ShopServiceTest::shouldCleanTheStoredIdentity_data() {
  QTest::addColumn<Stored>("stored");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("contact");
  QTest::newRow("empty store") << Stored{} << "Zoduza Shop"
                               << ""
                               << "";
  // Each word gets a capital and the rest becomes lower case, so "ZODUZA" turns into "Zoduza".
  QTest::newRow("words capitalised") << Stored{{"shop_name", "al noor ZODUZA"}} << "Al Noor Zoduza"
                                     << ""
                                     << "";
  // The blank at the end goes, while the two between the words stay.
  QTest::newRow("double blank kept") << Stored{{"shopName", "OPTICAL  house "}} << "Optical  House"
                                     << ""
                                     << "";
  // Trimming leaves nothing, so the default name takes over.
  QTest::newRow("name of blanks") << Stored{{"shopName", "   "}} << "Zoduza Shop"
                                  << ""
                                  << "";
  // An empty shopName ends the search, and the default is used although shop_name holds a usable
  // name.
  QTest::newRow("empty name hides the next") << Stored{{"shopName", ""}, {"shop_name", "Vision"}} << "Zoduza Shop"
                                             << ""
                                             << "";
  QTest::newRow("username last") << Stored{{"username", "eye care"}} << "Eye Care"
                                 << ""
                                 << "";
  QTest::newRow("address placeholder") << Stored{{"shopAddress", "Address not found"}} << "Zoduza Shop"
                                       << ""
                                       << "";
  QTest::newRow("other address placeholder") << Stored{{"address", "Shop Address Not Available"}} << "Zoduza Shop"
                                             << ""
                                             << "";
  // The placeholder is matched before trimming: the leading blank prevents the match, and the
  // trimmed text is then kept as an address.
  QTest::newRow("placeholder after a blank") << Stored{{"shop_address", " Address not found"}} << "Zoduza Shop"
                                             << "Address not found"
                                             << "";
  // shopAddress goes before shop_address, so "x" is not used.
  QTest::newRow("address trimmed") << Stored{{"shopAddress", " 12 Mall Road "}, {"shop_address", "x"}} << "Zoduza Shop"
                                   << "12 Mall Road"
                                   << "";
  QTest::newRow("contact N/A") << Stored{{"shopContactNumber", "N/A"}} << "Zoduza Shop"
                               << ""
                               << "";
  // The match minds upper and lower case: "N/A" is dropped, "n/a" is kept.
  QTest::newRow("contact n/a stays") << Stored{{"shop_contact", "n/a"}} << "Zoduza Shop"
                                     << ""
                                     << "n/a";
  QTest::newRow("contact placeholder") << Stored{{"contact", "Contact Number Not Available"}} << "Zoduza Shop"
                                       << ""
                                       << "";
  QTest::newRow("only phone") << Stored{{"phone", " 0300 1234567"}} << "Zoduza Shop"
                              << ""
                              << "0300 1234567";
  // Four keys compete with different digits, and shop_contact_number wins.
  QTest::newRow("contact order")
      << Stored{{"phone", "5"}, {"contact", "4"}, {"shop_contact", "3"}, {"shop_contact_number", "2"}} << "Zoduza Shop"
      << ""
      << "2";
}

void ShopServiceTest::shouldCleanTheStoredIdentity() {
  // QFETCH is a macro, and the alias keeps the comma of the map type out of its arguments.
  QFETCH(Stored, stored);
  // Declared before the store, so the folder is removed only after the store is gone.
  const QTemporaryDir folder;
  SettingsStore store(folder.filePath(QStringLiteral("settings.json")));
  // QMap runs in key order, whatever the order in the row, so the order of writing cannot explain
  // which key wins.
  for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
    store.set(SettingsKey<QString>(it.key()), it.value());
  }

  const ShopService::Details details = ShopService::fetchShopDetails(store);

  // QTEST fetches the expected value from the column with this name.
  QTEST(details.shopName, "name");
  QTEST(details.shopAddress, "address");
  QTEST(details.shopContactNumber, "contact");
}
