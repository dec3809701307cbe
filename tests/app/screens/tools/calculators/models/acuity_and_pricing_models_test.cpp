// The visual acuity and pricing calculators.
#include <QSignalSpy>
#include <QtTest>

#include "calculator_tests.h"
#include "kit/calc_format.h"
#include "models/acuity_model.h"
#include "models/pricing_model.h"

// Exercises the two models through their public setters and getters, with the starting values of a
// newly built model as the common input. The acuity tests enter a value, switch notation and read
// back the field, the category and the chart row. The pricing tests change or empty a figure and
// read the price result, the loss flag and the largest discount. A slot ending in _data fills the
// table of rows, and the slot of the same name then runs once for each row. The run function
// returns what QTest::qExec returns, which is zero when everything passes.
class AcuityAndPricingModelsTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldShowTheDefaultAcuity() {
    const AcuityModel model;
    QCOMPARE(model.category(), 0);
    QCOMPARE(model.categoryText(), "No visual impairment");
    QCOMPARE(model.nearestLine(), 12.0);
    // The row is a zero-based index into chartRows(), so 3 is the fourth line of the table.
    QCOMPARE(model.highlightRow(), std::optional<std::size_t>(3));
    QCOMPARE(model.copyText().value(), "6/12 = 20/40 = 0.50 (Decimal) = 0.30 LogMAR = 2′ MAR");
  }

  void shouldRewriteTheDefaultInEachNotation_data() {
    QTest::addColumn<AcuityNotation>("notation");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("field");
    QTest::newRow("imperial") << AcuityNotation::imperial << 40.0 << "40";
    QTest::newRow("decimal") << AcuityNotation::decimal << 0.5 << "0.5";
    // The field keeps a rounded value: the exact figure for 6/12 is log10(2) = 0.30103, but both
    // the stored number and its text must be 0.3.
    QTest::newRow("logMAR") << AcuityNotation::logMar << 0.3 << "0.3";
    QTest::newRow("MAR") << AcuityNotation::mar << 2.0 << "2";
    QTest::newRow("metric again") << AcuityNotation::metric << 12.0 << "12";
  }

  void shouldRewriteTheDefaultInEachNotation() {
    QFETCH(AcuityNotation, notation);
    QFETCH(double, value);
    QFETCH(QString, field);
    AcuityModel model;
    const QSignalSpy changes(&model, &CalcModel::changed);
    model._setNotation(notation);
    QVERIFY(model.notation() == notation);
    QCOMPARE(model.value(), value);
    QCOMPARE(AcuityModel::fieldRules(notation)._format(model.value()), field);
    // One switch emits changed once, and the "metric again" row expects that signal even though
    // the notation is already metric.
    QCOMPARE(changes.count(), 1);
  }

  void shouldSwitchThereAndBack() {
    AcuityModel model;
    model._setNotation(AcuityNotation::decimal);
    model._setNotation(AcuityNotation::metric);
    QCOMPARE(model.value(), 12.0);
    model._setNotation(AcuityNotation::logMar);
    model.setValue(-0.3);
    QCOMPARE(model.nearestLine(), 3.0);
    QVERIFY(!model.highlightRow());
    model._setNotation(AcuityNotation::metric);
    QCOMPARE(model.value(), 3.0);
  }

  void shouldLeaveTheNewFieldEmptyWithoutAnAcuity_data() {
    QTest::addColumn<std::optional<double>>("value");
    QTest::newRow("emptied") << std::optional<double>();
    QTest::newRow("zero") << std::optional<double>(0.0);
  }

  void shouldLeaveTheNewFieldEmptyWithoutAnAcuity() {
    QFETCH(std::optional<double>, value);
    AcuityModel model;
    model._setNotation(AcuityNotation::decimal);
    model.setValue(value);
    // Zero as a decimal acuity has no MAR, since the MAR is its reciprocal, so it has to behave
    // like an empty field.
    QVERIFY(!model.acuity());
    QVERIFY(!model.copyText());
    QVERIFY(!model.highlightRow());
    // The category falls back to 0 rather than to an empty value, so callers must check acuity()
    // to tell "no impairment" from "nothing entered".
    QCOMPARE(model.category(), 0);
    model._setNotation(AcuityNotation::metric);
    QVERIFY(!model.value());
  }

  void shouldGradeAPoorAcuity() {
    AcuityModel model;
    model.setValue(60);
    QCOMPARE(model.category(), 2);
    QCOMPARE(model.categoryText(), "Moderate visual impairment");
    QCOMPARE(model.highlightRow(), std::optional<std::size_t>(7));
  }

  void shouldKeepTheCategoryOfAThresholdLineInEveryNotation_data() {
    QTest::addColumn<double>("line");
    QTest::addColumn<int>("category");
    QTest::newRow("6/12") << 12.0 << 0;
    QTest::newRow("6/18") << 18.0 << 1;
    QTest::newRow("6/60") << 60.0 << 2;
  }

  void shouldKeepTheCategoryOfAThresholdLineInEveryNotation() {
    QFETCH(double, line);
    QFETCH(int, category);
    // Metric is left out because the line is entered in it. Rounding is what matters here: 6/18
    // becomes decimal 0.33, which reads back as 6/18.18, slightly worse than the line, yet the
    // category must stay 1.
    for (const AcuityNotation notation : {AcuityNotation::imperial, AcuityNotation::decimal, AcuityNotation::logMar,
                                          AcuityNotation::mar}) {
      AcuityModel model;
      model.setValue(line);
      // The field now holds the line as the table writes it in that notation.
      model._setNotation(notation);
      QVERIFY2(model.category() == category, toString(notation).c_str());
    }
  }

  void shouldTrimTrailingZeros_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("12.0") << 12.0 << 1 << "12";
    QTest::newRow("7.5") << 7.5 << 1 << "7.5";
    QTest::newRow("0.50") << 0.5 << 2 << "0.5";
    // Rounding comes before trimming: 2.996 becomes "3.00" and then "3".
    QTest::newRow("rounded first") << 2.996 << 2 << "3";
  }

  void shouldTrimTrailingZeros() {
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(QString, trimmed);
    QCOMPARE(AcuityModel::_trim(x, decimals), trimmed);
  }

  void shouldListTheChartLines() {
    const std::vector<QStringList> rows = AcuityModel::chartRows();
    // A failed QCOMPARE leaves the slot, so the size check also keeps the indexing below within
    // range.
    QCOMPARE(rows.size(), std::size_t(8));
    QCOMPARE(rows[0], QStringList({"6/6", "20/20", "1.00", "0.00"}));
    QCOMPARE(rows[1], QStringList({"6/7.5", "20/25", "0.80", "0.10"}));
    QCOMPARE(rows[2], QStringList({"6/9", "20/30", "0.67", "0.18"}));
    QCOMPARE(rows[4], QStringList({"6/18", "20/60", "0.33", "0.48"}));
    QCOMPARE(rows[6], QStringList({"6/36", "20/120", "0.17", "0.78"}));
    QCOMPARE(rows[7], QStringList({"6/60", "20/200", "0.10", "1.00"}));
  }

  void shouldPriceByMarkupOrMarginAlike() {
    PricingModel model;
    const PriceResult byMarkup = model.result().value();
    model.setMarginMode(true);
    const PriceResult byMargin = model.result().value();
    // The starting markup of 100% and the starting margin describe the same price: a cost of 2000
    // sells at 4000, of which half is margin.
    QCOMPARE(byMargin.sellingPrice, byMarkup.sellingPrice);
    QCOMPARE(byMargin.total, byMarkup.total);
    QCOMPARE(model.markup(), 100.0);
  }

  void shouldShowALossWithoutMarkup() {
    PricingModel model;
    model.setMarkup(0);
    // With no markup the price equals the cost of 2000; the 10% discount leaves 1800, so 200 is
    // lost.
    QCOMPARE(fixed(model.result()->profit, 2), "-200.00");
    QVERIFY(model.isLoss());
    // The largest discount is not clamped at zero: when the price is already below the floor for
    // the target margin, the percentage goes negative.
    QVERIFY(model.maxDiscount()->percent <= 0);
  }

  void shouldPriceAtCostZero() {
    PricingModel model;
    model.setCost(0);
    const PriceResult r = model.result().value();
    QCOMPARE(r.profit, 0.0);
    // Net price and cost are both zero here, so both percentages would be 0/0; they must come out
    // as 0.0 and not as NaN.
    QCOMPARE(fixed(r.marginPct, 1), "0.0");
    QCOMPARE(fixed(r.markupPct, 1), "0.0");
    QVERIFY(!model.isLoss());
    QVERIFY(!model.maxDiscount());
  }

  void shouldNeedEveryFigure_data() {
    QTest::addColumn<int>("emptied");
    QTest::newRow("cost") << 0;
    QTest::newRow("markup") << 1;
    QTest::newRow("discount") << 2;
    QTest::newRow("tax") << 3;
  }

  void shouldNeedEveryFigure() {
    QFETCH(int, emptied);
    PricingModel model;
    // The order must match the numbers in the data rows, because the row's number picks the
    // setter.
    const std::array<void (PricingModel::*)(CalcModel::Value), 4> setters{
        &PricingModel::setCost, &PricingModel::setMarkup, &PricingModel::setDiscount, &PricingModel::setTax};
    (model.*setters[static_cast<std::size_t>(emptied)])(std::nullopt);
    QVERIFY(!model.result());
    QVERIFY(!model.maxDiscount());
    QVERIFY(!model.copyText([](double x) { return fixed(x, 2); }));
  }

  void shouldIgnoreTheOtherModesPercentage() {
    PricingModel model;
    // Only the percentage of the active mode is required: the empty margin does no harm until
    // margin mode is switched on.
    model.setMargin(std::nullopt);
    QVERIFY(model.result().has_value());
    model.setMarginMode(true);
    QVERIFY(!model.result());
  }

  void shouldHaveNoLargestDiscountWithoutATarget() {
    PricingModel model;
    model.setTargetMargin(std::nullopt);
    // The target margin feeds only the largest discount, so the price itself survives without it.
    QVERIFY(model.result().has_value());
    QVERIFY(!model.maxDiscount());
  }

  void shouldCopyTheFiguresAsTheScreenWritesMoney() {
    const PricingModel model;
    const QString copied = model.copyText([](double x) { return fixed(x, 2); }).value();
    // The caller supplies the money format, while the percentage is written by the model. Profit
    // is the net price of 3600 less the cost of 2000, and 1600 / 3600 gives 44.4%.
    QCOMPARE(copied, "Cost price: 2000.00\nSelling price: 4000.00\nDiscount: 400.00\nTax: 648.00\n"
                     "Customer pays: 4248.00\nProfit: 1600.00 (44.4%)");
  }
};

int runAcuityAndPricingModelsTest(int argc, char** argv) {
  AcuityAndPricingModelsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "acuity_and_pricing_models_test.moc"
