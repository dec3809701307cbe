/*
 * Puts a tax setting into the shared TaxService settings, calculates totals and compares the
 * amounts to the last digit. One test fixes chosen cases in a table; the other runs through 10,000
 * amounts and checks that the parts add up. The settings outlive a test, so use() has to run
 * before calculate().
 */
#include "tax_calculation_test.h"

#include <cmath>
#include <limits>

#include <QtTest>

#include "services/settings/tax_service.h"
#include "odd_numbers.h"

namespace {


// Stands for the two flags at once: Off clears both, and Inclusive sets both.
enum class Tax { Off, Exclusive, Inclusive };

// QCOMPARE on doubles forgives small differences; amounts must match to the last bit.
QString exactly(double amount) { return QString::number(amount, 'g', 17); }

// Replaces the shared settings for the calls that follow. The fields not named here keep what a
// new Values holds.
void use(Tax tax, double percentage) {
  TaxSettings::Values values;
  values.isTaxEnabled = tax != Tax::Off;
  values.isTaxInclusive = tax == Tax::Inclusive;
  values.taxPercentage = percentage;
  TaxService::settings().set(values);
}

}  // namespace

void TaxCalculationTest::shouldComputeEveryFieldOfATotal_data() {
  QTest::addColumn<Tax>("tax");
  QTest::addColumn<double>("percentage");
  QTest::addColumn<double>("amount");
  QTest::addColumn<double>("discount");
  QTest::addColumn<double>("subtotal");
  QTest::addColumn<double>("taxAmount");
  QTest::addColumn<double>("total");
  QTest::addColumn<double>("rate");
  // Without tax the subtotal is the amount before the discount, so subtotal plus tax is 1000 while
  // the total is 900.
  QTest::newRow("off: undiscounted subtotal") << Tax::Off << 15.0 << 1000.0 << 100.0 << 1000.0 << 0.0 << 900.0 << 0.0;
  // The discount comes off first: 1000 - 100 = 900, 15 % of it is 135, and the total is 1035.
  QTest::newRow("exclusive 15 %") << Tax::Exclusive << 15.0 << 1000.0 << 100.0 << 900.0 << 135.0 << 1035.0 << 15.0;
  // The tax is taken out of the price: 1150 / 1.15 = 1000, which leaves 150.
  QTest::newRow("inclusive 15 %") << Tax::Inclusive << 15.0 << 1150.0 << 0.0 << 1000.0 << 150.0 << 1150.0 << 15.0;
  // 1150 - 115 = 1035 is the total, 1035 / 1.15 = 900 the subtotal, and 135 the tax.
  QTest::newRow("inclusive 15 %, discounted")
      << Tax::Inclusive << 15.0 << 1150.0 << 115.0 << 900.0 << 135.0 << 1035.0 << 15.0;
  // A rate of 0 behaves like tax switched off, down to the undiscounted subtotal.
  QTest::newRow("enabled at 0 %") << Tax::Exclusive << 0.0 << 1000.0 << 100.0 << 1000.0 << 0.0 << 900.0 << 0.0;
  QTest::newRow("enabled below 0 %") << Tax::Inclusive << -5.0 << 1000.0 << 100.0 << 1000.0 << 0.0 << 900.0 << 0.0;
  // The discounted amount stops at 0 instead of going to -50, but the rate is still reported.
  QTest::newRow("exclusive, discount above amount")
      << Tax::Exclusive << 15.0 << 100.0 << 150.0 << 0.0 << 0.0 << 0.0 << 15.0;
  QTest::newRow("inclusive, discount above amount")
      << Tax::Inclusive << 15.0 << 100.0 << 150.0 << 0.0 << 0.0 << 0.0 << 15.0;
  QTest::newRow("off, discount above amount") << Tax::Off << 15.0 << 100.0 << 150.0 << 100.0 << 0.0 << 0.0 << 0.0;
  // 15 % of 10.10 is 1.515, which rounds up to 1.52.
  QTest::newRow("exclusive, half a minor unit up")
      << Tax::Exclusive << 15.0 << 10.10 << 0.0 << 10.10 << 1.52 << 11.62 << 15.0;
  // 12.5 % of 0.03 is 0.00375, which rounds to nothing.
  QTest::newRow("exclusive, tax below half a minor unit")
      << Tax::Exclusive << 12.5 << 0.03 << 0.0 << 0.03 << 0.0 << 0.03 << 12.5;
  // 12.5 % of 0.04 is exactly 0.005, and the half goes up to 0.01.
  QTest::newRow("exclusive, exactly half a minor unit")
      << Tax::Exclusive << 12.5 << 0.04 << 0.0 << 0.04 << 0.01 << 0.05 << 12.5;
  // 100 / 1.175 is about 85.106, so the subtotal is 85.11 and the tax the remaining 14.89.
  QTest::newRow("inclusive 17.5 %") << Tax::Inclusive << 17.5 << 100.0 << 0.0 << 85.11 << 14.89 << 100.0 << 17.5;
  // In doubles 0.3 - 0.1 is slightly below 0.2, so the subtotal has to be rounded as well.
  QTest::newRow("discount with binary noise") << Tax::Exclusive << 10.0 << 0.3 << 0.1 << 0.2 << 0.02 << 0.22 << 10.0;
  // A comparison with NaN is false, so a test for "not above 0" written as percentage <= 0 would
  // let it through.
  QTest::newRow("NaN percentage counts as 0")
      << Tax::Exclusive << kNaN << 1000.0 << 100.0 << 1000.0 << 0.0 << 900.0 << 0.0;
  QTest::newRow("infinite percentage counts as 0")
      << Tax::Inclusive << kInfinity << 1000.0 << 0.0 << 1000.0 << 0.0 << 1000.0 << 0.0;
}

