/*
 * Gives UserRecord small JSON records and compares what its readers answer. Each test is a pair:
 * the _data function fills a table, and the body runs once per row and fetches the columns by
 * name. The rows fix which spelling of a member wins, which values make a reader go on to the next
 * spelling, and what it answers when nothing is left. Readers that return an optional go through
 * shown(), so the tables can tell a missing value ("-") from an empty text ("").
 */
#include "user_record_test.h"

#include <optional>

#include <QtTest>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "services/session/user_record.h"

namespace {

using Json = nlohmann::ordered_json;

// A reader's answer as one comparable text: "-" for nothing.
QString shown(const std::optional<QString>& value) { return value.value_or(QStringLiteral("-")); }

}  // namespace

void UserRecordTest::shouldReadTheShopIdentityUnderEitherName_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("contact");
  // A braced list of pairs that start with a text becomes a JSON object, which is how the records
  // in these tables are written.
  QTest::newRow("camelCase only") << Json{{"shopName", "Lens Hub"},
                                          {"shopAddress", "Main St"},
                                          {"shopContactNumber", "0300"}}
                                  << "Lens Hub"
                                  << "Main St"
                                  << "0300";
  // Both spellings are present with different values, so the answer shows which one was taken.
  QTest::newRow("snake_case wins") << Json{{"shopName", "Old"},        {"shop_name", "New"},
                                           {"shopAddress", "Old"},     {"shop_address", "New"},
                                           {"shopContactNumber", "1"}, {"shop_contact_number", "2"}}
                                   << "New"
                                   << "New"
                                   << "2";
  // A null member counts as missing, so the search goes on to shopName. The two members that are
  // not there at all give "-".
  QTest::newRow("null snake_case falls back") << Json{{"shop_name", nullptr}, {"shopName", "Lens Hub"}} << "Lens Hub"
                                              << "-"
                                              << "-";
  // An empty text is a value and ends the search: "Lens Hub" is not reached.
  QTest::newRow("empty snake_case stays") << Json{{"shop_name", ""}, {"shopName", "Lens Hub"}} << ""
                                          << "-"
                                          << "-";
  // The contact has a third spelling, shop_contact, which also goes before the camelCase one.
  QTest::newRow("shop_contact before camelCase") << Json{{"shopContactNumber", "1"}, {"shop_contact", "3"}} << "-"
                                                 << "-"
                                                 << "3";
  // The number is above the signed 32-bit limit of 2147483647, and its text must come out whole,
  // without an exponent.
  QTest::newRow("number as its text") << Json{{"shop_contact_number", 3001234567}} << "-"
                                      << "-"
                                      << "3001234567";
  // The array holds a usable record, but the reader does not look inside. Access by name on a JSON
  // array throws in nlohmann::json, so the type has to be tested first.
  QTest::newRow("not an object") << Json::array({Json{{"shop_name", "x"}}}) << "-"
                                 << "-"
                                 << "-";
}

void UserRecordTest::shouldReadTheShopIdentityUnderEitherName() {
  QFETCH(Json, record);
  QFETCH(QString, name);
  QFETCH(QString, address);
  QFETCH(QString, contact);
  const UserRecord user(record);

  QCOMPARE(shown(user.shopName()), name);
  QCOMPARE(shown(user.shopAddress()), address);
  QCOMPARE(shown(user.shopContactNumber()), contact);
}

void UserRecordTest::shouldFindTheLinkedShopPastNullTexts_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<QString>("linked");
  QTest::addColumn<QString>("branch");
  // Here the text "null" is skipped like a missing id. For an id this differs from an empty text,
  // which is kept.
  QTest::newRow("\"null\" parentId, real owner_id") << Json{{"parentId", "null"}, {"owner_id", "shop-9"}} << "shop-9"
                                                    << "-";
  QTest::newRow("branch_id first") << Json{{"ownerId", "b"}, {"branch_id", "a"}} << "a"
                                   << "a";
  // linkedShopId() moves on to branchId, but branchId() does not: it answers nothing although the
  // camelCase member holds "c".
  QTest::newRow("\"null\" branch_id") << Json{{"branch_id", "null"}, {"branchId", "c"}} << "c"
                                      << "-";
  // A real JSON null is passed over just like the text.
  QTest::newRow("JSON null parent_id") << Json{{"parent_id", nullptr}, {"ownerId", "d"}} << "d"
                                       << "-";
  // The empty branchId ends the search before owner_id, so the answer is "" and not "e".
  QTest::newRow("empty id is an id") << Json{{"branchId", ""}, {"owner_id", "e"}} << ""
                                     << "-";
  // The record's own id is not taken for a linked shop.
  QTest::newRow("none") << Json{{"id", "u1"}} << "-"
                        << "-";
}

