/*
 * Checks the stock screens' shared formatting and layout rules without opening a window. Most
 * tests are tables: a `_data` slot fills rows and the slot of the same name runs once for each.
 * Number texts and labels are compared as plain strings, the grid is given a rectangle through its
 * layout and its children measured, and the bar chart's arithmetic is tried alone before a whole
 * chart widget is built on it. Language and zoom are process-wide, so a test that changes either
 * sets it back at its end.
 */
#include <cmath>
#include <limits>
#include <optional>

#include <QApplication>
#include <QLayout>
#include <QTest>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "services/http/api_service.h"
#include "screens/inventory/stock_ui/stock_bar_chart.h"
#include "screens/inventory/stock_ui/stock_chart_layout.h"
#include "screens/inventory/stock_ui/stock_grid.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "screens/inventory/stock_ui/stock_share_bar.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "screens/state/currency_provider.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "test_entries.h"

using Number = std::optional<double>;

namespace {

// The table column that lets one set of rows cover three formatters; the switch in the test picks
// the StockUi function.
enum class Format { Qty, Money, Pct };

// A child that needs `height` and may grow, as a card does.
QWidget* block(int height) {
  // Made without a parent: the tests hand it to a StockGrid and never delete it. The height is a
  // minimum and not a fixed one, so a row can stretch the widget to match its neighbours.
  auto* widget = new QWidget;
  widget->setMinimumHeight(height);
  return widget;
}

}  // namespace

// The stock kit's number texts, its grid and chart rules and its header, as the
// management screens rely on them.
class StockUiTest : public QObject {
  Q_OBJECT

 private slots:
  // English must be loaded before the label tests compare texts such as "Contact lenses". QtTest
  // runs none of the tests if a check fails here.
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  // Quantities keep at most two decimals and drop trailing zeros, money is whole, and a percentage
  // has exactly one decimal.
  void shouldWriteNumbersWithFixedEnglishSeparators_data() {
    QTest::addColumn<Format>("format");
    QTest::addColumn<Number>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("qty 1234.5") << Format::Qty << Number(1234.5) << "1,234.5";
    QTest::newRow("qty 2") << Format::Qty << Number(2) << "2";
    QTest::newRow("qty 0.126") << Format::Qty << Number(0.126) << "0.13";
    QTest::newRow("qty 1234.567") << Format::Qty << Number(1234.567) << "1,234.57";
    QTest::newRow("qty 1000000") << Format::Qty << Number(1000000) << "1,000,000";
    QTest::newRow("qty -3.5") << Format::Qty << Number(-3.5) << "-3.5";
    // 0.125 is exact in binary: a true half, away from zero; 1.005 is really 1.00499...
    QTest::newRow("qty 0.125") << Format::Qty << Number(0.125) << "0.13";
    QTest::newRow("qty 1.005") << Format::Qty << Number(1.005) << "1";
    // An empty optional gives a dash, so an unknown number can't be mistaken for a real 0, which
    // money writes as "Rs 0".
    QTest::newRow("qty nothing") << Format::Qty << Number() << "\u2014";
    // A half that is exact in binary, so it shows the rounding direction: half-to-even would give
    // 1,234. The negative row below moves away from zero too, to -1,235.
    QTest::newRow("money 1234.5") << Format::Money << Number(1234.5) << "Rs 1,235";
    // Rounding carries into a new digit group, so separators have to be placed after rounding:
    // 999.5 becomes 1000, then "1,000".
    QTest::newRow("money 999.5") << Format::Money << Number(999.5) << "Rs 1,000";
    QTest::newRow("money 0") << Format::Money << Number(0) << "Rs 0";
    QTest::newRow("money -1234.5") << Format::Money << Number(-1234.5) << "Rs -1,235";
    QTest::newRow("money nothing") << Format::Money << Number() << "\u2014";
    QTest::newRow("pct 12.25") << Format::Pct << Number(12.25) << "12.3%";
    QTest::newRow("pct 7") << Format::Pct << Number(7) << "7.0%";
    QTest::newRow("pct 0.25") << Format::Pct << Number(0.25) << "0.3%";
    QTest::newRow("pct 0.04") << Format::Pct << Number(0.04) << "0.0%";
    // Percentages get no thousands separator, unlike quantities and money.
    QTest::newRow("pct 12345.6") << Format::Pct << Number(12345.6) << "12345.6%";
    QTest::newRow("pct nothing") << Format::Pct << Number() << "\u2014";
  }
  void shouldWriteNumbersWithFixedEnglishSeparators() {
    QFETCH(Format, format);
    QFETCH(Number, number);
    QFETCH(QString, text);
    switch (format) {
      case Format::Qty:
        QCOMPARE(StockUi::qty(number), text);
        break;
      case Format::Money:
        QCOMPARE(StockUi::money(nullptr, number), text);
        // No provider is passed, so the expected texts carry the fallback symbol "Rs".
        break;
      case Format::Pct:
        QCOMPARE(StockUi::pct(number), text);
        break;
    }
  }

