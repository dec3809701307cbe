/*
 * Turns form states into order records and compares the JSON with written-out expectations. The
 * usual path is the build helper: OrderAmounts::of settles the typed amounts, then
 * OrderRecordWriter::order writes the record at a fixed time. Some tests go round the loop,
 * loading a record into a form through OrderLoader and building it again to see that money or
 * quantities survive. Others check refused input, the sale and ledger entries derived from an
 * order, date conversion and the reset for the next order. Tax and language are set outside the
 * form state, so they must be in place before build is called.
 */
#include "order_record_test.h"

#include <QtTest>

#include "build_paths.h"
#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "order_fixtures.h"
#include "screens/customers/model/cart_item.h"
#include "screens/customers/order/order_amounts.h"
#include "screens/customers/order/order_loader.h"
#include "screens/customers/order/order_pair_columns.h"
#include "screens/customers/order/order_record_writer.h"
#include "screens/customers/order/order_reset.h"
#include "screens/customers/order/order_totals.h"
#include "screens/customers/model/eye_data_controllers.h"
#include "test_harness.h"

using namespace order_fixtures;

namespace {

// Handed to each build as the prescription and put into the expected records by withTail, so both
// sides share one value.
const Json kEyes{{"RIGHT EYE SPH", "-1.25"}};

// Calling value() requires amounts that can be read, so the test of unreadable amounts asks
// OrderAmounts::of directly and does not come through here.
OrderRecordWriter::Built build(const OrderFormState& state, bool itemsOnServer, bool isEdit = false) {
  return OrderRecordWriter::order(state, kEyes, OrderAmounts::of(state).value(),
                                  {.shopId = QStringLiteral("shop-1"),
                                   .itemsOnServer = itemsOnServer,
                                   .isEdit = isEdit,
                                   .now = fixedNow()});
}

// Two pairs typed as free text; the first has its right lens from stock and two of it.
OrderFormState pairListOrder() {
  OrderFormState state = singlePairOrder();
  // Frame and lenses are taken out of the inputs, so whatever the record says about pairs must
  // come from the cart list.
  state._selectedFrame.reset();
  state._selectedLensRight.reset();
  state._isCustomLensLeft = false;
  state._customLensLeftController.clear();
  // The total is 150 + 220.50. The quantity of two on the first pair does not enter it.
  state._totalController = QStringLiteral("370.50");
  state._discountController.clear();
  state._advanceController = QStringLiteral("0");
  state._cartItems = {
      cart_item::_cartItemFromPair({.frameDetails = QStringLiteral("Vintage round"),
                                    .rightLensId = QStringLiteral("L1"),
                                    .rightLensDetails = lensText(),
                                    .price = 150,
                                    .qty = 2,
                                    .priceKnown = true}),
      cart_item::_cartItemFromPair({.frameDetails = QStringLiteral("Rimless"),
                                    .rightLensDetails = QStringLiteral("Photochromic"),
                                    .price = 220.5,
                                    .priceKnown = true}),
  };
  return state;
}

// The figures are passed as JSON text because the number's form is part of the check: a whole
// total is written as 1000 but the subtotal as 1000.0, hence the added ".0". The key named
// discount holds what is due after the discount, for example 900 when 100 is taken off 1000.
// Subtotal equals total here, which holds for these rows without tax.
Json head(const char* dueAfterDiscount, const char* advance, const char* balance, const char* total) {
  const std::string subtotal = std::string(total).find('.') == std::string::npos ? std::string(total) + ".0" : total;
  return Json::parse(std::string(R"({"user_id":"shop-1","name":"Ali Khan","age":34,"dob":"1990-03-05",)"
                                 R"("gender":"Male","contact_number":"0300 1234567","whatsapp_number":"03001234567",)"
                                 R"("payment_method":"Card","payment_type":"Card","date":"2026-08-05 14:30:00",)"
                                 R"("due_date":"2026-08-07 18:00:00","serial":"","subtotal":)") +
                     subtotal + R"(,"tax_rate":0.0,"tax_amount":0.0,"total_amount":)" + total +
                     R"(,"discount":)" + dueAfterDiscount + R"(,"advance_amount":)" + advance + R"(,"balance":)" +
                     balance + "}");
}

// Keys are added in the order the writer must produce: pair columns, eye data, the fixed tail,
// then the items. The records are compared as text, so moving a block here breaks the golden rows.
Json withTail(Json record, const Json& columns, std::optional<Json> items) {
  for (const auto& [key, value] : columns.items()) {
    record[key] = value;
  }
  record["eye_data"] = kEyes;
  const Json rest = Json::parse(R"({"remarks":"","fulfillment_mode":"Self-Collection",
      "delivery_address":"","is_outsourced":false,"vendor_name":"","referred_by_doctor":null,
      "status":"pending"})");
  for (const auto& [key, value] : rest.items()) {
    record[key] = value;
  }
  // Without items the key is missing altogether, which differs from being present as null.
  if (items) {
    record["items_json"] = *items;
  }
  return record;
}

}  // namespace