void UserRecordTest::shouldFindTheLinkedShopPastNullTexts() {
  QFETCH(Json, record);
  QFETCH(QString, linked);
  QFETCH(QString, branch);
  const UserRecord user(record);

  QCOMPARE(shown(user.linkedShopId()), linked);
  QCOMPARE(shown(user.branchId()), branch);
}

void UserRecordTest::shouldReadPermissionsFromAnObjectOrItsText_data() {
  QTest::addColumn<Json>("subscription");
  QTest::addColumn<Json>("expected");
  // ordered_json compares objects member by member in order, so the permissions must also come
  // back in the order they were written.
  const Json permissions{{"Dashboard", true}, {"POS", false}};
  const Json subscription{{"permissions", permissions}, {"joiningDate", "2024-01-01"}};
  QTest::newRow("object") << subscription << permissions;
  // dump() turns the object into one JSON text value, which the reader has to parse a second time
  // to reach the permissions.
  QTest::newRow("JSON text") << Json(subscription.dump()) << permissions;
  // Broken text gives no permissions, and no parse exception may get out.
  QTest::newRow("text that is not JSON") << Json("{broken") << Json();
  QTest::newRow("no permissions member") << Json{{"joiningDate", "2024-01-01"}} << Json();
  QTest::newRow("permissions not an object") << Json{{"permissions", Json::array()}} << Json();
  // A null in this column tells the test body to leave the member out of the record.
  QTest::newRow("absent") << Json() << Json();
}

void UserRecordTest::shouldReadPermissionsFromAnObjectOrItsText() {
  QFETCH(Json, subscription);
  QFETCH(Json, expected);
  Json record{{"id", "staff-1"}};
  if (!subscription.is_null()) {
    record["subscription"] = subscription;
  }

  // No permissions become a JSON null here, so the table can state that case with Json().
  QCOMPARE(UserRecord(record).permissions().value_or(Json()), expected);
}

void UserRecordTest::shouldReadFlagsLeniently_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<bool>("inclusive");
  // Upper and lower case make no difference in the text "true".
  QTest::newRow("text TRUE") << Json{{"is_tax_enabled", "TRUE"}, {"is_tax_inclusive", "true"}} << true << true;
  // 0 is an answer, not a gap: the search stops there and the camelCase 1 is not read.
  QTest::newRow("number 0") << Json{{"is_tax_enabled", 0}, {"isTaxEnabled", 1}} << false << false;
  QTest::newRow("number 1 and text 1") << Json{{"is_tax_enabled", 1}, {"isTaxInclusive", "1"}} << true << true;
  // The floating-point 1.0 counts the same as the integer 1.
  QTest::newRow("1.0") << Json{{"is_tax_enabled", 1.0}} << true << false;
  QTest::newRow("booleans") << Json{{"isTaxEnabled", true}, {"is_tax_inclusive", false}} << true << false;
  // Only the null lets the reader go on to isTaxEnabled, unlike the 0 above.
  QTest::newRow("null snake_case reads camelCase")
      << Json{{"is_tax_enabled", nullptr}, {"isTaxEnabled", 1}} << true << false;
  // Not every non-zero number is true: 2 reads as false, and so does "yes".
  QTest::newRow("other texts and numbers")
      << Json{{"is_tax_enabled", "yes"}, {"is_tax_inclusive", 2}} << false << false;
  QTest::newRow("absent") << Json::object() << false << false;
}