  // Runs the formatter under Arabic, then loads English again because the category labels below
  // are compared in English.
  void shouldKeepEnglishSeparatorsInAnyLanguage() {
    QVERIFY(Localizer::instance().load(QStringLiteral("ar")));
    QCOMPARE(StockUi::qty(1234.5), QStringLiteral("1,234.5"));
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldTakeTheSymbolOfTheProviderItWasGiven() {
    QCOMPARE(StockUi::currency(nullptr), QStringLiteral("Rs"));
    // This provider's symbol is the single character U+20A8, not the two letters "Rs", so the
    // checks below can tell a provider that was used from one that was ignored.
    const CurrencyProvider provider{CurrencyService(ApiService::shared())};
    QCOMPARE(StockUi::currency(&provider), QStringLiteral("\u20A8"));
    QCOMPARE(StockUi::money(&provider, 1500), QStringLiteral("\u20A8 1,500"));
  }

  void shouldNameEveryOtherCategoryProductsAndAccessories_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("label");
    QTest::newRow("frames") << "frames"
                            << "Frames";
    QTest::newRow("lenses") << "lenses"
                            << "Lenses";
    QTest::newRow("contact lenses") << "contact_lenses"
                                    << "Contact lenses";
    QTest::newRow("products") << "products"
                              << "Products & accessories";
    QTest::newRow("empty") << ""
                           << "Products & accessories";
  }
  void shouldNameEveryOtherCategoryProductsAndAccessories() {
    QFETCH(QString, category);
    QFETCH(QString, label);
    QCOMPARE(StockUi::catLabel(category), label);
  }

  // Each row lists the columns expected at the four widths. A maximum of 6 falls straight to 3 at
  // 1000, while 5 passes through 4, so the steps depend on the maximum as well as on the width.
  void shouldStepDownTheGridColumnsWithTheWidth_data() {
    QTest::addColumn<int>("maxColumns");
    QTest::addColumn<QList<int>>("columns");  // at 1300, 1000, 800 and 600
    QTest::newRow("6") << 6 << QList<int>{6, 3, 3, 2};
    QTest::newRow("5") << 5 << QList<int>{5, 4, 3, 2};
    QTest::newRow("4") << 4 << QList<int>{4, 4, 3, 2};
    QTest::newRow("3") << 3 << QList<int>{3, 3, 3, 2};
  }
  void shouldStepDownTheGridColumnsWithTheWidth() {
    QFETCH(int, maxColumns);
    QFETCH(QList<int>, columns);
    const QList<double> widths{1300, 1000, 800, 600};
    for (qsizetype i = 0; i < widths.size(); ++i) {
      QCOMPARE(stockGridColumns(maxColumns, widths.at(i)), columns.at(i));
    }
    // The bounds belong to the wider step.
    QCOMPARE(stockGridColumns(maxColumns, 1250), maxColumns);
    QCOMPARE(stockGridColumns(maxColumns, 700), 3);
  }

