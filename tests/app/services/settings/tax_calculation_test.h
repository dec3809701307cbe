#pragma once

#include <QObject>

// Subtotal, tax, total and rate of a total under each kind of tax setting.
class TaxCalculationTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldComputeEveryFieldOfATotal_data();
  void shouldComputeEveryFieldOfATotal();
  void shouldAlwaysAddUpToTheTotal_data();
  void shouldAlwaysAddUpToTheTotal();
};
