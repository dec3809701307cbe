/*
 * Feeds stored order records, written as JSON, to the order loader and checks the form state and
 * eye texts that come out; the last tests set up a state by hand and run the totals on it. The
 * loaded() helpers prepare a state with a small inventory and a fixed time, then load the record
 * over it. Most tests are tables, so a row's expected values show how one kind of input is read or
 * refused.
 */
#include "order_loading_test.h"

#include <QtTest>

#include "order_fixtures.h"
#include "screens/customers/model/eye_data_controllers.h"
#include "screens/customers/order/order_loader.h"
#include "screens/customers/order/order_pairs.h"
#include "screens/customers/order/order_totals.h"
#include "test_harness.h"

using namespace order_fixtures;

namespace {

using Section = EyeData::Section;
using Field = EyeData::Field;

// A form with the fixtures' inventory, loaded for editing from `record`.
OrderFormState loaded(const Json& record, EyeDataControllers& eyes) {
  OrderFormState state = OrderFormState::startingAt(fixedNow());
  // The inventory has to be in place before the load, since stored ids and labels are looked up in
  // it: F1, L1 and L2 can be found, any other id cannot.
  state._inventoryFrames = {frame(QStringLiteral("F1"), 600)};
  state._inventoryLenses = {lens(QStringLiteral("L1"), 200), lens(QStringLiteral("L2"), 250)};
  OrderLoader::_loadExistingData(state, eyes, record, true);
  return state;
}

// For tests that look at the state alone; the eye texts go away with the local object.
OrderFormState loaded(const Json& record) {
  EyeDataControllers eyes;
  return loaded(record, eyes);
}

}  // namespace

// Qt Test calls this before each data row as well as before each plain test, so no row starts from
// what an earlier one left.
void OrderLoadingTest::init() { TestHarness::resetGlobalState(); }

// The record's "discount" holds what is left to pay, not what is taken off: 4500 due of 5000 loads
// as a discount of 500, or 10 %. A due amount counts from 0 up to the total; a missing, negative,
// larger or unreadable one loads as no discount. So 0 and a missing key differ: the first takes
// off everything, the second nothing.
void OrderLoadingTest::shouldLoadTheAmountsDueAfterDiscount_data() {
  QTest::addColumn<QByteArray>("record");
  QTest::addColumn<QString>("total");
  QTest::addColumn<QString>("discount");
  QTest::addColumn<double>("percent");
  QTest::newRow("4500 due of 5000") << QByteArray(R"({"total_amount":5000,"discount":4500})") << "5000" << "500"
                                    << 10.0;
  QTest::newRow("texts with commas") << QByteArray(R"({"total_amount":"5,000","discount":"4,500.00"})") << "5000"
                                     << "500" << 10.0;
  QTest::newRow("0 due: all of it off") << QByteArray(R"({"total_amount":5000,"discount":0})") << "5000" << "5000"
                                      << 100.0;
  QTest::newRow("no discount") << QByteArray(R"({"total_amount":5000})") << "5000" << "" << 0.0;
  QTest::newRow("negative due") << QByteArray(R"({"total_amount":5000,"discount":-20})") << "5000" << "" << 0.0;
  QTest::newRow("more due than the total") << QByteArray(R"({"total_amount":5000,"discount":6000})") << "5000"
                                           << "" << 0.0;
  QTest::newRow("unreadable due") << QByteArray(R"({"total_amount":5000,"discount":"n/a"})") << "5000" << ""
                                  << 0.0;
  // No total to keep: the total follows the inventory, where nothing is chosen.
  QTest::newRow("unreadable total") << QByteArray(R"({"total_amount":"abc","discount":100})") << "0" << "" << 0.0;
}

void OrderLoadingTest::shouldLoadTheAmountsDueAfterDiscount() {
  QFETCH(QByteArray, record);
  QFETCH(QString, total);
  QFETCH(QString, discount);
  QFETCH(double, percent);
  const OrderFormState state = loaded(Json::parse(record.toStdString()));
  QCOMPARE(state._totalController, total);
  QCOMPARE(state._discountController, discount);
  // The discount is loaded as an amount even though its percentage is worked out beside it.
  QVERIFY(!state._isPercentDiscount);
  QCOMPARE(state._discountPercent, percent);
}