void OrderRecordTest::init() { TestHarness::resetGlobalState(); }

void OrderRecordTest::shouldWriteTheGoldenRecord_data() {
  QTest::addColumn<bool>("pairList");
  QTest::addColumn<bool>("itemsOnServer");
  QTest::addColumn<QByteArray>("expected");
  const std::string lens = lensText().toStdString();
  // A total of 1000 with 900 due after the discount and 300 paid in advance leaves 600.
  const Json single = head("900", "300", "600", "1000");
  const Json list = head("370.5", "0", "370.5", "370.5");
  // The left lens is typed, so it has details but a null id. The price is the whole total before
  // the discount, 1000.
  const Json singleItems = Json::array({Json{{"frame_id", "F1"},
                                             {"frame_details", "Ray-Ban RB100 (Black, 52)"},
                                             {"right_lens_id", "L1"},
                                             {"left_lens_id", nullptr},
                                             {"right_lens_details", lens},
                                             {"left_lens_details", "Blue cut"},
                                             {"price", 1000.0},
                                             {"qty", 1}}});
  // A missing id is null while a missing description is an empty string; the quantity falls back
  // to 1 where the pair gave none.
  const Json listItems = Json::array(
      {Json{{"frame_id", nullptr}, {"frame_details", "Vintage round"}, {"right_lens_id", "L1"},
            {"left_lens_id", nullptr}, {"right_lens_details", lens}, {"left_lens_details", ""},
            {"price", 150.0}, {"qty", 2}},
       Json{{"frame_id", nullptr}, {"frame_details", "Rimless"}, {"right_lens_id", nullptr},
            {"left_lens_id", nullptr}, {"right_lens_details", "Photochromic"}, {"left_lens_details", ""},
            {"price", 220.5}, {"qty", 1}}});
  // Frame texts and lens texts of the pairs are joined by a line of dashes. Lens ids are joined by
  // three bars, both between right and left and between pairs, so L1 followed by three absent ids
  // ends in bars alone. Absent ids keep their place, which lets a reader match an id to its pair
  // and side.
  const Json listColumns{{"frame_id", ""},
                         {"frame_details", "Vintage round\n---\nRimless"},
                         {"lens_id", "L1|||||||||"},
                         {"lens_details", "Right: " + lens + "\n---\nRight: Photochromic"}};
  // Without an items column the frame text also carries a price, here 600.0, equal to the balance.
  // The next row, with items on the server, has the same text without it.
  QTest::newRow("one pair, columns only")
      << false << false
      << QByteArray::fromStdString(
             withTail(single,
                      Json{{"frame_id", "F1"},
                           {"frame_details", "Ray-Ban RB100 (Black, 52) - Price: 600.0"},
                           {"lens_id", "L1|||"},
                           {"lens_details", "Right: " + lens + "\nLeft: Blue cut"}},
                      std::nullopt)
                 .dump());
  QTest::newRow("one pair, items on the server")
      << false << true
      << QByteArray::fromStdString(withTail(single,
                                            Json{{"frame_id", "F1"},
                                                 {"frame_details", "Ray-Ban RB100 (Black, 52)"},
                                                 {"lens_id", "L1|||"},
                                                 {"lens_details", "Right: " + lens + "\nLeft: Blue cut"}},
                                            singleItems)
                                       .dump());
  QTest::newRow("pair list, columns only")
      << true << false << QByteArray::fromStdString(withTail(list, listColumns, std::nullopt).dump());
  // Assigning to a key that exists keeps its position, so the copy stays in the order the text
  // comparison needs.
  Json serverColumns = listColumns;
  serverColumns["frame_id"] = nullptr;  // no pair has a frame from stock, and the inputs do not count
  QTest::newRow("pair list, items on the server")
      << true << true << QByteArray::fromStdString(withTail(list, serverColumns, listItems).dump());
}

