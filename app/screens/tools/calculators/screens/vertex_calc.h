#pragma once

#include "calc_screen.h"
#include "models/vertex_model.h"

class RxFields;

// Vertex distance compensation of both eyes: from the spectacle plane to the cornea,
// back, or between any two distances.
class VertexCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit VertexCalc(CalcScope& scope, QWidget* parent = nullptr);
  VertexModel& model() { return model_; }

 protected:
  void refresh() override;

 private:
  QWidget* eyeResult(VertexModel::Eye eye) const;
  QList<QWidget*> notes() const;

  VertexModel model_;
  Segmented* mode_;
  NumField* distance_;
  NumField* from_;
  NumField* to_;
  QWidget* customRow_;
  RxFields* right_ = nullptr;
  RxFields* left_ = nullptr;
};