// The record mixes camel case keys with underscored ones. Phone texts keep their blanks, the
// advance is written with two decimals, and the ISO due date turns into the form's day/month/year
// form.
void OrderLoadingTest::shouldReadTheTwinKeysOfOlderRecords() {
  const OrderFormState state = loaded(Json::parse(R"({"whatsappNumber":"0300 1111111","contactNumber":"042 222",
      "advance":"250.9","total_amount":1000,"balance":749.5,"payment_type":"Card","dueDate":"2026-09-01T10:15:00"})"));
  QCOMPARE(state._whatsappController, QStringLiteral("0300 1111111"));
  QCOMPARE(state._contactController, QStringLiteral("042 222"));
  QCOMPARE(state._advanceController, QStringLiteral("250.90"));
  QCOMPARE(state._paymentType, QStringLiteral("Card"));
  QCOMPARE(state._dueDate, QStringLiteral("01/09/2026 10:15"));
  // An edit with a total recomputes the balance: 1000 less 250.90.
  QCOMPARE(state._balanceController, QStringLiteral("749.10"));
}

// Values that cannot be used end in different ways: the payment type is Cash, an unreadable order
// date is kept as text, and the due date stays the one a new form has. A numeric serial becomes
// text.
void OrderLoadingTest::shouldFallBackOnValuesThatDoNotRead() {
  const OrderFormState state =
      loaded(Json::parse(R"({"payment_method":"Bank","date":"last week","serial":1042,"dob":"1990-03-05"})"));
  QCOMPARE(state._paymentType, QStringLiteral("Cash"));
  QCOMPARE(state._orderDate, QStringLiteral("last week"));
  // The default is computed from the same fixed moment that loaded() uses, so the comparison does
  // not depend on the clock.
  QCOMPARE(state._dueDate, OrderFormState::startingAt(fixedNow())._dueDate);
  QCOMPARE(state._serial, std::optional<QString>(QStringLiteral("1042")));
  QCOMPARE(state._gender, QStringLiteral("Male"));
  QCOMPARE(state._dobController, QStringLiteral("05/03/1990"));
}

// Two pairs fill the cart and leave the inputs empty, so the record's own frame text "old" is not
// used. A single pair goes to the inputs and leaves the cart empty. The _loaded fields follow the
// inputs: unset for two pairs, set to what the record held for one.
void OrderLoadingTest::shouldLoadSeveralPairsIntoTheListAndOneIntoTheInputs() {
  const OrderFormState two = loaded(Json::parse(R"({"items_json":[{"frame_id":"F1","frame_details":"A","price":100},
      {"frame_details":"B","price":200}],"frame_details":"old","total_amount":300})"));
  QCOMPARE(two._cartItems.size(), 2);
  QVERIFY(!two._selectedFrame && !two._isCustomFrame && two._customFrameController.isEmpty());
  QVERIFY(!two._loadedFrame && !two._loadedIsCustomFrame);

  const OrderFormState one = loaded(Json::parse(R"({"items_json":[{"frame_id":"F1","frame_details":"A",
      "right_lens_id":"custom","right_lens_details":"Photochromic","left_lens_id":"L2","price":900}]})"));
  QVERIFY(one._cartItems.empty());
  QCOMPARE(one._selectedFrame->id, QStringLiteral("F1"));
  // The id "custom" marks a typed lens: its details become the text of the input instead of being
  // looked up in stock.
  QVERIFY(one._isCustomLensRight);
  QCOMPARE(one._customLensRightController, QStringLiteral("Photochromic"));
  QCOMPARE(one._selectedLensLeft->id, QStringLiteral("L2"));
  QCOMPARE(one._loadedLensLeft->id, QStringLiteral("L2"));
  QVERIFY(one._loadedIsCustomLensRight);
}