void OrderRecordTest::shouldWriteTheGoldenRecord() {
  QFETCH(bool, pairList);
  QFETCH(bool, itemsOnServer);
  QFETCH(QByteArray, expected);
  const OrderRecordWriter::Built built = build(pairList ? pairListOrder() : singlePairOrder(), itemsOnServer);
  // Checked first so that a refused order shows the writer's own reason instead of a long
  // difference between two JSON texts.
  QVERIFY2(built.error.isEmpty(), qPrintable(built.error));
  // Comparing the dumped text catches a changed key order or a number type that moved between 1000
  // and 1000.0, which a comparison of values could let pass.
  QCOMPARE(QByteArray::fromStdString(built.record.dump()), expected);
}

void OrderRecordTest::shouldSettleTheAmounts_data() {
  QTest::addColumn<QString>("total");
  QTest::addColumn<QString>("discount");
  QTest::addColumn<bool>("percent");
  QTest::addColumn<QString>("advance");
  QTest::addColumn<double>("taxRate");
  QTest::addColumn<bool>("inclusive");
  QTest::addColumn<QByteArray>("expected");  // total_amount, discount, advance, balance, subtotal, tax
  // Ten percent off 1000 leaves 900, and 300 in advance leaves 600. With tax off the subtotal
  // stays at 1000, the total before the discount.
  QTest::newRow("10 % off, tax off") << "1000" << "10" << true << "300" << 0.0 << false
                                      << QByteArray("1000 900 300 600 1000.0 0.0");
  // The advance is recorded as typed, 2000, but the balance stops at 0 and does not become -1000.
  QTest::newRow("advance above the total") << "1000" << "" << false << "2000" << 0.0 << false
                                           << QByteArray("1000 1000 2000 0 1000.0 0.0");
  // A discount larger than the total brings the amount due to 0, not to -300.
  QTest::newRow("discount above the total") << "500" << "800" << false << "0" << 0.0 << false
                                            << QByteArray("500 0 0 0 500.0 0.0");
  QTest::newRow("decimals of the total kept") << "150.75" << "" << false << "" << 0.0 << false
                                              << QByteArray("150.75 150.75 0 150.75 150.75 0.0");
  QTest::newRow("half a unit in the balance") << "370.50" << "" << false << "70" << 0.0 << false
                                              << QByteArray("370.5 370.5 70 300.5 370.5 0.0");
  // 2999 less 15 % is 2549.15. Tax on that is 382.3725, rounded to 382.37, and the sum is 2931.52.
  // With tax on, the subtotal is the amount after the discount.
  QTest::newRow("15 % off and 15 % tax") << "2999" << "15" << true << "" << 15.0 << false
                                         << QByteArray("2999 2549.15 0 2931.52 2549.15 382.37");
  // 900 after the discount plus 135 tax makes 1035, less the advance of 300 gives 735.
  QTest::newRow("tax added at 15 %") << "1000" << "100" << false << "300" << 15.0 << false
                                     << QByteArray("1000 900 300 735 900.0 135.0");
  // The price already holds the tax: 1150 / 1.15 = 1000, so 150 is tax. Nothing is added on top,
  // and the balance is 1150 - 150 = 1000.
  QTest::newRow("tax included at 15 %") << "1150" << "" << false << "150" << 15.0 << true
                                        << QByteArray("1150 1150 150 1000 1000.0 150.0");
}

