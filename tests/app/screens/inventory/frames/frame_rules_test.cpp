// The frame form's checks and records and the stock dialog's preview and confirmation,
// without widgets.

#include <QtTest>

#include "build_paths.h"
#include "l10n/localizer.h"
#include "screens/inventory/frames/model/frame_form_rules.h"
#include "screens/inventory/frames/model/frame_stock_state.h"
#include "screens/inventory/frames/model/stock_change.h"
#include "test_entries.h"

namespace {

using FrameField = FrameFormRules::Field;
using Mode = StockChange::Mode;
using Look = StockChange::AfterLook;

// A fixed UTC instant that every context passes as the current time, so the created and updated
// stamps can be compared exactly.
const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 30), Qt::UTC);

// A filled form that the tests alter one field at a time. The blanks around the brand and the
// empty minimum are deliberate: the record test expects "Lumen" and 0 from them.
FrameFormValues typed() {
  // Designated initializers must follow the order in which the fields are declared, so reordering
  // the struct means reordering them here too.
  return FrameFormValues{.brand = " Lumen ",
                         .model = "LM-1",
                         .color = "Brown",
                         .size = "52-18-140",
                         .gender = "Unisex",
                         .purchase = "100",
                         .selling = "150",
                         .stock = "4",
                         .minStock = ""};
}

// A saved frame whose values do not pass through the form unchanged: "Kids" comes back as
// "Unisex", 40.4 is written as "40.40", and a stock of -2 fails the form's check. The caller picks
// the barcode because an empty one is replaced on saving.
FrameModel stored(const QString& barcode) {
  return FrameModel{.id = "frame-7",
                    .barcode = barcode,
                    .brand = "Vista",
                    .model_number = "VS-8",
                    .gender = "Kids",
                    .purchase_price = 40.4,
                    .selling_price = 99.5,
                    .stock_quantity = -2,
                    .total_sold = 12,
                    .total_revenue = 1194,
                    .created_at = QDateTime(QDate(2024, 1, 2), QTime(9, 0), Qt::UTC)};
}