void UserRecordTest::shouldReadFlagsLeniently() {
  QFETCH(Json, record);
  QFETCH(bool, enabled);
  QFETCH(bool, inclusive);
  const UserRecord user(record);

  QCOMPARE(user.isTaxEnabled(), enabled);
  QCOMPARE(user.isTaxInclusive(), inclusive);
}

void UserRecordTest::shouldReadThePercentageAsANumberOrZero_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<double>("percentage");
  QTest::newRow("text 17.5") << Json{{"tax_percentage", "17.5"}} << 17.5;
  QTest::newRow("number") << Json{{"taxPercentage", 15}} << 15.0;
  // The reader replaces what is not a finite number but does not clamp, so -5 comes through
  // unchanged.
  QTest::newRow("negative kept") << Json{{"tax_percentage", -5}} << -5.0;
  QTest::newRow("blanks around") << Json{{"tax_percentage", " 12 "}} << 12.0;
  QTest::newRow("not a number") << Json{{"tax_percentage", "abc"}} << 0.0;
  // A number parser may accept this text, so a successful parse is not enough: the result must
  // also be finite.
  QTest::newRow("NaN text") << Json{{"tax_percentage", "NaN"}} << 0.0;
  QTest::newRow("infinite text") << Json{{"tax_percentage", "Infinity"}} << 0.0;
  // The largest double is about 1.8e308, so 1e999 has no finite value and reads as 0.
  QTest::newRow("overflowing text") << Json{{"tax_percentage", "1e999"}} << 0.0;
  QTest::newRow("absent") << Json{{"tax_label", "GST"}} << 0.0;
}

void UserRecordTest::shouldReadThePercentageAsANumberOrZero() {
  QFETCH(Json, record);
  QFETCH(double, percentage);

  // QCOMPARE forgives tiny relative differences between doubles, but next to an expected 0.0 only
  // zero passes.
  QCOMPARE(UserRecord(record).taxPercentage(), percentage);
}

void UserRecordTest::shouldReadTaxTextsWithTheirDefaults_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("number");
  QTest::addColumn<QString>("qrType");
  // These three readers return plain texts, not optionals, so a missing member shows as its
  // default.
  QTest::newRow("absent") << Json::object() << "VAT"
                          << ""
                          << "zatca";
  // Only the label falls back when it is empty. An empty QR type stays empty and does not turn
  // into "zatca".
  QTest::newRow("empty") << Json{{"tax_label", ""}, {"tax_number", ""}, {"tax_qr_code_type", ""}} << "VAT"
                         << ""
                         << "";
  QTest::newRow("camelCase") << Json{{"taxLabel", "GST"}, {"taxNumber", "300"}, {"taxQrCodeType", "none"}} << "GST"
                             << "300"
                             << "none";
  // A numeric tax number is turned into its digits, as the contact number is.
  QTest::newRow("number as text") << Json{{"tax_number", 310122}} << "VAT"
                                  << "310122"
                                  << "zatca";
}

void UserRecordTest::shouldReadTaxTextsWithTheirDefaults() {
  QFETCH(Json, record);
  QFETCH(QString, label);
  QFETCH(QString, number);
  QFETCH(QString, qrType);
  const UserRecord user(record);

  QCOMPARE(user.taxLabel(), label);
  QCOMPARE(user.taxNumber(), number);
  QCOMPARE(user.taxQrCodeType(), qrType);
}

// Currency is stricter than the other texts: a number is not converted but counts as no currency,
// while an empty text is returned as it is.
void UserRecordTest::shouldTakeOnlyATextAsTheCurrency_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<QString>("currency");
  QTest::newRow("text") << Json{{"currency", "SAR"}} << "SAR";
  QTest::newRow("empty text") << Json{{"currency", ""}} << "";
  QTest::newRow("number") << Json{{"currency", 5}} << "-";
  // A country code alone does not lead to a currency.
  QTest::newRow("absent") << Json{{"countryCode", "+92"}} << "-";
}

void UserRecordTest::shouldTakeOnlyATextAsTheCurrency() {
  QFETCH(Json, record);
  QFETCH(QString, currency);

  QCOMPARE(shown(UserRecord(record).currency()), currency);
}
