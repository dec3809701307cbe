/*
 * Calls the OrderPairs functions directly on an OrderFormState and checks what they leave in it:
 * the cart items, the index of the pair being edited, the input texts, the total and the balance.
 * Cases usually start from emptyPairInputs, fill the inputs with typeFrame and call
 * _addGlassesToCurrentOrder, which appends a pair, or rewrites the one that _editPair loaded
 * before. Expected messages are mostly built through l10n::text, so they follow the loaded
 * language instead of fixed wording. The last test stands apart and checks the text that describes
 * one lens.
 */
#include "order_pairs_test.h"

#include <QtTest>

#include "build_paths.h"
#include "l10n/localizer.h"
#include "order_fixtures.h"
#include "screens/customers/model/cart_item.h"
#include "screens/customers/order/order_pairs.h"
#include "test_harness.h"

using namespace order_fixtures;

namespace {

// A form with stock but no frame or lens chosen and nothing typed.
OrderFormState emptyPairInputs() {
  OrderFormState state = singlePairOrder();
  OrderPairs::_clearPairInputs(state);
  // The amounts are emptied too, so that a total or balance seen later comes from the pairs or
  // from the test's own typing and not from the fixture.
  state._totalController.clear();
  state._discountController.clear();
  state._advanceController.clear();
  return state;
}

// Leaving out the price gives an empty price field, which is how a pair without a known price is
// entered.
void typeFrame(OrderFormState& state, const QString& text, const QString& price = QString()) {
  state._isCustomFrame = true;
  state._customFrameController = text;
  state._pairPriceController = price;
}

// Texts come in cart order, so an index into the result is also the index of the pair.
QStringList frameTexts(const OrderFormState& state) {
  QStringList texts;
  for (const Json& item : state._cartItems) {
    texts << QString::fromStdString(item.at("frame_details").get<std::string>());
  }
  return texts;
}

}  // namespace

// Qt Test calls this before every test function and again before every data row, so a row cannot
// lean on what an earlier one left behind.
void OrderPairsTest::init() { TestHarness::resetGlobalState(); }

void OrderPairsTest::shouldRefuseAPairWithoutAFrame() {
  OrderFormState state = emptyPairInputs();
  typeFrame(state, QStringLiteral("A"), QStringLiteral("100"));
  OrderPairs::_addGlassesToCurrentOrder(state);
  // With pair 0 loaded for editing, the refusal is checked on the update path. Turning the custom
  // frame off then leaves no frame at all, because none was selected from stock.
  OrderPairs::_editPair(state, 0);
  state._isCustomFrame = false;
  const FloatingNote message = OrderPairs::_addGlassesToCurrentOrder(state);
  QCOMPARE(message, (FloatingNote{l10n::text("please_select_or_type_frame"), FloatingNote::Tone::Red}));
  // A refusal changes neither the list nor the edit in progress, so the user can pick a frame and
  // save the same pair again.
  QCOMPARE(state._cartItems.size(), 1);
  QCOMPARE(state._editingPairIndex, std::optional<int>(0));
}

void OrderPairsTest::shouldPriceTheFirstPairAtTheTypedTotalOnly() {
  OrderFormState state = emptyPairInputs();
  // The total is typed before any pair exists, so the first pair, having no price of its own,
  // takes all 800. The second pair gets 0 with price_known false, which tells a missing price from
  // a real price of zero.
  state._totalController = QStringLiteral("800");
  typeFrame(state, QStringLiteral("A"));
  const FloatingNote added = OrderPairs::_addGlassesToCurrentOrder(state);
  QCOMPARE(added.tone, FloatingNote::Tone::Green);
  QCOMPARE(added.milliseconds, 2000);
  QCOMPARE(state._cartItems.at(0).at("price").get<double>(), 800.0);
  typeFrame(state, QStringLiteral("B"));
  OrderPairs::_addGlassesToCurrentOrder(state);
  QCOMPARE(state._cartItems.at(1).at("price").get<double>(), 0.0);
  QCOMPARE(state._cartItems.at(1).at("price_known").get<bool>(), false);
  typeFrame(state, QStringLiteral("C"), QStringLiteral("300"));
  OrderPairs::_addGlassesToCurrentOrder(state);
  // B, whose price is unknown, and C at 300 remain. A sum would show 300 and hide the gap, so the
  // typed 800 stays.
  OrderPairs::_removeGlassesFromOrder(state, 0);
  QCOMPARE(state._totalController, QStringLiteral("800"));  // left to the user
}