// Supplies the clock, the user and both generators, so a record's generated values are known
// beforehand. An empty optional means a new frame; a filled one means an edit, which keeps its id
// and takes the generated barcode only if it had none.
FrameFormRules::Context context(std::optional<FrameModel> edited) {
  return {.edited = std::move(edited),
          .userId = "shop-1",
          .now = kNow,
          .newBarcode = [] { return QStringLiteral("1234567"); },
          .newId = [] { return QStringLiteral("new-uuid"); }};
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// test of the same name. The two must be renamed together, and the names in QFETCH and QTEST must
// match the column names.
class FrameRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // The localizer is one shared instance, so its language carries over from test to test. English
  // is the baseline, and a test that loads another language has to load English again.
  void initTestCase() {
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // The error columns hold message keys, not translated texts; an empty one means that the field
  // passes.
  void shouldCheckEachFieldOnlyAsItsRuleSays_data() {
    QTest::addColumn<QString>("purchase");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("minStock");
    QTest::addColumn<QString>("purchaseError");
    QTest::addColumn<QString>("stockError");
    QTest::addColumn<QString>("minStockError");

    QTest::newRow("all pass, an empty minimum too") << "100" << "0" << "" << "" << "" << "";
    // Blanks count as nothing entered, so the required error comes before any complaint about the
    // number.
    QTest::newRow("blanks only") << "  " << " " << "" << "required_field_error" << "required_field_error" << "";
    QTest::newRow("a free frame") << "0" << "3" << "0" << "greater_than_zero_error" << "" << "";
    // The purchase text ends in the letter O, not a zero. A minimum of 1.5 is a number but not a
    // whole one, so it gets the integer error.
    QTest::newRow("not numbers") << "1O" << "x" << "1.5" << "enter_valid_num_error" << "enter_valid_int_error"
                                 << "enter_valid_int_error";
    // A negative price shares its key with a price of zero, while the two counts, for which zero
    // is fine, have a key of their own.
    QTest::newRow("below nothing") << "-3" << "-1" << "-2" << "greater_than_zero_error" << "cannot_be_negative_error"
                                   << "cannot_be_negative_error";
    QTest::newRow("blanks around and a sign") << " 12.5 " << " +3 " << "2" << "" << "" << "";
  }

  void shouldCheckEachFieldOnlyAsItsRuleSays() {
    QFETCH(QString, purchase);
    QFETCH(QString, stock);
    QFETCH(QString, minStock);
    FrameFormValues values = typed();
    values.purchase = purchase;
    values.selling = "500";
    values.stock = stock;
    values.minStock = minStock;

    const QMap<FrameField, const char*> errors = FrameFormRules::fieldErrors(values);

    // A field without an error is absent from the map; the default "" turns that into the empty
    // text the rows expect.
    const auto errorOf = [&](FrameField field) { return QString::fromLatin1(errors.value(field, "")); };
    QTEST(errorOf(FrameField::Purchase), "purchaseError");
    QTEST(errorOf(FrameField::Stock), "stockError");
    QTEST(errorOf(FrameField::MinStock), "minStockError");
    QCOMPARE(errorOf(FrameField::Brand), QString());
  }

  // Covers both ways of being empty, a lone blank and no text at all. If a key were absent,
  // value() would give a null pointer, which fromLatin1 turns into a null string, so the
  // comparison fails instead of crashing.
  void shouldRequireABrandAndAModel() {
    FrameFormValues values = typed();
    values.brand = " ";
    values.model.clear();

    const QMap<FrameField, const char*> errors = FrameFormRules::fieldErrors(values);

    QCOMPARE(QString::fromLatin1(errors.value(FrameField::Brand)), QStringLiteral("required_field_error"));
    QCOMPARE(QString::fromLatin1(errors.value(FrameField::Model)), QStringLiteral("required_field_error"));
  }

  // The order of the two prices is asked through pricesInOrder, apart from the checks on single
  // fields. Equal prices are in order.
  void shouldAcceptASellingPriceNotBelowThePurchasePrice_data() {
    QTest::addColumn<QString>("purchase");
    QTest::addColumn<QString>("selling");
    QTest::addColumn<bool>("inOrder");

    QTest::newRow("equal") << "100" << "100" << true;
    QTest::newRow("above") << "100" << "101" << true;
    QTest::newRow("below") << "100" << "99" << false;
    // Compared as text, "9.5" would come after "10" because 9 sorts after 1, and the row would
    // fail.
    QTest::newRow("decimals compared as numbers") << "9.5" << "10" << true;
  }

  void shouldAcceptASellingPriceNotBelowThePurchasePrice() {
    QFETCH(QString, purchase);
    QFETCH(QString, selling);
    FrameFormValues values = typed();
    values.purchase = purchase;
    values.selling = selling;

    QTEST(FrameFormRules::pricesInOrder(values), "inOrder");
  }

  void shouldLetOnlyDigitsHyphensAndSlashesIntoTheSize_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("eye, bridge, temple") << "52-18-140" << true;
    QTest::newRow("with a slash") << "52/18" << true;
    QTest::newRow("a letter") << "52a" << false;
    QTest::newRow("a blank") << "52 18" << false;
  }

  void shouldLetOnlyDigitsHyphensAndSlashesIntoTheSize() {
    QFETCH(QString, text);
    // The match has to cover the whole text. For "52a" anything captured is shorter than its three
    // characters, so the text is refused.
    QTEST(FrameFormRules::sizeCharacter().match(text).capturedLength() == text.size(), "accepted");
  }

  // Prices are written with two decimals, and a negative stock is shown as it is, not raised to
  // zero, so the form reports it until the user corrects it. A gender of "Kids" starts as
  // "Unisex", the same value an empty form starts with.
  void shouldStartAnEditFromTheStoredFrameToTheMinorUnit() {
    const FrameFormValues values = FrameFormRules::startingValues(stored("555"));

    QCOMPARE(values.purchase, QStringLiteral("40.40"));
    QCOMPARE(values.selling, QStringLiteral("99.50"));
    QCOMPARE(values.stock, QStringLiteral("-2"));
    QCOMPARE(values.gender, QStringLiteral("Unisex"));
    QCOMPARE(QString::fromLatin1(FrameFormRules::fieldErrors(values).value(FrameField::Stock)),
             QStringLiteral("cannot_be_negative_error"));
    QCOMPARE(FrameFormRules::startingValues(std::nullopt).gender, QStringLiteral("Unisex"));
  }

  void shouldBuildTheRecordOfANewFrame() {
    const FrameModel frame = FrameFormRules::record(typed(), context(std::nullopt));

    QCOMPARE(frame.id, QStringLiteral("new-uuid"));
    QCOMPARE(frame.barcode, QStringLiteral("1234567"));
    QCOMPARE(frame.user_id, QStringLiteral("shop-1"));
    QCOMPARE(frame.brand, QStringLiteral("Lumen"));
    QCOMPARE(frame.gender, QStringLiteral("Unisex"));
    QCOMPARE(frame.purchase_price, 100.0);
    QCOMPARE(frame.stock_quantity, 4);
    QCOMPARE(frame.min_stock_level, 0);
    QCOMPARE(frame.total_sold, 0);
    QCOMPARE(frame.created_at, kNow);
    QCOMPARE(frame.updated_at, kNow);
  }

  void shouldKeepWhatAnEditDoesNotChange_data() {
    QTest::addColumn<QString>("storedBarcode");
    QTest::addColumn<QString>("savedBarcode");

    QTest::newRow("with a barcode") << "4100007" << "4100007";
    QTest::newRow("without one it gets a new one") << "" << "1234567";
  }

  // The stock is set to 3 because the stored -2 would not pass the form's check. Id, sales totals
  // and creation time come from the stored frame; only the update stamp moves to now. The gender
  // is not kept, since the form already started it as "Unisex".
  void shouldKeepWhatAnEditDoesNotChange() {
    QFETCH(QString, storedBarcode);
    const FrameModel before = stored(storedBarcode);
    FrameFormValues values = FrameFormRules::startingValues(before);
    values.stock = "3";

    const FrameModel frame = FrameFormRules::record(values, context(before));

    QCOMPARE(frame.id, before.id);
    QTEST(frame.barcode, "savedBarcode");
    QCOMPARE(frame.purchase_price, 40.4);
    QCOMPARE(frame.selling_price, 99.5);
    QCOMPARE(frame.total_sold, before.total_sold);
    QCOMPARE(frame.total_revenue, before.total_revenue);
    QCOMPARE(frame.created_at, before.created_at);
    QCOMPARE(frame.updated_at, kNow);
    QCOMPARE(frame.gender, QStringLiteral("Unisex"));
  }

  // A frame of 41.75 and 89.50 whose colour alone is changed keeps its prices, in a
  // language that writes them with a comma too.
  void shouldKeepThePricesOfAnEditToTheMinorUnit_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("fr") << "fr";
    QTest::newRow("ar") << "ar";
  }

  // startingValues writes the prices and record reads them back, so both must run under the same
  // language.
  void shouldKeepThePricesOfAnEditToTheMinorUnit() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    FrameModel before = stored("555");
    before.purchase_price = 41.75;
    before.selling_price = 89.5;
    FrameFormValues values = FrameFormRules::startingValues(before);
    values.color = "Silver";

    const FrameModel frame = FrameFormRules::record(values, context(before));
    // English returns before the comparisons, because a failed one leaves the function at once and
    // the next tests would run in the wrong language.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));

    QCOMPARE(frame.purchase_price, 41.75);
    QCOMPARE(frame.selling_price, 89.5);
    QCOMPARE(frame.color, QStringLiteral("Silver"));
  }

  // What a user types into a price: read in their language, a hundredfold price never
  // stored, an amount that reads two ways refused.
  void shouldReadTypedPricesInTheUsersLanguage_data() {
    // The price column counts only where the error is empty; the 0.0 in the refused rows is never
    // compared.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("error");
    QTest::newRow("a point in English") << "en" << "59.99" << 59.99 << "";
    QTest::newRow("a comma in French") << "fr" << "150,50" << 150.5 << "";
    QTest::newRow("a point in French") << "fr" << "19.50" << 19.5 << "";
    // The text could mean 150.50 or 15050, so it is refused, not guessed at.
    QTest::newRow("a comma in English reads two ways") << "en" << "150,50" << 0.0 << "enter_valid_num_error";
    // An amount finer than two decimals is refused, not rounded.
    QTest::newRow("a third decimal") << "en" << "19.505" << 0.0 << "enter_valid_num_error";
    QTest::newRow("beyond the largest amount") << "en" << "1000000000" << 0.0 << "enter_valid_num_error";
  }

  void shouldReadTypedPricesInTheUsersLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QString, error);
    QVERIFY(Localizer::instance().load(language));
    FrameFormValues values = typed();
    values.purchase = text;
    values.selling = text;

    const QMap<FrameField, const char*> errors = FrameFormRules::fieldErrors(values);
    // The record is built even from refused text, so record must cope with a price it cannot read.
    // Its result is looked at only when no error is expected.
    const FrameModel frame = FrameFormRules::record(values, context(std::nullopt));
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));

    QCOMPARE(QString::fromLatin1(errors.value(FrameField::Selling, "")), error);
    if (error.isEmpty()) {
      QTEST(frame.selling_price, "price");
      QTEST(frame.purchase_price, "price");
    }
  }

  void shouldPreviewTheStockAfterTheChange_data() {
    QTest::addColumn<qint64>("current");
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("after");
    QTest::addColumn<Look>("look");

    // The LL suffix makes the literals match the qint64 columns; Qt Test rejects a plain int
    // there.
    QTest::newRow("adding") << 5LL << 2LL << Mode::Add << "4" << "+4" << "9" << Look::Fine;
    QTest::newRow("removing all, with a minimum") << 5LL << 1LL << Mode::Remove << "5" << "\u22125" << "0" << Look::Low;
    // A minimum of 0 means there is none, so even an empty stock looks fine here, while
    // frameStockState calls the same quantity out.
    QTest::newRow("removing all, without one") << 5LL << 0LL << Mode::Remove << "5" << "\u22125" << "0" << Look::Fine;
    // 5 - 2 = 3 equals the minimum, and reaching it already counts as low.
    QTest::newRow("down to the minimum") << 5LL << 3LL << Mode::Remove << " 2 " << "\u22122" << "3" << Look::Low;
    // The preview shows the shortfall, 5 - 6 = -1, without clamping it to zero; confirm refuses
    // the same quantity.
    QTest::newRow("more than there is") << 5LL << 0LL << Mode::Remove << "6" << "\u22126" << "-1" << Look::Negative;
    QTest::newRow("thousands grouped") << 1500LL << 0LL << Mode::Add << "+1000" << "+1,000" << "2,500" << Look::Fine;
    QTest::newRow("zero") << 5LL << 0LL << Mode::Add << "0" << "—" << "—" << Look::Invalid;
    QTest::newRow("a negative number") << 5LL << 0LL << Mode::Add << "-3" << "—" << "—" << Look::Invalid;
    QTest::newRow("letters") << 5LL << 0LL << Mode::Remove << "3a" << "—" << "—" << Look::Invalid;
  }

  void shouldPreviewTheStockAfterTheChange() {
    QFETCH(qint64, current);
    QFETCH(qint64, minimum);
    QFETCH(Mode, mode);
    QFETCH(QString, text);

    const StockChange::Preview preview = StockChange(current, minimum).preview(mode, text);

    QTEST(preview.changeText, "change");
    QTEST(preview.afterText, "after");
    QTEST(preview.look, "look");
  }

  // A delta of 0 stands for no result. That is unambiguous because a quantity of zero is itself
  // refused.
  void shouldConfirmOnlyAQuantityThatCanBeApplied_data() {
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("delta");
    QTest::addColumn<QString>("message");

    QTest::newRow("add 3") << Mode::Add << "3" << 3LL << "";
    // Removing everything is allowed although it goes below the minimum of 1; only the stock
    // itself limits a removal.
    QTest::newRow("remove all 5") << Mode::Remove << "5" << -5LL << "";
    QTest::newRow("remove 6 of 5") << Mode::Remove << "6" << 0LL << "insufficient_stock_error";
    QTest::newRow("empty") << Mode::Add << "" << 0LL << "enter_valid_qty_error";
    QTest::newRow("zero") << Mode::Remove << "0" << 0LL << "enter_valid_qty_error";
    QTest::newRow("negative") << Mode::Add << "-2" << 0LL << "enter_valid_qty_error";
  }

  void shouldConfirmOnlyAQuantityThatCanBeApplied() {
    QFETCH(Mode, mode);
    QFETCH(QString, text);
    QFETCH(qint64, delta);

    const StockChange::Confirmation confirmation = StockChange(5, 1).confirm(mode, text);

    QCOMPARE(confirmation.result.has_value(), delta != 0);
    // A refused row falls back to a default result, whose delta must be 0 for this to hold.
    QCOMPARE(confirmation.result.value_or(StockUpdateResult{}).delta, delta);
    QTEST(QString::fromLatin1(confirmation.messageKey ? confirmation.messageKey : ""), "message");
  }

  // Out is decided first, for any quantity of zero or less. After that a quantity up to and
  // including a positive minimum is low: 5 of 5 is low, 6 of 5 is in stock.
  void shouldTellOutLowAndInStockApart_data() {
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<FrameStockState>("state");

    QTest::newRow("none left, whatever the minimum") << 0LL << 0LL << FrameStockState::Out;
    QTest::newRow("below none") << -2LL << 3LL << FrameStockState::Out;
    QTest::newRow("one, minimum one") << 1LL << 1LL << FrameStockState::Low;
    QTest::newRow("three, minimum five") << 3LL << 5LL << FrameStockState::Low;
    QTest::newRow("five, minimum five") << 5LL << 5LL << FrameStockState::Low;
    QTest::newRow("six, minimum five") << 6LL << 5LL << FrameStockState::In;
    QTest::newRow("three, no minimum") << 3LL << 0LL << FrameStockState::In;
    QTest::newRow("one, a minimum below one") << 1LL << -1LL << FrameStockState::In;
  }

  void shouldTellOutLowAndInStockApart() {
    QFETCH(qint64, quantity);
    QFETCH(qint64, minimum);
    QTEST(frameStockState(quantity, minimum), "state");
  }

  // The upper bound is 2147483648, one more than the largest 32-bit int, so that value passes
  // unchanged and only larger sums are cut.
  void shouldClampTheNewStockToZeroAndTwoToTheThirtyFirst_data() {
    QTest::addColumn<qint64>("current");
    QTest::addColumn<qint64>("delta");
    QTest::addColumn<qint64>("quantity");

    QTest::newRow("in range") << 3LL << -2LL << 1LL;
    QTest::newRow("below zero") << 3LL << -5LL << 0LL;
    QTest::newRow("one past the largest int") << 2147483647LL << 1LL << 2147483648LL;
    QTest::newRow("far past it") << 2147483647LL << 100LL << 2147483648LL;
    // Adding 5 to the largest qint64 would overflow, which is undefined for signed numbers, so the
    // bound has to be applied without forming that sum.
    QTest::newRow("a sum past 64 bits") << std::numeric_limits<qint64>::max() << 5LL << 2147483648LL;
  }

  void shouldClampTheNewStockToZeroAndTwoToTheThirtyFirst() {
    QFETCH(qint64, current);
    QFETCH(qint64, delta);
    QTEST(StockChange::clamped(current, delta), "quantity");
  }
};

// The moc include after this is needed because a class with Q_OBJECT is defined in a source file
// and not in a header.
ZZ_TEST_GUILESS_MAIN(frame_rules_test, FrameRulesTest)
#include "frame_rules_test.moc"
