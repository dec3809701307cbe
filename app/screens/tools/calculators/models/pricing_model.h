#pragma once

#include <QString>
#include <functional>

#include "calc_model.h"
#include "math/optics_records.h"

// Selling price from cost by markup or by margin, then discount and tax, the profit, and
// the largest discount that still keeps a target margin. Figures stay numbers here; the
// screen writes them as money.
class PricingModel : public CalcModel {
  Q_OBJECT

 public:
  struct MaxDiscount {
    // Percent; 0 or less means no discount keeps the target margin.
    double percent = 0;
    // The lowest price the target margin allows.
    double priceFloor = 0;
  };

  using Money = std::function<QString(double)>;

  using CalcModel::CalcModel;

  // True: priced by margin; false: by markup. Each keeps its own percentage.
  bool marginMode() const { return marginMode_; }
  Value cost() const { return cost_; }
  Value markup() const { return markup_; }
  Value margin() const { return margin_; }
  Value discount() const { return discount_; }
  Value tax() const { return tax_; }
  Value targetMargin() const { return targetMargin_; }
  void setMarginMode(bool marginMode) { assign(marginMode_, marginMode); }
  void setCost(Value value) { assign(cost_, value); }
  void setMarkup(Value value) { assign(markup_, value); }
  void setMargin(Value value) { assign(margin_, value); }
  void setDiscount(Value value) { assign(discount_, value); }
  void setTax(Value value) { assign(tax_, value); }
  void setTargetMargin(Value value) { assign(targetMargin_, value); }

  std::optional<PriceResult> result() const;
  bool isLoss() const;
  // Defined with a result, a target margin below 100 and a selling price above 0.
  std::optional<MaxDiscount> maxDiscount() const;
  std::optional<QString> copyText(const Money& money) const;

 private:
  bool marginMode_ = false;
  Value cost_ = 2000.0;
  Value markup_ = 100.0;
  Value margin_ = 50.0;
  Value discount_ = 10.0;
  Value tax_ = 18.0;
  Value targetMargin_ = 30.0;
};