// F9 is not in stock, so the frame becomes a typed one, with the price cut off its label. The lens
// text has a line for each eye. The right one fits both L1 and L2, which share brand and powers,
// and the first in the inventory is taken; the left one fits neither and becomes a typed lens.
void OrderLoadingTest::shouldFindStoredItemsByIdThenByLabel() {
  const OrderFormState state = loaded(Json::parse(R"({"frame_id":"F9","frame_details":"Gucci GG1 - Price: 99",
      "lens_details":"Right: Zeiss (SPH: -1.00, CYL: -0.50)\nLeft: Hand-made"})"));
  QVERIFY(state._isCustomFrame);
  QCOMPARE(state._customFrameController, QStringLiteral("Gucci GG1"));
  QCOMPARE(state._selectedLensRight->id, QStringLiteral("L1"));
  QVERIFY(state._isCustomLensLeft);
  QCOMPARE(state._customLensLeftController, QStringLiteral("Hand-made"));
}

// The values are pasted into the record as raw JSON, so 1 and "1" arrive as a number and a text;
// the text leaves outsourcing off.
void OrderLoadingTest::shouldSwitchOutsourcingOnForOneAndTrue_data() {
  QTest::addColumn<QByteArray>("value");
  QTest::addColumn<bool>("on");
  QTest::newRow("1") << QByteArray("1") << true;
  QTest::newRow("true") << QByteArray("true") << true;
  QTest::newRow("0") << QByteArray("0") << false;
  QTest::newRow("text 1") << QByteArray(R"("1")") << false;
}

void OrderLoadingTest::shouldSwitchOutsourcingOnForOneAndTrue() {
  QFETCH(QByteArray, value);
  QFETCH(bool, on);
  OrderFormState state = OrderFormState::startingAt(fixedNow());
  // Chosen before the load to show that a record with a vendor name but no vendor id leaves the id
  // alone.
  state._selectedVendorId = QStringLiteral("V1");
  EyeDataControllers eyes;
  OrderLoader::_fillCustomerSpecificData(state, eyes,
                                         Json::parse(R"({"vendor_name":"Lab","is_outsourced":)" + value.toStdString() + "}"));
  QCOMPARE(state._isOutsourced, on);
  QCOMPARE(state._vendorNameController, QStringLiteral("Lab"));
  QCOMPARE(state._selectedVendorId, std::optional<QString>(QStringLiteral("V1")));
}

void OrderLoadingTest::shouldReadEyeDataHoweverOftenItWasEncoded_data() {
  QTest::addColumn<QByteArray>("record");
  QTest::addColumn<QString>("rightSph");
  const Json map{{"RIGHT EYE SPH", "-2.25"}};
  QTest::newRow("object") << QByteArray::fromStdString(Json{{"eye_data", map}}.dump()) << "-2.25";
  QTest::newRow("text of an object") << QByteArray::fromStdString(Json{{"eye_data", map.dump()}}.dump())
                                     << "-2.25";
  // Dumping the map gives a text, and dumping that text again wraps it in another layer, so two
  // rounds of decoding are needed to reach the object. This row also uses the camel case key.
  QTest::newRow("text of text of an object")
      << QByteArray::fromStdString(Json{{"eyeData", Json(map.dump()).dump()}}.dump()) << "-2.25";
  QTest::newRow("empty object text") << QByteArray(R"({"eye_data":"{}"})") << "+5.00";
  QTest::newRow("null text") << QByteArray(R"({"eye_data":"null"})") << "+5.00";
  QTest::newRow("not JSON") << QByteArray(R"({"eye_data":"RE -2.25"})") << "+5.00";
}

void OrderLoadingTest::shouldReadEyeDataHoweverOftenItWasEncoded() {
  QFETCH(QByteArray, record);
  QFETCH(QString, rightSph);
  OrderFormState state = OrderFormState::startingAt(fixedNow());
  EyeDataControllers eyes;
  // A text set beforehand tells "nothing was read" apart from "an empty value was read": for an
  // empty object, null or text that is not JSON, +5.00 has to survive.
  eyes.setText(Section::RightEye, Field::Sph, QStringLiteral("+5.00"));
  OrderLoader::_fillCustomerSpecificData(state, eyes, Json::parse(record.toStdString()));
  QCOMPARE(eyes.text(Section::RightEye, Field::Sph), rightSph);
}

