// The contact-lens record, form, stock dialog and row states without widgets.

#include <QtTest>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "json_qtest.h"
#include "l10n/localizer.h"
#include "screens/inventory/contact_lenses/model/contact_lens_form_rules.h"
#include "screens/inventory/contact_lenses/model/contact_lens_options.h"
#include "screens/inventory/contact_lenses/model/contact_lens_states.h"
#include "screens/inventory/contact_lenses/model/contact_lens_stock_change.h"
#include "screens/inventory/models/contact_lens_item.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using ContactLensField = ContactLensFormRules::Field;
using Mode = ContactLensStockChange::Mode;
using NewLook = ContactLensStockChange::NewLook;

// A new record with only what the form requires.
ContactLensFormValues minimalNewRecord() {
  // Expiry, cylinder, addition and purchase price stay unset. Tests overwrite one or a few fields
  // of this record and so know which field an error belongs to. The power must be one of the
  // offered texts, here "-1.25", or the form reports an error for it.
  ContactLensFormValues values;
  values.brand = QStringLiteral("AquaView");
  values.lensType = QStringLiteral("Daily");
  values.sph = QStringLiteral("-1.25");
  values.quantity = QStringLiteral("10");
  values.price = QStringLiteral("20");
  return values;
}

}  // namespace

// A slot ending in _data fills a table, and Qt Test then runs the slot of the same name once per
// row. QFETCH and QTEST look columns up by their quoted names at run time, so a renamed column
// must be renamed in both slots.
class ContactLensRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives a record with at most one key, the key to look at, and the value that must come
  // out after reading and writing it again. Counts accept a whole number as a number, as text or
  // with a zero fraction, so 12, "12" and "12.0" all give 12.
  void shouldReadEachFieldByItsRule_data() {
    QTest::addColumn<Json>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Json>("written");

    QTest::newRow("quantity 12") << Json{{"quantity", 12}} << "quantity" << Json(12);
    QTest::newRow("quantity text 12") << Json{{"quantity", "12"}} << "quantity" << Json(12);
    QTest::newRow("quantity text -3") << Json{{"quantity", "-3"}} << "quantity" << Json(-3);
    QTest::newRow("quantity stored as 12.0") << Json{{"quantity", 12.0}} << "quantity" << Json(12);
    QTest::newRow("quantity text 12.0") << Json{{"quantity", "12.0"}} << "quantity" << Json(12);
    // A count with a real fraction is neither rounded nor cut: 12.5 becomes 0, just like words do,
    // and the record is still read.
    QTest::newRow("quantity 12.5") << Json{{"quantity", 12.5}} << "quantity" << Json(0);
    QTest::newRow("quantity text 12.5") << Json{{"quantity", "12.5"}} << "quantity" << Json(0);
    QTest::newRow("quantity words") << Json{{"quantity", "a dozen"}} << "quantity" << Json(0);
    QTest::newRow("lenses per box 30.0") << Json{{"lenses_per_box", 30.0}} << "lenses_per_box" << Json(30);
    QTest::newRow("boxes per pack text 2.5") << Json{{"boxes_per_pack", "2.5"}} << "boxes_per_pack" << Json(0);
    // Money reads numbers and numeric text alike. Words, null and booleans fall back to 0.0, so
    // true does not count as 1.
    QTest::newRow("price text 45.50") << Json{{"price", "45.50"}} << "price" << Json(45.5);
    QTest::newRow("price 45") << Json{{"price", 45}} << "price" << Json(45.0);
    QTest::newRow("price words") << Json{{"price", "free"}} << "price" << Json(0.0);
    QTest::newRow("price true") << Json{{"price", true}} << "price" << Json(0.0);
    QTest::newRow("purchase price 30") << Json{{"purchase_price", 30}} << "purchase_price" << Json(30.0);
    QTest::newRow("purchase price text 30") << Json{{"purchase_price", "30"}} << "purchase_price" << Json(30.0);
    QTest::newRow("purchase price null") << Json{{"purchase_price", nullptr}} << "purchase_price" << Json(0.0);
    // Powers and sizes are kept as text. A number takes its JSON spelling, so 2 gives "2" and 2.0
    // gives "2.0", while a text such as "-2.50" keeps its last zero. Null stays null instead of
    // becoming an empty text.
    QTest::newRow("sph number -2.5") << Json{{"sph", -2.5}} << "sph" << Json("-2.5");
    QTest::newRow("sph text -2.50") << Json{{"sph", "-2.50"}} << "sph" << Json("-2.50");
    QTest::newRow("axis number 2") << Json{{"axis", 2}} << "axis" << Json("2");
    QTest::newRow("diameter 2.0") << Json{{"diameter", 2.0}} << "diameter" << Json("2.0");
    QTest::newRow("sph null") << Json{{"sph", nullptr}} << "sph" << Json(nullptr);
    QTest::newRow("water content absent") << Json::object() << "water_content" << Json(0.0);
    // A list of texts comes back unchanged, but a single text is not wrapped into a list: it is
    // dropped and an empty list is written.
    QTest::newRow("coatings list") << Json{{"coatings", {"UV", "Tinted"}}} << "coatings" << Json{"UV", "Tinted"};
    QTest::newRow("coatings one text") << Json{{"coatings", "UV"}} << "coatings" << Json::array();
  }

  void shouldReadEachFieldByItsRule() {
    QFETCH(Json, row);
    QFETCH(QString, key);

    const RecordRead<ContactLensItemCL> read = ContactLensItemCL::fromJson(row);

    QVERIFY2(read.ok(), qPrintable(read.error()));
    // QTEST compares with the "written" column directly, which is why that column has no QFETCH
    // above.
    QTEST(read.value().toJson()[key.toStdString()], "written");
  }

  // Unlike a bad count or price, which falls back to zero, these values make the whole read fail.
  // For coatings the two cases differ: a plain text reads as an empty list, but a list holding a
  // number, such as "UV" and 3, is refused.
  void shouldRefuseAValueOfTheWrongKind_data() {
    QTest::addColumn<Json>("row");
    QTest::newRow("a numeric id") << Json{{"id", 17}};
    QTest::newRow("a numeric brand") << Json{{"brand", 5}};
    QTest::newRow("a lens type list") << Json{{"lens_type", {"Daily"}}};
    QTest::newRow("a coating that is a number") << Json{{"coatings", {"UV", 3}}};
  }

  void shouldRefuseAValueOfTheWrongKind() {
    QFETCH(Json, row);
    QVERIFY(!ContactLensItemCL::fromJson(row).ok());
  }

  // Reading needs no key in particular: a record with nothing but its two times is accepted, and
  // writing it back fills in the defaults of the other fields.
  void shouldWriteThirtyKeysWithoutTheServersTimes() {
    const RecordRead<ContactLensItemCL> read =
        ContactLensItemCL::fromJson(Json{{"created_at", "2026-03-04 10:00:00"}, {"updated_at", "2026-03-05"}});
    QVERIFY(read.ok());
    QVERIFY(read.value().createdAt.has_value());

    // This Json is const, so subscripting it with a key it lacks would not insert null but trip an
    // assertion in nlohmann. The size and contains checks therefore come first.
    const Json written = read.value().toJson();

    QCOMPARE(written.size(), std::size_t(30));
    QVERIFY(!written.contains("created_at") && !written.contains("updated_at"));
    QCOMPARE(written["expiry_date"], Json(nullptr));
    QCOMPARE(written["coatings"], Json::array());
    // An absent id is written as an empty text, while an absent lens type or expiry date is
    // written as null.
    QCOMPARE(written["id"], Json(""));
    QCOMPARE(written["lens_type"], Json(nullptr));
    // ordered_json keeps the order of insertion, so the first and last keys show that the fields
    // are written in their fixed order.
    QCOMPARE(written.begin().key(), std::string("id"));
    QCOMPARE(std::prev(written.end()).key(), std::string("boxes_per_pack"));
  }

  // Run under several zones by CTest: every stored form reads as the day it was meant.
  void shouldReadTheExpiryAsTheDayItNames_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("day");

    // 19:00 UTC on 30 April is midnight of 1 May at +05:00. The expected day is worked out with
    // toLocalTime, so the rows using it hold in whatever zone the test runs: 1 May at +05:00, 30
    // April in UTC.
    const QDateTime utcEvening(QDate(2026, 4, 30), QTime(19, 0), Qt::UTC);
    // Local midnight of 1 May, written as UTC without saying so. At +05:00 the text is "2026-04-30
    // 19:00:00", and reading it must still give 1 May.
    const QString earlierFormText =
        QDateTime(QDate(2026, 5, 1), QTime(0, 0)).toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QTest::newRow("a bare date is that day") << "2026-05-01" << QDate(2026, 5, 1);
    // A midnight without a zone names its own day. Taken as UTC it would turn into 30 May in zones
    // west of Greenwich.
    QTest::newRow("a sheet's midnight without zone") << "2027-05-31 00:00:00" << QDate(2027, 5, 31);
    QTest::newRow("an earlier form's UTC wall time") << earlierFormText << QDate(2026, 5, 1);
    QTest::newRow("with Z: that instant's day") << "2026-04-30T19:00:00.000Z" << utcEvening.toLocalTime().date();
    QTest::newRow("with an offset") << "2026-05-01T00:00:00+05:00" << utcEvening.toLocalTime().date();
    // A text that is no date leaves the expiry unset, yet the record itself must still be
    // readable, because the test takes its value without asking for ok first.
    QTest::newRow("no date") << "soon" << QDate();
    QTest::newRow("empty") << "" << QDate();
  }

  void shouldReadTheExpiryAsTheDayItNames() {
    QFETCH(QString, text);
    QFETCH(QDate, day);

    const std::optional<QDate> expiry = ContactLensItemCL::fromJson(Json{{"expiry_date", text.toStdString()}}).value().expiryDate;

    // An unset expiry is turned into a null QDate here, which is what the "no date" and "empty"
    // rows expect.
    QCOMPARE(expiry.value_or(QDate()), day);
  }

  // Run under several zones by CTest: the day chosen stays the day shown and sent.
  void shouldKeepTheChosenExpiryDayOverEdits() {
    const QDate chosen(2026, 5, 1);
    ContactLensFormValues values = minimalNewRecord();
    values.expiry = chosen;
    // Each round goes from form values to body, to stored record, and back to form values. Feeding
    // the result into the next round shows a day that shifts on any save, not just on the first
    // one.
    for (int edit = 0; edit < 3; ++edit) {
      // The backend keeps the text as sent and answers it back.
      const Json body = ContactLensFormRules::body(values, "cl-1", "shop-1", "");
      QCOMPARE(body["expiry_date"], Json("2026-05-01"));
      const RecordRead<ContactLensItemCL> stored = ContactLensItemCL::fromJson(body);
      QVERIFY(stored.ok());
      QCOMPARE(stored.value().expiryDate, std::optional(chosen));
      QCOMPARE(stored.value().toJson()["expiry_date"], Json("2026-05-01"));
      values = ContactLensFormRules::startingValues(stored.value());
      QCOMPARE(values.expiry, std::optional(chosen));
    }
  }

  void shouldOfferPowersCountedInQuarters_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("zero");

    // The counts follow from quarter steps with both ends included: 40 / 0.25 + 1 = 161 for SPH,
    // 20 / 0.25 + 1 = 81 for CYL and 5 / 0.25 + 1 = 21 for ADD. Positive SPH and CYL values carry
    // a plus sign, ADD values do not.
    QTest::newRow("SPH") << ContactLensOptions::sphOptions() << 161 << "-20.00" << "+20.00" << "+0.00";
    QTest::newRow("CYL") << ContactLensOptions::cylOptions() << 81 << "-10.00" << "+10.00" << "+0.00";
    QTest::newRow("ADD") << ContactLensOptions::addOptions() << 21 << "0.00" << "5.00" << "0.00";
  }

  void shouldOfferPowersCountedInQuarters() {
    QFETCH(QStringList, options);
    QFETCH(QString, zero);

    QTEST(int(options.size()), "count");
    QTEST(options.first(), "first");
    QTEST(options.last(), "last");
    QVERIFY(options.contains(zero));
    // Zero may appear in one spelling only, since saved powers are matched to the options as text.
    QVERIFY(!options.contains(QStringLiteral("-0.00")));
    // A value off the whole and half steps proves the quarters are there. The signed lists match
    // with "+2.25" or "-2.25", the ADD list with "2.25".
    QVERIFY(options.contains(QStringLiteral("2.25")) || options.contains(QStringLiteral("+2.25")) ||
            options.contains(QStringLiteral("-2.25")));
  }

  void shouldSendAMinimalNewRecordWithNullsAndEmptyTexts() {
    // The arguments after the values are the record's id, the shop's user id and the barcode,
    // which is empty for a new record.
    const Json body = ContactLensFormRules::body(minimalNewRecord(), "cl-new", "shop-1", "");

    // Unset choices such as eye_side and lens_design go out as null, unset texts as "", and unset
    // numbers as zero. The form's body carries neither lenses_per_box nor boxes_per_pack, although
    // the record's own toJson writes both.
    const Json expected = Json::parse(R"({"id":"cl-new","user_id":"shop-1","brand":"AquaView","barcode":"",
      "lens_type":"Daily","eye_side":null,"sph":"-1.25","cyl":"","axis":"","add_power":"","base_curve":"",
      "diameter":"","color":"","coatings":[],"material":"","water_content":0.0,"oxygen_permeability":0.0,
      "quantity":10,"price":20.0,"purchase_price":0.0,"supplier":"","supplier_contact":"","visual_acuity":"",
      "brand_segment":null,"lens_design":null,"internal_notes":"","storage_location":"","expiry_date":null})");
    // Comparing the dumped texts also fixes how numbers are written: nlohmann treats 0 and 0.0 as
    // equal, but their dumps differ.
    QCOMPARE(QString::fromStdString(body.dump()), QString::fromStdString(expected.dump()));
  }

  void shouldKeepTheStoredBarcodeAndWhatTheFormHasNoControlFor() {
    const ContactLensItemCL stored = ContactLensItemCL::fromJson(
        Json{{"id", "cl-7"}, {"barcode", "6300007"}, {"brand", "ToriFit"}, {"lens_type", "Toric"},
             {"lens_design", "Aspheric"}, {"eye_side", "Both Eyes"}, {"add_power", "+1.50"}, {"sph", "-2.5"},
             {"cyl", "-0.75"}, {"quantity", 4}, {"price", 45.5}, {"water_content", 38.5}})
                                         .value();
    // The design, eye side and addition must travel inside these values, since body receives
    // nothing else of the stored record but its id and barcode.
    const ContactLensFormValues values = ContactLensFormRules::startingValues(stored);

    const Json body = ContactLensFormRules::body(values, stored.id, "shop-1", stored.barcode);

    QCOMPARE(body["barcode"], Json("6300007"));
    QCOMPARE(body["lens_design"], Json("Aspheric"));
    QCOMPARE(body["eye_side"], Json("Both Eyes"));
    QCOMPARE(body["add_power"], Json("+1.50"));
    // Prices are filled in with two decimals, so 45.5 becomes "45.50", while the water content
    // keeps its short form.
    QCOMPARE(values.price, QStringLiteral("45.50"));
    QCOMPARE(values.waterContent, QStringLiteral("38.5"));
    // "-2.5" is no option of the list: it must be chosen again before saving.
    QCOMPARE(ContactLensFormRules::fieldErrors(values).value(ContactLensField::Sph), QStringLiteral("required_field_error"));
  }

  // Three input texts are followed by the error key expected for each, where an empty key means no
  // error. A blank field asks for a value with an enter_ key, and a value that cannot be used gets
  // an invalid_ key. Spaces alone count as blank.
  void shouldCheckEachFieldAsItsRuleSays_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("purchase");
    QTest::addColumn<QString>("quantityError");
    QTest::addColumn<QString>("priceError");
    QTest::addColumn<QString>("purchaseError");

    // Zero is allowed for both quantity and price; the limit lies below it. The purchase price may
    // be left blank.
    QTest::newRow("nothing to stock, free") << "0" << "0" << "" << "" << "" << "";
    QTest::newRow("below nothing") << "-1" << "-5" << "10" << "invalid_qty_error" << "invalid_price_error" << "";
    QTest::newRow("fractions and words") << "2.5" << "cheap" << "12.75" << "invalid_qty_error"
                                         << "invalid_price_error" << "";
    QTest::newRow("blanks only") << "  " << " " << "  " << "enter_qty_error" << "enter_price_error" << "";
    // "1,20" could mean 1.20 or a grouped 120, so it is refused rather than guessed at.
    QTest::newRow("a purchase price read two ways") << "3" << "20" << "1,20" << "" << "" << "invalid_price_error";
    // A price is not rounded to fit: 20.005 is refused instead of becoming 20.00 or 20.01.
    QTest::newRow("a third decimal") << "3" << "20.005" << "" << "" << "invalid_price_error" << "";
    QTest::newRow("words for a purchase price") << "3" << "20" << "ten" << "" << "" << "invalid_price_error";
  }

  void shouldCheckEachFieldAsItsRuleSays() {
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, purchase);
    ContactLensFormValues values = minimalNewRecord();
    values.quantity = quantity;
    values.price = price;
    values.purchasePrice = purchase;

    const QMap<ContactLensField, QString> errors = ContactLensFormRules::fieldErrors(values);

    // QMap::value gives an empty text for a field without an entry, which matches the empty error
    // columns.
    QTEST(errors.value(ContactLensField::Quantity), "quantityError");
    QTEST(errors.value(ContactLensField::Price), "priceError");
    QTEST(errors.value(ContactLensField::PurchasePrice), "purchaseError");
    // The untouched brand and power must stay free of errors, whatever is wrong with the other
    // three fields.
    QVERIFY(!errors.contains(ContactLensField::Brand) && !errors.contains(ContactLensField::Sph));
  }

  // Prices as the user's language writes them: "150,50" is 150.50 in French.
  void shouldReadPricesInTheUsersLanguage() {
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("fr")));
    ContactLensFormValues values = minimalNewRecord();
    values.price = QStringLiteral("150,50");
    values.purchasePrice = QStringLiteral("99,90");

    // Everything that depends on French is worked out before English is loaded again, and checked
    // only afterwards. A failing QVERIFY leaves the slot at once, so checking earlier could leave
    // the shared Localizer in French for the tests that follow.
    const bool refused = !ContactLensFormRules::fieldErrors(values).isEmpty();
    const Json body = ContactLensFormRules::body(values, QStringLiteral("cl-1"), QStringLiteral("shop-1"), QString());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));

    QVERIFY(!refused);
    QCOMPARE(body["price"], Json(150.5));
    QCOMPARE(body["purchase_price"], Json(99.9));
  }

  // The minimal record has no cylinder, so a cylinder error is due exactly when the field is
  // shown. That is why one column serves both checks.
  void shouldAskForCylinderOnlyOfAToricLens_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("cylinder");
    QTest::addColumn<bool>("addition");
    QTest::addColumn<QString>("typeError");

    QTest::newRow("toric") << "Toric" << true << true << "";
    QTest::newRow("daily") << "Daily" << false << true << "";
    // A lens type the form does not offer hides both extra fields and must be chosen anew before
    // saving.
    QTest::newRow("single vision, from elsewhere") << "Single Vision" << false << false << "lens_type_required";
  }

  void shouldAskForCylinderOnlyOfAToricLens() {
    QFETCH(QString, type);
    ContactLensFormValues values = minimalNewRecord();
    values.lensType = type;
    // Two spaces must count as no brand at all, whatever the lens type.
    values.brand = QStringLiteral("  ");

    const QMap<ContactLensField, QString> errors = ContactLensFormRules::fieldErrors(values);

    QTEST(ContactLensFormRules::showsCylinder(values), "cylinder");
    QTEST(ContactLensFormRules::showsAddition(values), "addition");
    QTEST(errors.contains(ContactLensField::Cyl), "cylinder");
    QTEST(errors.value(ContactLensField::LensType), "typeError");
    QCOMPARE(errors.value(ContactLensField::Brand), QStringLiteral("brand_required_hint"));
  }

  // All rows start from 8 in stock. The result column holds the signed change that confirm
  // returns, with 0 standing for a refusal.
  void shouldPreviewAndConfirmAStockChange_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("newStock");
    QTest::addColumn<NewLook>("look");
    QTest::addColumn<qint64>("result");
    QTest::addColumn<QString>("refusal");

    // The change is shown with the typographic minus U+2212, but the new stock uses a plain
    // hyphen, as in "-1".
    const QString minus = QStringLiteral("\u2212");
    QTest::newRow("add 1") << Mode::Add << "1" << "+1" << "9" << NewLook::Fine << 1LL << "";
    QTest::newRow("remove 1") << Mode::Remove << "1" << minus + "1" << "7" << NewLook::Fine << -1LL << "";
    QTest::newRow("remove all 8") << Mode::Remove << "8" << minus + "8" << "0" << NewLook::Empty << -8LL << "";
    // The preview still shows the impossible outcome, 8 - 9 = -1 with its own look, while confirm
    // refuses it.
    QTest::newRow("remove 9 of 8") << Mode::Remove << "9" << minus + "9" << "-1" << NewLook::Negative << 0LL
                                   << "insufficient_stock_error";
    // Text that is no whole number previews as a change of 0, leaving the stock at 8.
    QTest::newRow("a fraction") << Mode::Add << "2.5" << "+0" << "8" << NewLook::Fine << 0LL << "enter_valid_qty_error";
    QTest::newRow("nothing typed") << Mode::Add << "" << "+0" << "8" << NewLook::Fine << 0LL << "enter_valid_qty_error";
    QTest::newRow("zero") << Mode::Remove << "0" << minus + "0" << "8" << NewLook::Fine << 0LL << "enter_valid_qty_error";
    // The preview reckons with a negative whole number, 8 - 3 = 5, and the refusal comes from
    // confirm, which accepts amounts above zero.
    QTest::newRow("below zero") << Mode::Add << "-3" << "+-3" << "5" << NewLook::Fine << 0LL << "enter_valid_qty_error";
  }

  void shouldPreviewAndConfirmAStockChange() {
    QFETCH(Mode, mode);
    QFETCH(QString, amount);
    QFETCH(qint64, result);
    const ContactLensStockChange dialog(8);

    const ContactLensStockChange::Preview preview = dialog.preview(mode, amount);
    const ContactLensStockChange::Confirmation confirmation = dialog.confirm(mode, amount);

    QCOMPARE(preview.current, QStringLiteral("8"));
    QTEST(preview.change, "change");
    QTEST(preview.newStock, "newStock");
    QTEST(preview.look, "look");
    QTEST(confirmation.messageKey, "refusal");
    // Zero can safely mean "no result" in the table, because an amount of zero is itself refused.
    QCOMPARE(confirmation.result.has_value(), result != 0);
    if (confirmation.result) {
      QCOMPARE(confirmation.result->change, result);
    }
  }

  // The boundaries are what matter: 0 and below is out, 1 to 5 is low, and 6 is the first quantity
  // in stock.
  void shouldTellTheStockLevel_data() {
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<ContactLensStates::Stock>("level");
    QTest::newRow("0") << 0LL << ContactLensStates::Stock::Out;
    QTest::newRow("-2") << -2LL << ContactLensStates::Stock::Out;
    QTest::newRow("1") << 1LL << ContactLensStates::Stock::Low;
    QTest::newRow("5") << 5LL << ContactLensStates::Stock::Low;
    QTest::newRow("6") << 6LL << ContactLensStates::Stock::In;
  }

  void shouldTellTheStockLevel() {
    QFETCH(qint64, quantity);
    QTEST(ContactLensStates::stock(quantity), "level");
  }

  // A lens is still usable on its expiry day, so today counts as soon and yesterday as expired.
  // The thirtieth day ahead is the last one that counts as soon.
  void shouldTellTheExpiryByCalendarDay_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<ContactLensStates::Expiry>("state");
    QTest::newRow("yesterday") << -1 << ContactLensStates::Expiry::Expired;
    QTest::newRow("today") << 0 << ContactLensStates::Expiry::Soon;
    QTest::newRow("in 30 days") << 30 << ContactLensStates::Expiry::Soon;
    QTest::newRow("in 31 days") << 31 << ContactLensStates::Expiry::Later;
  }

  void shouldTellTheExpiryByCalendarDay() {
    QFETCH(int, days);
    // The day is passed in rather than read from the clock, so the outcome is the same on every
    // run. From 15 December, 31 days lead to 15 January, across the end of the year.
    const QDate today(2026, 12, 15);
    QTEST(ContactLensStates::expiry(today.addDays(days), today), "state");
  }

  void shouldShowMoneyWithTwoDecimalsUngrouped() {
    QCOMPARE(ContactLensStates::money(QStringLiteral("$"), 12.5), QStringLiteral("$ 12.50"));
    // 12345.678 is rounded to 12345.68, with no separator between the thousands.
    QCOMPARE(ContactLensStates::money(QStringLiteral("Rs"), 12345.678), QStringLiteral("Rs 12345.68"));
  }
};

// The .moc include below is needed because a Q_OBJECT class is defined in this .cpp; without it
// the class would have no meta-object code to link.
ZZ_TEST_GUILESS_MAIN(contact_lens_rules_test, ContactLensRulesTest)
#include "contact_lens_rules_test.moc"