void OrderRecordTest::shouldSettleTheAmounts() {
  QFETCH(QString, total);
  QFETCH(QString, discount);
  QFETCH(bool, percent);
  QFETCH(QString, advance);
  QFETCH(double, taxRate);
  QFETCH(bool, inclusive);
  QFETCH(QByteArray, expected);
  useTax(taxRate, inclusive);
  OrderFormState state = singlePairOrder();
  state._totalController = total;
  state._discountController = discount;
  state._isPercentDiscount = percent;
  state._advanceController = advance;
  const Json record = build(state, false).record;
  QStringList got;
  // The values are dumped rather than read as doubles, so the rows also fix which figures are
  // written with a decimal point.
  for (const char* key : {"total_amount", "discount", "advance_amount", "balance", "subtotal", "tax_amount"}) {
    got << QString::fromStdString(record.at(key).dump());
  }
  QCOMPARE(got.join(QLatin1Char(' ')).toUtf8(), expected);
}

void OrderRecordTest::shouldReadTypedAmountsInTheUsersLanguage() {
  Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
  QVERIFY(Localizer::instance().load(QStringLiteral("fr")));
  OrderFormState state = singlePairOrder();
  state._totalController = QStringLiteral("1000");
  // Read as a percentage, 12,5 takes 125 off 1000 and leaves 875; the advance of 300,75 then
  // leaves 574.25. A comma that was dropped or cut the number short would change these figures.
  state._discountController = QStringLiteral("12,5");
  state._advanceController = QStringLiteral("300,75");
  const Json record = build(state, false).record;
  QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  QCOMPARE(record.at("discount").dump(), std::string("875"));
  QCOMPARE(record.at("advance_amount").dump(), std::string("300.75"));
  QCOMPARE(record.at("balance").dump(), std::string("574.25"));
}

// Saved under one tax and reopened, perhaps after the shop's rate changed: saved again
// untouched, the order keeps every figure, its own rate included.
void OrderRecordTest::shouldSaveAnUntouchedOrderWithTheSameMoney_data() {
  QTest::addColumn<QString>("total");
  QTest::addColumn<QString>("discount");
  QTest::addColumn<bool>("percent");
  QTest::addColumn<QString>("advance");
  QTest::addColumn<QList<double>>("taxes");  // saved at: rate, inclusive; reopened at: rate, inclusive
  QTest::addColumn<QString>("balance");
  // The taxed total of 2931.52 less the advance of 100.25 gives 2831.27.
  QTest::newRow("15 % off") << "2999" << "15" << true << "100.25" << QList<double>{15, 0, 15, 0} << "2831.27";
  QTest::newRow("all of it off") << "100" << "100" << false << "" << QList<double>{0, 0, 0, 0} << "0";
  QTest::newRow("100 % off, taxed") << "100" << "100" << true << "" << QList<double>{15, 0, 15, 0} << "0";
  // 1000 plus 150 tax less 100 is 1050. Working it out again at the new 17 % would give 1070.
  QTest::newRow("the rate raised since") << "1000" << "" << false << "100" << QList<double>{15, 0, 17, 0} << "1050";
  QTest::newRow("tax turned on since") << "1000" << "" << false << "100" << QList<double>{0, 0, 17, 0} << "900";
  // The tax was inside the 1150, so 150 in advance leaves 1000. Reading the same price with tax on
  // top would raise the balance of an order nobody touched.
  QTest::newRow("prices held the tax, now added on top")
      << "1150" << "" << false << "150" << QList<double>{15, 1, 17, 0} << "1000";
}

void OrderRecordTest::shouldSaveAnUntouchedOrderWithTheSameMoney() {
  QFETCH(QString, total);
  QFETCH(QString, discount);
  QFETCH(bool, percent);
  QFETCH(QString, advance);
  QFETCH(QList<double>, taxes);
  QFETCH(QString, balance);
  // The list holds doubles, so the inclusive flag travels as 0 or 1 and is turned back into a bool
  // here.
  useTax(taxes[0], taxes[1] > 0);
  OrderFormState first = singlePairOrder();
  first._totalController = total;
  first._discountController = discount;
  first._isPercentDiscount = percent;
  first._advanceController = advance;
  const Json saved = build(first, false).record;
  // QString::number writes six significant digits by default. 2831.27 just fits; a row with a
  // larger balance and cents would need another comparison.
  QCOMPARE(QString::number(saved.at("balance").get<double>()), balance);

  // The tax changes after the order is saved and before it is loaded, so the old rate can reach
  // the second record only through the first one.
  useTax(taxes[2], taxes[3] > 0);
  OrderFormState reopened = singlePairOrder();
  EyeDataControllers eyes;
  OrderLoader::_loadExistingData(reopened, eyes, saved, true);
  // The balance on screen must already match the saved one right after loading, before anything is
  // typed or saved.
  QCOMPARE(reopened._balanceController, TypedMoney::fieldText(*TypedMoney::fromUnits(saved.at("balance").get<double>())));
  const Json again = build(reopened, false, true).record;
  // Just the money keys are compared, since the second build is an edit and leaves out the status
  // that the first one wrote.
  for (const char* key : {"subtotal", "tax_rate", "tax_amount", "total_amount", "discount", "advance_amount", "balance"}) {
    QCOMPARE(QString::fromStdString(again.at(key).dump()), QString::fromStdString(saved.at(key).dump()));
  }
}