  void shouldNotMakeMoreCellsThanChildren() {
    QWidget* first = block(40);
    QWidget* second = block(60);
    // The width allows four columns, but two children make only two: each is (1300 - 12) / 2 = 644
    // wide and the second starts at 656.
    StockGrid grid({.children = {first, second}, .maxColumns = 4, .gap = 12});
    // Setting the layout's geometry directly places the children at once, with no need to show the
    // grid.
    grid.layout()->setGeometry(QRect(0, 0, 1300, 400));
    QCOMPARE(first->y(), second->y());
    // The block that needs 40 grows to its neighbour's 60, yet the row takes none of the spare
    // height in the 400 offered.
    QCOMPARE(first->height(), 60);
    QCOMPARE(first->width(), (1300 - 12) / 2);
    QCOMPARE(second->x(), first->width() + 12);
  }

  void shouldPadTheLastRowAndMatchHeightsWithinARow() {
    QList<QWidget*> children;
    for (int height : {30, 50, 40, 20, 25}) {
      children << block(height);
    }
    StockGrid grid({.children = children, .maxColumns = 3, .gap = 10});
    grid.layout()->setGeometry(QRect(0, 0, 900, 400));
    // Whole pixels: 880 / 3 is cut to 293, so the second cell of a row starts at 303.
    const int cell = (900 - 2 * 10) / 3;
    for (QWidget* child : children) {
      QCOMPARE(child->width(), cell);
    }
    // Rows of three and two, the second as tall as its tallest child, below the first's
    // tallest and the gap; its two cells keep the cell width and start the row.
    QCOMPARE(children.at(3)->y(), 50 + 10);
    QCOMPARE(children.at(4)->y(), 50 + 10);
    QCOMPARE(children.at(4)->x(), cell + 10);
    QCOMPARE(children.at(0)->height(), 50);
    QCOMPARE(children.at(3)->height(), 25);
    QCOMPARE(grid.layout()->heightForWidth(900), 50 + 10 + 25);
  }

  void shouldClampTheShareBarsFraction_data() {
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("filled");
    QTest::newRow("over") << 1.7 << 1.0;
    QTest::newRow("below") << -0.2 << 0.0;
    // NaN is false in every ordered comparison, so a clamp made of comparisons alone may let it
    // through; it has to count as an empty bar.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0;
    QTest::newRow("a quarter") << 0.25 << 0.25;
  }
  void shouldClampTheShareBarsFraction() {
    QFETCH(double, fraction);
    QFETCH(double, filled);
    QCOMPARE(StockShareBar(fraction, ui::colors::accent).filled(), filled);
  }

