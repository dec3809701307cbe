#pragma once

#include "calc_screen.h"
#include "models/keratometry_model.h"

class FieldSlot;

// Corneal radii and powers, the corneal cylinder and the mean K with its class, and a
// starting base curve for a rigid lens; K values in millimetres or dioptres.
class KeratometryCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit KeratometryCalc(CalcScope& scope, QWidget* parent = nullptr);
  KeratometryModel& model() { return model_; }
  FieldSlot* k1Slot() const { return k1_; }
  FieldSlot* k2Slot() const { return k2_; }

 protected:
  void refresh() override;

 private:
  void placeField(FieldSlot* slot, const char* labelKey, std::optional<double> value) const;
  QList<QWidget*> results(const KeratometryModel::Result& result) const;

  KeratometryModel model_;
  Segmented* unit_;
  FieldSlot* k1_;
  FieldSlot* k2_;
};
