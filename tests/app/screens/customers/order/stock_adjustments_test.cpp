/*
 * Checks which stock corrections an edited order leads to, by comparing the items it was loaded
 * with against those now selected. Each test fills an OrderFormState by hand, passes it to
 * StockAdjustments::of() and compares the resulting paths and bodies. The table covers the frame
 * alone; the last test mixes frame and lenses to fix their order.
 */
#include "stock_adjustments_test.h"

#include <QtTest>

#include "order_fixtures.h"
#include "screens/customers/order/stock_adjustments.h"

using namespace order_fixtures;

namespace {

// "+F1 -F2": the frame adjustments of a list, in order.
QString frameMoves(const QList<StockAdjustments::Adjustment>& adjustments) {
  QStringList moves;
  for (const StockAdjustments::Adjustment& adjustment : adjustments) {
    // Only the sign is kept, so the size of a delta is not seen here; the test of the whole list
    // below compares it.
    const int delta = adjustment.body.at("delta").get<int>();
    moves << (delta > 0 ? QStringLiteral("+") : QStringLiteral("-")) +
                 QString::fromStdString(adjustment.body.at("frameId").get<std::string>());
  }
  return moves.join(QLatin1Char(' '));
}

}  // namespace

void StockAdjustmentsTest::shouldAdjustOnlyExchangedItems_data() {
  QTest::addColumn<QString>("loaded");  // a frame id, "typed" or ""
  QTest::addColumn<QString>("current");
  QTest::addColumn<QString>("moves");
  QTest::newRow("stock to other stock") << "F1" << "F2" << "+F1 -F2";
  QTest::newRow("stock kept") << "F1" << "F1" << "";
  QTest::newRow("stock to typed") << "F1" << "typed" << "+F1";
  // Emptying a choice, or filling an empty one, moves nothing: both sides must hold an item, from
  // stock or typed, before stock changes.
  QTest::newRow("stock to nothing") << "F1" << "" << "";
  QTest::newRow("typed to stock") << "typed" << "F2" << "-F2";
  QTest::newRow("typed to typed") << "typed" << "typed" << "";
  QTest::newRow("nothing to stock") << "" << "F2" << "";
}

void StockAdjustmentsTest::shouldAdjustOnlyExchangedItems() {
  QFETCH(QString, loaded);
  QFETCH(QString, current);
  QFETCH(QString, moves);
  OrderFormState state = OrderFormState::startingAt(fixedNow());
  // An empty choice leaves the optional unset and the flag false, which is how the state says
  // "nothing". A typed item sets only the flag and has no id to adjust.
  const auto choose = [](const QString& choice, std::optional<FrameModel>& frameChoice, bool& typed) {
    typed = choice == QLatin1String("typed");
    if (!typed && !choice.isEmpty()) {
      frameChoice = frame(choice, 100);
    }
  };
  choose(loaded, state._loadedFrame, state._loadedIsCustomFrame);
  choose(current, state._selectedFrame, state._isCustomFrame);
  const QList<StockAdjustments::Adjustment> adjustments = StockAdjustments::of(state);
  QCOMPARE(frameMoves(adjustments), moves);
  for (const StockAdjustments::Adjustment& adjustment : adjustments) {
    QCOMPARE(adjustment.path, QStringLiteral("/api/inventory/frames/adjust-stock"));
  }
}

void StockAdjustmentsTest::shouldAdjustTheFrameThenTheRightThenTheLeftLens() {
  OrderFormState state = OrderFormState::startingAt(fixedNow());
  // The frame goes from F1 to typed (+1), the right lens from typed to L2 (-1), the left from L1
  // to typed (+1). The comparison is of lists, so a changed order fails too.
  state._loadedFrame = frame(QStringLiteral("F1"), 1);
  state._loadedIsCustomLensRight = true;
  state._selectedLensRight = lens(QStringLiteral("L2"), 1);
  state._loadedLensLeft = lens(QStringLiteral("L1"), 1);
  state._isCustomLensLeft = true;
  state._isCustomFrame = true;
  const QList<StockAdjustments::Adjustment> expected{
      {QStringLiteral("/api/inventory/frames/adjust-stock"), Json{{"frameId", "F1"}, {"delta", 1}}},
      {QStringLiteral("/api/inventory/lens/adjust-stock"), Json{{"lensId", "L2"}, {"delta", -1}}},
      {QStringLiteral("/api/inventory/lens/adjust-stock"), Json{{"lensId", "L1"}, {"delta", 1}}},
  };
  QCOMPARE(StockAdjustments::of(state), expected);
}