  void shouldLabelEveryKthSlotWhenSlotsAreNarrow_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("slot");
    QTest::addColumn<double>("bar");
    QTest::addColumn<int>("stride");
    // The slot is 300 / 10 = 30. The bar is 62% of that, 18.6, and the other rows hold it between
    // 4 and 46. The stride is 34 / slot rounded up: 34 / 30 gives 2, and a slot of exactly 34
    // gives 1.
    QTest::newRow("10 on 300") << 10 << 300.0 << 30.0 << 18.6 << 2;
    QTest::newRow("4 on 400") << 4 << 400.0 << 100.0 << 46.0 << 1;
    QTest::newRow("30 on 300") << 30 << 300.0 << 10.0 << 6.2 << 4;
    QTest::newRow("100 on 300") << 100 << 300.0 << 3.0 << 4.0 << 12;
    QTest::newRow("slot of exactly 34") << 5 << 170.0 << 34.0 << 21.08 << 1;
  }
  void shouldLabelEveryKthSlotWhenSlotsAreNarrow() {
    QFETCH(int, points);
    QFETCH(double, width);
    QFETCH(double, slot);
    QFETCH(double, bar);
    QFETCH(int, stride);
    const StockChartLayout layout(points, width);
    QCOMPARE(layout.slotWidth(), slot);
    // 62% has no exact binary form, so the bar width is compared with a tolerance.
    QVERIFY(std::abs(layout.barWidth() - bar) < 1e-9);
    QCOMPARE(layout.labelStride(), stride);
    for (int i = 0; i < points; ++i) {
      QCOMPARE(layout.isLabelled(i), i % stride == 0);
    }
  }

  void shouldKeepTinyBarsVisibleAndProfitsWithinTheirBar() {
    // A sale of 1 beside one of 10,000 still shows; nothing shows nothing.
    QCOMPARE(StockChartLayout::barHeight(1, 10000, 204), 2.0);
    QCOMPARE(StockChartLayout::barHeight(0, 10000, 204), 0.0);
    // The tallest bar gets 200 of the 204, leaving 4 free. On that scale a value of 1 would be
    // 0.02 high, which is why it is raised to 2 above.
    QCOMPARE(StockChartLayout::barHeight(10000, 10000, 204), 200.0);
    // A largest value of 0 must give a flat bar instead of a division by zero.
    QCOMPARE(StockChartLayout::barHeight(5, 0, 204), 0.0);
    // A profit larger than its sale is cut to the sale's bar, before the 2-high minimum.
    QCOMPARE(StockChartLayout::profitHeight(8000, 5000, 10000, 204), std::optional<double>(100.0));
    QCOMPARE(StockChartLayout::profitHeight(2500, 5000, 10000, 204), std::optional<double>(50.0));
    QCOMPARE(StockChartLayout::profitHeight(0, 5000, 10000, 204), std::nullopt);
    QCOMPARE(StockChartLayout::profitHeight(std::nullopt, 5000, 10000, 204), std::nullopt);
  }

  void shouldLayTheChartOutAtItsNaturalWidthAtAnyZoom_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("natural") << 1.0;
    QTest::newRow("doubled") << 2.0;
  }
  void shouldLayTheChartOutAtItsNaturalWidthAtAnyZoom() {
    QFETCH(double, zoom);
    // Set before the chart is built, so its size hint and slots follow this zoom from the start.
    Look::setZoom(zoom);
    QList<StockChartPoint> points;
    for (int i = 0; i < 10; ++i) {
      points << StockChartPoint{.label = QString::number(i), .tooltip = {}, .value = 100.0 * i, .profit = {}};
    }
    StockBarChart chart(
        {.points = points, .color = ui::colors::chartSales, .profitColor = ui::colors::chartProfit, .height = 262});
    chart.resize(static_cast<int>(300 * zoom), chart.sizeHint().height());
    QCOMPARE(chart.sizeHint().height(), static_cast<int>(std::lround(262 * zoom)));
    // The stride shows which units are used: ten points on the natural 300 give slots of 30 and a
    // stride of 2. Counting the 600 zoomed pixels would give slots of 60 and a stride of 1.
    QCOMPARE(chart.chartLayout().labelStride(), 2);
    // Hovering over the plot finds the slot; below the plot there is none.
    QCOMPARE(chart.slotAt(QPoint(static_cast<int>(95 * zoom), 10)), 3);
    QCOMPARE(chart.slotAt(QPoint(10, chart.height() - 2)), -1);
    // Zoom outlives the chart, so later tests would inherit it.
    Look::setZoom(1.0);
  }

  void shouldShowABackButtonOnlyWithAnAction() {
    // An empty `onBack` function is what leaves the button out.
    const StockPageHeader plain({.title = QStringLiteral("Stock"),
                                 .subtitle = QStringLiteral("All frames"),
                                 .icon = ui::Icon::Cube,
                                 .onBack = {},
                                 .actions = {}});
    QCOMPARE(plain.backButton(), nullptr);
    QVERIFY(plain.findChildren<KitButton*>().isEmpty());

    int backs = 0;
    const StockPageHeader withBack({.title = QStringLiteral("Stock"),
                                    .subtitle = QString(),
                                    .icon = ui::Icon::Cube,
                                    .onBack = [&backs] { ++backs; },
                                    .actions = {}});
    QVERIFY(withBack.backButton() != nullptr);
    // `click()` runs its handlers before it returns, so the counter can be read on the next line.
    withBack.backButton()->click();
    QCOMPARE(backs, 1);
  }
};

// The test class is declared in a .cpp file, so moc's output is included after it, where the class
// is complete.
ZZ_TEST_MAIN(stock_ui_test, StockUiTest)
#include "stock_ui_test.moc"
