#pragma once

#include "calc_screen.h"
#include "models/thickness_model.h"

class ThicknessBar;

// Centre and edge thickness of the strongest meridian, and the same lens compared in
// the five common materials.
class ThicknessCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit ThicknessCalc(CalcScope& scope, QWidget* parent = nullptr);
  ThicknessModel& model() { return model_; }
  const QList<ThicknessBar*>& bars() const { return bars_; }

 protected:
  void refresh() override;

 private:
  QList<QWidget*> results(const ThicknessModel::Result& result) const;
  QWidget* comparison(const ThicknessModel::Result& result);

  ThicknessModel model_;
  NumField* sph_;
  NumField* cyl_;
  NumField* diameter_;
  NumField* minCentre_;
  NumField* minEdge_;
  Segmented* index_;
  QList<ThicknessBar*> bars_;
  QWidget* barsCard_ = nullptr;
  bool barsForMinus_ = true;
};
