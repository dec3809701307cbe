// The product record and the product form without widgets: how a backend row reads, what
// the record writes back, where the form starts from, what it refuses and what it sends.

#include <QtTest>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "screens/inventory/models/product_item.h"
#include "screens/inventory/products/model/product_display.h"
#include "screens/inventory/products/model/product_form_rules.h"
#include "services/inventory/generated_barcode.h"
#include "test_entries.h"

namespace {

using Json = nlohmann::ordered_json;
using ProductField = ProductFormRules::Field;

// Turns a literal row into a record the way a backend row would be read. Json::parse throws on
// malformed text and nothing here catches it, so each row must be valid JSON even when its values
// are odd.
ProductItem read(const char* text) { return ProductItem::fromJson(Json::parse(text)); }

// Fills just the four fields the number and name rules look at. Brand, category, supplier and the
// rest keep the defaults of ProductFormValues, which is how the new-product row further down comes
// to expect the category Accessories without setting one.
ProductFormValues typed(const QString& name, const QString& purchase, const QString& selling, const QString& quantity) {
  ProductFormValues values;
  values.name = name;
  values.purchasePrice = purchase;
  values.sellingPrice = selling;
  values.quantity = quantity;
  return values;
}

}  // namespace

// Pure table tests: each _data slot fills the rows, and Qt Test runs the slot of the same name
// once for each of them. QFETCH finds a column by its name and needs the exact type it was
// declared with, so a renamed or retyped column must change in both slots.
class ProductRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldReadTheStockAsAWholeNumberOrZero_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<qint64>("quantity");
    // The cast is needed because the column is declared qint64 and Qt Test refuses a cell of
    // another type, a plain int included.
    QTest::newRow("an integer") << R"({"quantity": 7})" << qint64(7);
    QTest::newRow("a whole-number text") << R"({"quantity": "12"})" << qint64(12);
    // A text is read strictly as a whole number, so "12.0" gives 0, while the JSON number 12.9 two
    // lines on is accepted and cut to 12.
    QTest::newRow("a text with a fraction") << R"({"quantity": "12.0"})" << qint64(0);
    QTest::newRow("a real, cut toward zero") << R"({"quantity": 12.9})" << qint64(12);
    // Cutting is toward zero, not down: -3.7 gives -3, where rounding down would give -4.
    QTest::newRow("a negative real, cut toward zero") << R"({"quantity": -3.7})" << qint64(-3);
    // A JSON true is not counted as 1.
    QTest::newRow("a flag") << R"({"quantity": true})" << qint64(0);
    QTest::newRow("a word") << R"({"quantity": "many"})" << qint64(0);
    QTest::newRow("absent") << "{}" << qint64(0);
  }

  void shouldReadTheStockAsAWholeNumberOrZero() {
    QFETCH(QString, row);
    QFETCH(qint64, quantity);
    // The pointer from qPrintable lives only until the end of the full expression, so it is passed
    // straight to read() and never kept.
    QCOMPARE(read(qPrintable(row)).quantity, quantity);
  }

  void shouldReadPricesAsNumbersOrZero_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<double>("purchase");
    QTest::addColumn<double>("selling");
    QTest::newRow("numbers") << R"({"purchase_price": 100, "selling_price": 12.5})" << 100.0 << 12.5;
    // Blanks around a price text are ignored and exponents are understood: " 99.5 " gives 99.5 and
    // "1e3" gives 1000.
    QTest::newRow("texts with blanks and an exponent")
        << R"({"purchase_price": " 99.5 ", "selling_price": "1e3"})" << 99.5 << 1000.0;
    // The text must be a number as a whole. "1,200" gives 0 rather than 1 or 1200, and "$5" gives
    // 0 rather than 5.
    QTest::newRow("a thousands comma and a currency sign")
        << R"({"purchase_price": "1,200", "selling_price": "$5"})" << 0.0 << 0.0;
    QTest::newRow("empty, a flag") << R"({"purchase_price": "", "selling_price": true})" << 0.0 << 0.0;
  }

  void shouldReadPricesAsNumbersOrZero() {
    QFETCH(QString, row);
    QFETCH(double, purchase);
    QFETCH(double, selling);
    const ProductItem item = read(qPrintable(row));
    // QCOMPARE allows doubles a tiny relative difference, which leaves no room around an expected
    // 0: a refused price has to be exactly zero.
    QCOMPARE(item.purchasePrice, purchase);
    QCOMPARE(item.sellingPrice, selling);
  }

  void shouldReadAnyValueOfATextFieldAsItsText_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QString>("category");
    QTest::newRow("a number and a text") << R"({"barcode": 1234567, "category": "IOLs"})" << "1234567" << "IOLs";
    // Null and a missing key read alike, as an empty text and not as the word "null".
    QTest::newRow("null and absent") << R"({"barcode": null})" << "" << "";
    // The record keeps a category outside its own list as it came; the fallback to a known one
    // happens later, in the form's starting values.
    QTest::newRow("a flag, a category of the server's own")
        << R"({"barcode": true, "category": "Gift cards"})" << "true" << "Gift cards";
  }

  void shouldReadAnyValueOfATextFieldAsItsText() {
    QFETCH(QString, row);
    QFETCH(QString, barcode);
    QFETCH(QString, category);
    const ProductItem item = read(qPrintable(row));
    QCOMPARE(item.barcode, barcode);
    QCOMPARE(item.category, category);
  }

  void shouldReadDatesWithTheirZone_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("moment");
    // Without a zone mark the text is taken as local time, which is what a QDateTime built from a
    // date and a time alone means.
    QTest::newRow("a blank between date and time: local")
        << "2024-05-01 10:20:30" << QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30));
    QTest::newRow("a trailing Z: UTC")
        << "2024-05-01T10:20:30.000Z" << QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30), Qt::UTC);
    // The invalid QDateTime stands for "no date": 01/05/2024 must leave createdAt without a value
    // instead of guessing which part is the day.
    QTest::newRow("day first") << "01/05/2024" << QDateTime();
  }

  void shouldReadDatesWithTheirZone() {
    QFETCH(QString, text);
    QFETCH(QDateTime, moment);
    const ProductItem item = ProductItem::fromJson(Json{{"created_at", text.toStdString()}});
    QCOMPARE(item.createdAt.has_value(), moment.isValid());
    if (moment.isValid()) {
      QCOMPARE(*item.createdAt, moment);
      // Equal QDateTime values only name the same moment. On a machine whose local zone is UTC a
      // local and a UTC reading would compare equal, so the time spec is checked on its own.
      QCOMPARE(item.createdAt->timeSpec(), moment.timeSpec());
    }
  }

  void shouldWriteSixteenKeysWithoutTheCategory_data() {
    QTest::addColumn<Json>("row");
    QTest::addColumn<Json>("written");
    // Absent texts are written as "", absent prices as 0.0, an absent quantity as 0 and absent
    // dates as null, so the keys are the same for every row. The isSynced of the input does not
    // come back.
    QTest::newRow("an empty row, with a sync flag that is not read")
        << Json{{"isSynced", 1}}
        << Json{{"id", ""}, {"user_id", ""}, {"name", ""}, {"brand", ""}, {"barcode", ""}, {"purchase_price", 0.0},
                {"selling_price", 0.0}, {"quantity", 0}, {"description", ""}, {"supplier", ""},
                {"supplier_contact", ""}, {"created_at", nullptr}, {"updated_at", nullptr}, {"name_lower", ""},
                {"brand_lower", ""}, {"supplier_lower", ""}};
    // The UTC time keeps its Z and is padded to milliseconds (.5Z becomes .500Z), while the local
    // one is written without a zone. The lower-case fields are carried, not derived: name_lower
    // stays empty although the name is "Lens", and supplier_lower stays "lab".
    QTest::newRow("a whole row, UTC and local times")
        << Json{{"category", "IOLs"}, {"supplier_lower", "lab"}, {"id", "p-1"}, {"name", "Lens"},
                {"created_at", "2024-05-01T10:20:30.5Z"}, {"updated_at", "2024-05-02 08:00:00"}, {"quantity", "4"},
                {"selling_price", 210}}
        << Json{{"id", "p-1"}, {"user_id", ""}, {"name", "Lens"}, {"brand", ""}, {"barcode", ""},
                {"purchase_price", 0.0}, {"selling_price", 210.0}, {"quantity", 4}, {"description", ""},
                {"supplier", ""}, {"supplier_contact", ""}, {"created_at", "2024-05-01T10:20:30.500Z"},
                {"updated_at", "2024-05-02T08:00:00.000"}, {"name_lower", ""}, {"brand_lower", ""},
                {"supplier_lower", "lab"}};
  }

  void shouldWriteSixteenKeysWithoutTheCategory() {
    QFETCH(Json, row);
    QFETCH(Json, written);
    const Json json = ProductItem::fromJson(row).toJson();
    // The dumps are compared as text because ordered_json keeps insertion order, so the order of
    // the keys is checked along with their values.
    QCOMPARE(QString::fromStdString(json.dump()), QString::fromStdString(written.dump()));
    // Indexing a const Json needs the key to exist; the comparison above has already returned if
    // one was absent. A whole price must still be a float (210 is written 210.0) and a quantity an
    // integer.
    QVERIFY(json["purchase_price"].is_number_float());
    QVERIFY(json["quantity"].is_number_integer());
  }

  void shouldShowEachCategoryByItsLabelKey() {
    QCOMPARE(ProductItem::categories(),
             QStringList({"Sunglasses", "Accessories", "Medicine/Drops", "IOLs", "Other"}));
    // Paired by position with categories(), so both lists must keep the same order. "Other" is its
    // own key, capital included, unlike the four before it.
    const QStringList keys{"sunglasses", "accessories", "medicine_drops", "iols", "Other"};
    for (int i = 0; i < keys.size(); ++i) {
      QCOMPARE(ProductItem::categoryLabelKey(ProductItem::categories().at(i)), keys.at(i));
    }
    QCOMPARE(ProductItem::categoryLabelKey(ProductItem::allCategories()), QStringLiteral("all_categories"));
    // A category without a label key comes back unchanged, so the server's own names can still be
    // shown.
    QCOMPARE(ProductItem::categoryLabelKey(QStringLiteral("Gift cards")), QStringLiteral("Gift cards"));
  }

  void shouldStartFromTheEditedProduct_data() {
    QTest::addColumn<Json>("map");
    QTest::addColumn<QStringList>("texts");  // purchase, selling, quantity
    QTest::addColumn<QString>("category");
    // A null map means there is no product to edit: the number fields start empty rather than at
    // 0, and the category starts at Accessories.
    QTest::newRow("a new product") << Json(nullptr) << QStringList{"", "", ""} << "Accessories";
    // The JSON type decides the text: the real 12.0 shows as "12.0", the integer 5 as "5".
    QTest::newRow("reals keep a decimal, integers none")
        << Json{{"purchase_price", 12.0}, {"selling_price", 18.75}, {"quantity", 5}, {"category", "IOLs"}}
        << QStringList{"12.0", "18.75", "5"} << "IOLs";
    // A price that came as text is kept as typed, a null or missing number leaves its field empty,
    // and a category the form does not offer falls back to Accessories.
    QTest::newRow("a category outside the five, prices as texts")
        << Json{{"purchase_price", "7"}, {"selling_price", nullptr}, {"category", "Gift cards"}}
        << QStringList{"7", "", ""} << "Accessories";
  }

  void shouldStartFromTheEditedProduct() {
    QFETCH(Json, map);
    QFETCH(QStringList, texts);
    QFETCH(QString, category);
    const ProductFormValues values = ProductFormRules::startingValues(map);
    // The extra parentheses keep the commas inside the braces from being read as further arguments
    // of the QCOMPARE macro.
    QCOMPARE((QStringList{values.purchasePrice, values.sellingPrice, values.quantity}), texts);
    QCOMPARE(values.category, category);
  }

  void shouldKeepEveryFieldInTheEditMap() {
    const ProductItem item = ProductItem::fromJson(
        Json{{"id", "p-9"}, {"name", "Case"}, {"brand", "CaseCo"}, {"barcode", "7400004"}, {"category", "Other"},
             {"purchase_price", 2.2}, {"selling_price", 9}, {"quantity", 14}, {"description", "Black"},
             {"supplier", "Harbour"}, {"supplier_contact", "+1555"}, {"created_at", "2024-05-01T10:20:30Z"}});
    // Follows one product through the edit path: row to record, record to edit map, edit map to
    // the form's texts. toJson() would not do for the middle step, because it leaves the category
    // out.
    const Json map = ProductFormRules::editMap(item);
    const ProductFormValues values = ProductFormRules::startingValues(map);
    // "Other" is not the form's fallback, so finding it here shows that the category really
    // travelled through the map.
    QCOMPARE(values.category, QStringLiteral("Other"));
    // The row holds the integer 9, but the record stores prices as doubles, so the form receives
    // 9.0 and shows the decimal.
    QCOMPARE(values.sellingPrice, QStringLiteral("9.0"));
    QCOMPARE(values.description, QStringLiteral("Black"));
    QCOMPARE(values.supplierContact, QStringLiteral("+1555"));
    QCOMPARE(map["barcode"], Json("7400004"));
    // The creation time the server wrote in UTC goes back with its UTC clock time.
    QCOMPARE(ProductFormRules::editedCreatedAt(map), Json("2024-05-01 10:20:30"));
  }

  void shouldRefuseNumbersThatWouldSaveAsZero_data() {
    QTest::addColumn<ProductFormValues>("values");
    QTest::addColumn<QList<ProductField>>("fields");
    // An empty or blank number is a valid way to say 0 and raises no error; only text that cannot
    // be read as the number meant is refused.
    QTest::newRow("empty prices and stock save 0") << typed("Cord", "", " ", "") << QList<ProductField>{};
    QTest::newRow("plain numbers") << typed("Cord", "0.30", "3", "12") << QList<ProductField>{};
    QTest::newRow("a blank name") << typed("  ", "1", "2", "3") << QList<ProductField>{ProductField::Name};
    // Each of these would otherwise be stored as 0 without a word. A stock of 2.5 is refused too,
    // since the quantity has to be whole.
    QTest::newRow("a comma that reads two ways, a currency sign, part of a unit")
        << typed("Cord", "1,20", "$5", "2.5") << QList<ProductField>{ProductField::PurchasePrice, ProductField::SellingPrice, ProductField::Quantity};
    QTest::newRow("words") << typed("Cord", "cheap", "12", "a few")
                           << QList<ProductField>{ProductField::PurchasePrice, ProductField::Quantity};
  }

  void shouldRefuseNumbersThatWouldSaveAsZero() {
    QFETCH(ProductFormValues, values);
    QFETCH(QList<ProductField>, fields);
    // The keys are compared as a list, so each row names its fields in the order keys() returns
    // them, not just as a set.
    QCOMPARE(ProductFormRules::fieldErrors(values).keys(), fields);
  }

  void shouldSendEighteenKeysForANewAndAnEditedProduct_data() {
    QTest::addColumn<ProductFormValues>("values");
    QTest::addColumn<ProductFormRules::Stamp>("stamp");
    QTest::addColumn<Json>("body");
    // The stray blanks are deliberate: the body must carry "Neck Cord", 0.3, "CordCo" and "Harbour
    // Frames", and the lower-case fields must be made from the trimmed texts, as in "neck cord".
    ProductFormValues cord = typed("  Neck Cord ", " 0.30", "3", "12");
    cord.brand = QStringLiteral("CordCo ");
    cord.supplier = QStringLiteral(" Harbour Frames ");
    // The stamp holds what the user does not type, in this order: id, owner, barcode, creation
    // time, update time. For a new product the two times are the same.
    QTest::newRow("a new product")
        << cord
        << ProductFormRules::Stamp{"1733000000000_17", "shop-1", GeneratedBarcode::at(1733000000000), "2026-12-15 11:00:00",
                                   "2026-12-15 11:00:00"}
        << Json{{"id", "1733000000000_17"}, {"user_id", "shop-1"}, {"name", "Neck Cord"}, {"brand", "CordCo"},
                {"category", "Accessories"}, {"barcode", "6000000"}, {"purchase_price", 0.3}, {"selling_price", 3.0},
                {"quantity", 12}, {"description", ""}, {"supplier", "Harbour Frames"}, {"supplier_contact", ""},
                {"created_at", "2026-12-15 11:00:00"}, {"updated_at", "2026-12-15 11:00:00"},
                {"name_lower", "neck cord"}, {"brand_lower", "cordco"}, {"supplier_lower", "harbour frames"},
                {"isSynced", 0}};
    ProductFormValues lens = typed("IOL", "", "", "");
    lens.category = QStringLiteral("IOLs");
    // The older creation time stands beside a new update time, which shows that the two are not
    // mixed up. The empty price and stock fields arrive as 0.0, 0.0 and 0.
    QTest::newRow("an edited product keeps its id, code and creation; empty numbers are 0")
        << lens << ProductFormRules::Stamp{"p-9", "shop-1", "7400004", "2024-05-01 10:20:30", "2026-12-15 11:00:00"}
        << Json{{"id", "p-9"}, {"user_id", "shop-1"}, {"name", "IOL"}, {"brand", ""}, {"category", "IOLs"},
                {"barcode", "7400004"}, {"purchase_price", 0.0}, {"selling_price", 0.0}, {"quantity", 0},
                {"description", ""}, {"supplier", ""}, {"supplier_contact", ""}, {"created_at", "2024-05-01 10:20:30"},
                {"updated_at", "2026-12-15 11:00:00"}, {"name_lower", "iol"}, {"brand_lower", ""},
                {"supplier_lower", ""}, {"isSynced", 0}};
  }

  void shouldSendEighteenKeysForANewAndAnEditedProduct() {
    QFETCH(ProductFormValues, values);
    QFETCH(ProductFormRules::Stamp, stamp);
    QFETCH(Json, body);
    // Compared as text, so key order counts here as well. The body has the sixteen keys of the
    // record plus category, after the brand, and isSynced, at the end.
    QCOMPARE(QString::fromStdString(ProductFormRules::body(values, stamp).dump()), QString::fromStdString(body.dump()));
  }

  void shouldWriteDatesAndIdsAsTheBackendKeepsThem_data() {
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("text");
    // Milliseconds are dropped, not rounded: 30.999 seconds is written as 30.
    QTest::newRow("local time stays local") << QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30, 999))
                                            << "2024-05-01 10:20:30";
    // One second before the new year, so a conversion to a zone ahead of UTC would change even the
    // year in the text.
    QTest::newRow("UTC stays UTC") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59), Qt::UTC)
                                   << "2024-12-31 23:59:59";
  }

  void shouldWriteDatesAndIdsAsTheBackendKeepsThem() {
    QFETCH(QDateTime, moment);
    QFETCH(QString, text);
    QCOMPARE(ProductFormRules::toMySQLDate(moment), text);
    // Independent of the row, so it runs once for each: the id is the millisecond time and the
    // number passed with it, joined by an underscore.
    QCOMPARE(ProductFormRules::newId(1733000000123, 9998), QStringLiteral("1733000000123_9998"));
  }

  void shouldTakeTheEditedCreationTimeAsItCame_data() {
    QTest::addColumn<Json>("map");
    QTest::addColumn<Json>("createdAt");
    QTest::newRow("a local time") << Json{{"created_at", "2024-05-01T10:20:30.000"}} << Json("2024-05-01 10:20:30");
    // A creation time that cannot be parsed goes back word for word, so editing a product does not
    // wipe what the server had stored.
    QTest::newRow("a text that is no time") << Json{{"created_at", "last spring"}} << Json("last spring");
    QTest::newRow("none") << Json{{"created_at", nullptr}} << Json(nullptr);
  }

  void shouldTakeTheEditedCreationTimeAsItCame() {
    QFETCH(Json, map);
    QFETCH(Json, createdAt);
    QCOMPARE(ProductFormRules::editedCreatedAt(map), createdAt);
  }

  void shouldShowValuesAsTheListDoes_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");
    // The texts are worked out while the table is built, and the slot below only compares them.
    // Half past eleven at night in UTC would become 6 March in a zone ahead of it if the date were
    // converted.
    QTest::newRow("a date in its own calendar, UTC unconverted")
        << ProductDisplay::date(QDateTime(QDate(2025, 3, 5), QTime(23, 30), Qt::UTC)) << "05 Mar 2025";
    QTest::newRow("no date") << ProductDisplay::date(std::nullopt) << "";
    // A month number past 12 is held at December instead of reading beyond the names.
    QTest::newRow("a month past the year's end") << ProductDisplay::monthName(13) << "Dec";
    // Only the first letter of the whole text stays a capital; the part after the hyphen does not
    // start a new word.
    QTest::newRow("a brand in capitals") << ProductDisplay::capitalized(QStringLiteral("RAY-BAN")) << "Ray-ban";
    QTest::newRow("an empty brand") << ProductDisplay::capitalized(QString()) << "-";
    QTest::newRow("an empty name's letter") << ProductDisplay::avatarLetter(QString()) << "P";
    // The letter is raised by Unicode rules, so an accented first letter keeps its accent.
    QTest::newRow("a name's letter") << ProductDisplay::avatarLetter(QStringLiteral("ánfora")) << "Á";
    QTest::newRow("money, two decimals, no grouping") << ProductDisplay::money(QStringLiteral("$"), 1234.5)
                                                      << "$ 1234.50";
  }

  void shouldShowValuesAsTheListDoes() {
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    QCOMPARE(shown, expected);
  }

  void shouldGiveOneNameOneColourWhateverItsCaseAndBlanks() {
    const int colour = ProductDisplay::avatarColour(QStringLiteral("Hard Case"));
    // Both spellings come down to "hard case" once outer blanks and case are set aside, so a
    // product keeps its colour when its name is retyped.
    QCOMPARE(ProductDisplay::avatarColour(QStringLiteral("  hard CASE ")), colour);
    // The result is an index into six colours, so 6 itself would already be out of range.
    QVERIFY(colour >= 0 && colour < 6);
  }

  void shouldTellTheStockState_data() {
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<int>("state");
    // Stock below zero counts as out, the same as none at all.
    QTest::newRow("-3") << qint64(-3) << int(ProductDisplay::Stock::Out);
    QTest::newRow("0") << qint64(0) << int(ProductDisplay::Stock::Out);
    QTest::newRow("1") << qint64(1) << int(ProductDisplay::Stock::Low);
    // Five is the last low quantity and six the first ample one; these two rows pin that edge.
    QTest::newRow("5") << qint64(5) << int(ProductDisplay::Stock::Low);
    QTest::newRow("6") << qint64(6) << int(ProductDisplay::Stock::In);
  }

  void shouldTellTheStockState() {
    QFETCH(qint64, quantity);
    QFETCH(int, state);
    QCOMPARE(int(ProductDisplay::stock(quantity)), state);
  }
};

// The test class with its Q_OBJECT lives in a .cpp file, so the moc output has to be included
// after it; without that include the class would lack its meta-object and fail to link.
ZZ_TEST_GUILESS_MAIN(product_rules_test, ProductRulesTest)
#include "product_rules_test.moc"