void OrderPairsTest::shouldTotalThePairsAndRecomputeTheBalance() {
  OrderFormState state = emptyPairInputs();
  // The pairs add up to 150 + 220.50 = 370.50, and the advance of 70 leaves a balance of 300.50.
  state._advanceController = QStringLiteral("70");
  typeFrame(state, QStringLiteral("A"), QStringLiteral("150"));
  OrderPairs::_addGlassesToCurrentOrder(state);
  typeFrame(state, QStringLiteral("B"), QStringLiteral("220.5"));
  const FloatingNote second = OrderPairs::_addGlassesToCurrentOrder(state);
  QCOMPARE(second.text, l10n::text("pair_added_success", QStringList{QStringLiteral("2")}));
  QCOMPARE(state._totalController, QStringLiteral("370.50"));
  // The balance shown is the balance saved: to the cent.
  QCOMPARE(state._balanceController, QStringLiteral("300.50"));
  QVERIFY(state._customFrameController.isEmpty() && state._pairPriceController.isEmpty());
  // Removed from the back, so index 0 still names the first pair. The first removal brings the
  // total down to 150, and the second has nothing left to add up.
  OrderPairs::_removeGlassesFromOrder(state, 1);
  OrderPairs::_removeGlassesFromOrder(state, 0);
  QCOMPARE(state._totalController, QStringLiteral("150"));  // an empty list leaves the last total
}

void OrderPairsTest::shouldKeepThePairBeingEditedWhenAnotherIsRemoved_data() {
  QTest::addColumn<int>("editing");
  QTest::addColumn<int>("removed");
  QTest::addColumn<std::optional<int>>("editingAfter");
  QTest::addColumn<QString>("inputsAfter");
  // Removing pair 0 while pair 2 is edited moves the edited pair down to index 1, and the inputs
  // must still show C.
  QTest::newRow("an earlier pair") << 2 << 0 << std::optional<int>(1) << "C";
  QTest::newRow("a later pair") << 0 << 2 << std::optional<int>(0) << "A";
  // Removing the edited pair itself ends the edit and empties the inputs; otherwise the next save
  // would write to an index that now belongs to another pair.
  QTest::newRow("the pair being edited") << 1 << 1 << std::optional<int>() << "";
}

void OrderPairsTest::shouldKeepThePairBeingEditedWhenAnotherIsRemoved() {
  QFETCH(int, editing);
  QFETCH(int, removed);
  QFETCH(std::optional<int>, editingAfter);
  QFETCH(QString, inputsAfter);
  OrderFormState state = emptyPairInputs();
  for (const QString& name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
    typeFrame(state, name, QStringLiteral("100"));
    OrderPairs::_addGlassesToCurrentOrder(state);
  }
  OrderPairs::_editPair(state, editing);
  OrderPairs::_removeGlassesFromOrder(state, removed);
  QCOMPARE(state._editingPairIndex, editingAfter);
  QCOMPARE(state._customFrameController, inputsAfter);
  // Three pairs at 100 less one make 200, whichever pair goes.
  QCOMPARE(state._totalController, QStringLiteral("200"));
  if (editingAfter) {
    // Saving once more proves that the shifted index still points at the right pair. The message
    // counts from one, so index 1 is reported as pair 2.
    state._customFrameController = QStringLiteral("Z");
    const FloatingNote updated = OrderPairs::_addGlassesToCurrentOrder(state);
    QCOMPARE(updated.text, l10n::text("pair_updated_success", QStringList{QString::number(*editingAfter + 1)}));
    QCOMPARE(frameTexts(state).at(*editingAfter), QStringLiteral("Z"));
  }
}

