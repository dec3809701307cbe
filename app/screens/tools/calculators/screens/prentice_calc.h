/*
 * Declares the screen through which inputs edit a decentration model, with refresh() bringing the
 * widgets back in line with it.
 */
#pragma once

#include "calc_screen.h"
#include "models/prentice_model.h"

class RxFields;

// The prism a decentred sphero-cylinder induces.
class PrenticeCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit PrenticeCalc(CalcScope& scope, QWidget* parent = nullptr);
  PrenticeModel& model() { return model_; }

 protected:
  void refresh() override;

 private:
  // Must stay ahead of the widget pointers, whose initialisers read it.
  PrenticeModel model_;
  Segmented* eye_;
  RxFields* rx_;
  NumField* horizontal_;
  Segmented* movedIn_;
  NumField* vertical_;
  Segmented* movedUp_;
};