void OrderRecordTest::shouldRefuseAmountsNoFieldTakes_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::newRow("nineteen digits") << "total" << "1234567890123456789";
  QTest::newRow("beyond the largest amount") << "advance" << "1000000000";
  QTest::newRow("third decimal") << "discount" << "1.005";
  QTest::newRow("below zero") << "advance" << "-5";
  // The last character is the letter O, not a zero. Reading just the leading digits would quietly
  // take 12.
  QTest::newRow("letters") << "total" << "12O";
}

void OrderRecordTest::shouldRefuseAmountsNoFieldTakes() {
  QFETCH(QString, field);
  QFETCH(QString, typed);
  OrderFormState state = singlePairOrder();
  // A name other than total or advance falls through to the discount, so a misspelt field in a
  // data row would test the wrong input without failing for it.
  QString& text = field == u"total" ? state._totalController
                  : field == u"advance" ? state._advanceController
                                        : state._discountController;
  text = typed;
  QVERIFY(!OrderAmounts::of(state));
  // With an amount that cannot be read the balance is left empty, so no figure appears that does
  // not match the inputs.
  OrderTotals::_calculateBalance(state);
  QVERIFY(state._balanceController.isEmpty());
}

void OrderRecordTest::shouldRefuseAnAgeThatIsNoWholeNumber() {
  OrderFormState state = singlePairOrder();
  // Four and the letter O. The amounts are readable, so the refusal comes from the writer, which
  // reports an error and leaves the record null for the caller to stop on.
  state._ageController = QStringLiteral("4O");
  const OrderRecordWriter::Built built = build(state, false);
  QVERIFY(!built.error.isEmpty());
  QVERIFY(built.record.is_null());
}

void OrderRecordTest::shouldSendAnEmptyAgeAsNull() {
  OrderFormState state = singlePairOrder();
  state._ageController = QStringLiteral("  ");
  // 31 February has the right shape but is no date, so it is sent as null and not rolled over into
  // March. The age of blanks counts as empty, and the doctor's name loses its outer spaces.
  state._dobController = QStringLiteral("31/02/1990");
  state._doctorController = QStringLiteral(" Dr. Rana ");
  const Json record = build(state, false, true).record;
  QVERIFY(record.at("age").is_null());
  QVERIFY(record.at("dob").is_null());
  QCOMPARE(record.at("referred_by_doctor").get<std::string>(), std::string("Dr. Rana"));
  QVERIFY(!record.contains("status"));  // an edit keeps its status
}