// The discount comes off first, then added tax goes on, then the advance comes off: 1000 - 100 =
// 900, with 15 % 1035, less 300 is 735. Included tax changes nothing: 1150 - 150 = 1000. The
// balance stops at 0 when the advance is larger, and is empty when the total cannot be read. Whole
// amounts show no decimals, others show two.
void OrderLoadingTest::shouldComputeTheBalance_data() {
  QTest::addColumn<QString>("total");
  QTest::addColumn<QString>("discount");
  QTest::addColumn<bool>("percent");
  QTest::addColumn<QString>("advance");
  QTest::addColumn<double>("taxRate");
  QTest::addColumn<bool>("inclusive");
  QTest::addColumn<QString>("balance");
  QTest::addColumn<double>("discountPercent");
  QTest::newRow("tax off, 10 %") << "1000" << "10" << true << "300" << 0.0 << false << "600" << 10.0;
  QTest::newRow("tax off, advance above") << "1000" << "10" << true << "2000" << 0.0 << false << "0" << 10.0;
  QTest::newRow("tax off, amount off") << "1000" << "250" << false << "" << 0.0 << false << "750" << 25.0;
  QTest::newRow("unreadable texts: no balance") << "abc" << "x" << false << "y" << 0.0 << false << "" << 0.0;
  QTest::newRow("added 15 %") << "1000" << "100" << false << "300" << 15.0 << false << "735" << 10.0;
  QTest::newRow("added 15 %, cents kept") << "10" << "" << false << "" << 15.0 << false << "11.50" << 0.0;
  QTest::newRow("included 15 %") << "1150" << "" << false << "150" << 15.0 << true << "1000" << 0.0;
  QTest::newRow("advance with decimals") << "1000" << "" << false << "299.99" << 0.0 << false << "700.01" << 0.0;
}

void OrderLoadingTest::shouldComputeTheBalance() {
  QFETCH(QString, total);
  QFETCH(QString, discount);
  QFETCH(bool, percent);
  QFETCH(QString, advance);
  QFETCH(double, taxRate);
  QFETCH(bool, inclusive);
  QFETCH(QString, balance);
  QFETCH(double, discountPercent);
  // The tax is not part of the form state, so it has to be set before the balance is computed.
  useTax(taxRate, inclusive);
  OrderFormState state = OrderFormState::startingAt(fixedNow());
  state._totalController = total;
  state._discountController = discount;
  state._isPercentDiscount = percent;
  state._advanceController = advance;
  OrderTotals::_calculateBalance(state);
  QCOMPARE(state._balanceController, balance);
  QCOMPARE(state._discountPercent, discountPercent);
}

// With an empty cart the stock prices replace the typed total of 5: frame 600, right lens 200 and
// left lens 250.50 make 1050.50, for the total and the pair price alike.
void OrderLoadingTest::shouldFollowTheInventoryOnlyForASinglePair() {
  OrderFormState state = singlePairOrder();
  state._totalController = QStringLiteral("5");
  // The left lens has to stop being a typed one for the price of L2 to count.
  state._isCustomLensLeft = false;
  state._selectedLensLeft = lens(QStringLiteral("L2"), 250.5);
  OrderTotals::_updateTotalFromInventory(state);
  QCOMPARE(state._totalController, QStringLiteral("1050.50"));
  QCOMPARE(state._pairPriceController, QStringLiteral("1050.50"));

  // With a pair already in the cart, a change of frame moves the pair price alone, 450 + 200 +
  // 250.50 = 900.50; the total stays as it was.
  state._cartItems = {Json{{"price", 100}, {"price_known", true}}};
  state._selectedFrame = frame(QStringLiteral("F2"), 450);
  OrderTotals::_updateTotalFromInventory(state);
  QCOMPARE(state._totalController, QStringLiteral("1050.50"));
  QCOMPARE(state._pairPriceController, QStringLiteral("900.50"));

  // A pair price marked as edited is kept: going back to F1 would otherwise make it 1050.50 again.
  state._pairPriceController = QStringLiteral("700");
  state._pairPriceEdited = true;
  state._selectedFrame = frame(QStringLiteral("F1"), 600);
  OrderTotals::_updateTotalFromInventory(state);
  QCOMPARE(state._pairPriceController, QStringLiteral("700"));
}
