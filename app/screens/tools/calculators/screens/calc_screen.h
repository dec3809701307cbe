#pragma once

#include <QWidget>

#include "calc_widgets/calc_body.h"

class CalcModel;
class CalcScope;
class NumField;
class Segmented;

// The part every calculator shares: it lays itself out in a CalcBody, keeps its inputs in
// a model, and recomputes results, extras and copy text from the model on every change.
class CalcScreen : public QWidget {
  Q_OBJECT

 public:
  CalcBody* body() const { return body_; }

 protected:
  CalcScreen(CalcScope& scope, const CalcBodySpec& spec, QWidget* parent);

  // Shows the model now and after each of its changes; the last step of a constructor.
  void follow(CalcModel& model);

  // Shows the model's state: brings fields to the model's values and replaces the results.
  virtual void refresh() = 0;

  // The choice of eye as the prism calculators offer it: right first.
  static Segmented* eyeSelector(bool rightEye);
  // A millimetre, prism or degree field with its own step, decimals and range.
  static NumField* numberField(const QString& label, std::optional<double> value, double step, int decimals,
                               double min, double max, const QString& unit);

 private:
  CalcBody* body_;
};