void OrderRecordTest::shouldWriteTheSaleAndTheLedgerEntryWithTheirKeys() {
  OrderFormState state = singlePairOrder();
  state._selectedVendorId = QStringLiteral("V7");
  Json order = build(state, false).record;
  // The form writes an empty serial, so one is filled in before the sale and the ledger entry copy
  // it.
  order["serial"] = "1042";
  // The advance goes in as hundredths, so 30000 is written as 300 in both the remarks and the
  // amount. The products are a JSON text inside a JSON string, hence the escaped quotes.
  const Json sale = OrderRecordWriter::advanceSale(state, order, 30000, QDate(2026, 8, 5));
  QCOMPARE(QString::fromStdString(sale.dump()),
           QStringLiteral(R"({"user_id":"shop-1","name":"Ali Khan","contact_number":"0300 1234567",)"
                          R"("serial":"1042","remarks":"| ADV_PAID: 300 | ADV_DATE: 05/08/2026",)"
                          R"("type":"prescription","amount":300,"date":"2026-08-05 14:30:00",)"
                          R"("products_json":"[{\"product\":\"Prescription Frame & Lens (Advance Deposit)\",)"
                          R"(\"amount\":300,\"quantity\":1}]"})"));
  // The cost is given in whole units here, unlike the advance above, and written as 450.0. The
  // tracking id is built from the order's serial.
  const Json entry = OrderRecordWriter::vendorLedgerEntry(state, order, 450);
  QCOMPARE(QString::fromStdString(entry.dump()),
           QStringLiteral(R"({"user_id":"shop-1","vendor_id":"V7","serial":"1042","transaction_type":"Purchase",)"
                          R"("amount":450.0,"tracking_id":"TRD-1042",)"
                          R"("description":"Auto-linked: Outsourced order for customer 'Ali Khan'"})"));
}

void OrderRecordTest::shouldConvertFormDatesForTheBackend_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");
  // A typed time has no seconds and gets 00, while a missing time is filled from the fixed clock,
  // seconds included: 14:30:45.
  QTest::newRow("day and time") << "05/08/2026 14:30" << "2026-08-05 14:30:00";
  QTest::newRow("day only, at the current time") << "05/08/2026" << "2026-08-05 14:30:45";
  QTest::newRow("unreadable, now") << "next Tuesday" << "2026-08-05 14:30:45";
  // The typed 10:00 is dropped along with the impossible day; the whole text is replaced by the
  // current time.
  QTest::newRow("no such day, now") << "31/02/2026 10:00" << "2026-08-05 14:30:45";
}

void OrderRecordTest::shouldConvertFormDatesForTheBackend() {
  QFETCH(QString, text);
  QFETCH(QString, expected);
  QCOMPARE(OrderRecordWriter::_formatToMysqlDateTime(text, fixedNow()), expected);
}

void OrderRecordTest::shouldKeepTheStoredQuantityOfEachPair() {
  // A stored order of one pair of three, and one of two pairs: edited and saved again.
  const Json onePair = Json::parse(R"({"items_json":[{"frame_id":"F1","frame_details":"Ray-Ban RB100",
      "right_lens_id":"L1","left_lens_id":"L2","price":900,"qty":3}],"total_amount":900})");
  const Json twoPairs = Json::parse(R"({"items_json":[{"frame_details":"A","price":100,"qty":4},
      {"frame_details":"B","price":200,"qty":2}],"total_amount":300})");
  for (const Json& stored : {onePair, twoPairs}) {
    // The stored order is loaded over a form that is already filled, so a quantity left from the
    // fixture would show up in the result.
    OrderFormState state = singlePairOrder();
    EyeDataControllers eyes;
    OrderLoader::_loadExistingData(state, eyes, stored, true);
    const Json items = build(state, true, true).record.at("items_json");
    QList<int> quantities;
    for (const Json& item : items) {
      quantities << item.at("qty").get<int>();
    }
    QList<int> expected;
    for (const Json& item : stored.at("items_json")) {
      expected << item.at("qty").get<int>();
    }
    // Comparing the lists, 3 for the first order and 4, 2 for the second, also checks the number
    // and order of the pairs.
    QCOMPARE(quantities, expected);
  }
}

void OrderRecordTest::shouldStartTheNextOrderFromANewFormsPrescription() {
  OrderFormState state = singlePairOrder();
  EyeDataControllers eyes;
  // The values differ from a blank prescription on both eyes and in the IPD, so a part that the
  // reset skips would show in the comparison.
  eyes.load(Json{{"RIGHT EYE SPH", "+1.25"}, {"RIGHT EYE VA", "6/9"}, {"LEFT EYE AXIS", "90"}, {"IPD SPH", "32"}});

  OrderReset::apply(state, eyes);

  // What the next order from this page stores, visual acuity included.
  QCOMPARE(eyes.toJson(), EyeData().toJson());
  QCOMPARE(eyes.text(EyeData::Section::RightEye, EyeData::Field::Va), QStringLiteral("0.00"));
}