void TaxCalculationTest::shouldComputeEveryFieldOfATotal() {
  QFETCH(Tax, tax);
  QFETCH(double, percentage);
  QFETCH(double, amount);
  QFETCH(double, discount);
  QFETCH(double, subtotal);
  QFETCH(double, taxAmount);
  QFETCH(double, total);
  QFETCH(double, rate);
  use(tax, percentage);

  const TaxCalculationResult result = TaxService::calculate(amount, discount);

  QCOMPARE(exactly(result.subtotal), exactly(subtotal));
  QCOMPARE(exactly(result.taxAmount), exactly(taxAmount));
  QCOMPARE(exactly(result.total), exactly(total));
  QCOMPARE(exactly(result.taxRate), exactly(rate));
}

void TaxCalculationTest::shouldAlwaysAddUpToTheTotal_data() {
  QTest::addColumn<Tax>("tax");
  QTest::addColumn<double>("percentage");
  QTest::newRow("exclusive 15 %") << Tax::Exclusive << 15.0;
  QTest::newRow("inclusive 15 %") << Tax::Inclusive << 15.0;
  QTest::newRow("exclusive 17.5 %") << Tax::Exclusive << 17.5;
  QTest::newRow("inclusive 5 %") << Tax::Inclusive << 5.0;
}

// Every amount from 0.00 to 99.99: each field is a whole number of minor units, and
// subtotal plus tax is the total.
void TaxCalculationTest::shouldAlwaysAddUpToTheTotal() {
  QFETCH(Tax, tax);
  QFETCH(double, percentage);
  use(tax, percentage);

  // Rounding removes binary noise: 0.29 * 100 comes out just below 29, and cutting it off would
  // give 28.
  const auto minor = [](double amount) { return std::llround(amount * 100); };
  for (int amount = 0; amount < 10000; ++amount) {
    const TaxCalculationResult result = TaxService::calculate(amount / 100.0);
    for (const double field : {result.subtotal, result.taxAmount, result.total}) {
      // The field must be the very double that whole minor units divided by 100 give; 0.1 + 0.2
      // would fail against 0.3.
      QCOMPARE(exactly(field), exactly(minor(field) / 100.0));
    }
    // Added as integers, so that the sum itself brings no rounding error. With 15 % included, 1.00
    // splits into 87 + 13 = 100.
    QCOMPARE(minor(result.subtotal) + minor(result.taxAmount), minor(result.total));
  }
}
