#pragma once

#include "calc_screen.h"
#include "models/acuity_model.h"

class FieldSlot;

// A visual acuity typed in one of five notations and shown in all of them, with its WHO
// category, the nearest line of a 6 m chart and the table of chart lines.
class AcuityCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit AcuityCalc(CalcScope& scope, QWidget* parent = nullptr);
  AcuityModel& model() { return model_; }
  FieldSlot* valueSlot() const { return value_; }
  Segmented* notationChoice() const { return notation_; }

  // The accent of a WHO category, 0 (no impairment) to 4 (blindness).
  static QRgb categoryColor(int category);

 protected:
  void refresh() override;

 private:
  QList<QWidget*> results(const Acuity& acuity) const;
  QWidget* chartTable() const;

  AcuityModel model_;
  Segmented* notation_;
  FieldSlot* value_;
};
