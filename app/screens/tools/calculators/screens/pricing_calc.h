#pragma once

#include "calc_screen.h"
#include "models/pricing_model.h"

class CurrencyProvider;
class FieldSlot;

// The selling price from a cost by markup or margin, the discount, tax, what the customer
// pays, the profit, and the largest discount that keeps a target margin. Amounts carry
// the shop's currency symbol and follow its changes; without a provider or with an empty
// symbol they are plain numbers.
class PricingCalc : public CalcScreen {
  Q_OBJECT

 public:
  PricingCalc(CalcScope& scope, CurrencyProvider* currency, QWidget* parent = nullptr);
  PricingModel& model() { return model_; }
  FieldSlot* costSlot() const { return cost_; }
  // An amount as the calculator shows it: with the symbol, grouped, two decimals.
  QString money(double amount) const;

 protected:
  void refresh() override;

 private:
  void placeFields();
  QList<QWidget*> results(const PriceResult& result) const;
  QWidget* maxDiscountTile() const;

  PricingModel model_;
  QString symbol_;
  FieldSlot* cost_;
  Segmented* mode_;
  FieldSlot* percentage_;
  NumField* discount_;
  NumField* tax_;
  NumField* target_;
};