void OrderPairsTest::shouldLoadAFrameNoLongerInStockAsTyped() {
  OrderFormState state = emptyPairInputs();
  // The cart is set directly, since the inputs could not select a frame that stock does not list.
  // The frame falls back to its stored text, while lens L2 is still found and selected.
  state._cartItems = {cart_item::_cartItemFromPair({.frameId = QStringLiteral("F-gone"),
                                                    .frameDetails = QStringLiteral("Oakley OX8"),
                                                    .rightLensId = QStringLiteral("L2"),
                                                    .price = 99.5,
                                                    .priceKnown = true})};
  OrderPairs::_editPair(state, 0);
  QVERIFY(state._isCustomFrame && !state._selectedFrame);
  QCOMPARE(state._customFrameController, QStringLiteral("Oakley OX8"));
  QCOMPARE(state._selectedLensRight->id, QStringLiteral("L2"));
  QCOMPARE(state._pairPriceController, QStringLiteral("99.50"));
  QVERIFY(state._pairPriceEdited);
  OrderPairs::_editPair(state, 5);  // outside the list: nothing
  QCOMPARE(state._editingPairIndex, std::optional<int>(0));
}

void OrderPairsTest::shouldKeepTheQuantityOfAnUpdatedPair() {
  OrderFormState state = emptyPairInputs();
  // No input of this test carries a quantity, so the 3 has to survive from the stored item when
  // the pair is rewritten with its new price.
  state._cartItems = {cart_item::_cartItemFromPair(
      {.frameDetails = QStringLiteral("A"), .price = 100, .qty = 3, .priceKnown = true})};
  OrderPairs::_editPair(state, 0);
  state._pairPriceController = QStringLiteral("120");
  OrderPairs::_addGlassesToCurrentOrder(state);
  QCOMPARE(state._cartItems.at(0).at("qty").get<int>(), 3);
  QCOMPARE(state._cartItems.at(0).at("price").get<double>(), 120.0);
}

void OrderPairsTest::shouldReadATypedPairPriceInTheUsersLanguage() {
  Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
  QVERIFY(Localizer::instance().load(QStringLiteral("fr")));
  OrderFormState state = emptyPairInputs();
  typeFrame(state, QStringLiteral("A"), QStringLiteral("12,50"));
  OrderPairs::_addGlassesToCurrentOrder(state);
  // English is loaded again before the check, because a failing QCOMPARE leaves the function at
  // once and would skip it.
  QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  QCOMPARE(state._cartItems.at(0).at("price").get<double>(), 12.5);
}

void OrderPairsTest::shouldDescribeALens_data() {
  QTest::addColumn<std::optional<LensModel>>("lens");
  QTest::addColumn<bool>("custom");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("expected");
  LensModel noAxis = lens(QStringLiteral("L1"), 1);
  noAxis.axis = 0;
  noAxis.add_power = 2;
  LensModel bare = LensModel::empty();
  QTest::newRow("stock line") << std::optional(lens(QStringLiteral("L1"), 1)) << false << "" << lensText();
  QTest::newRow("axis 0 left out, addition shown")
      << std::optional(noAxis) << false << ""
      << "Zeiss - Single Vision - (SPH: -1.00, CYL: -0.50, ADD: +2.00)";
  QTest::newRow("nothing to say") << std::optional(bare) << false << "" << "OK";
  QTest::newRow("no lens") << std::optional<LensModel>() << false << "" << "None";
  QTest::newRow("typed") << std::optional<LensModel>() << true << "  Blue cut " << "Blue cut";
  QTest::newRow("typed blank") << std::optional<LensModel>() << true << "  " << "Custom Lens";
}

void OrderPairsTest::shouldDescribeALens() {
  // This local variable hides the lens() fixture function for the rest of the body.
  QFETCH(std::optional<LensModel>, lens);
  QFETCH(bool, custom);
  QFETCH(QString, typed);
  QFETCH(QString, expected);
  QCOMPARE(OrderPairs::_formatSingleLensDetail(lens, custom, typed), expected);
}
