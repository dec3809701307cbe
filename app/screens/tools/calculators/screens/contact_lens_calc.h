#pragma once

#include "calc_screen.h"
#include "models/contact_lens_model.h"

class RxFields;

// Spectacle prescriptions of both eyes carried to the cornea, with the lens form advised.
class ContactLensCalc : public CalcScreen {
  Q_OBJECT

 public:
  explicit ContactLensCalc(CalcScope& scope, QWidget* parent = nullptr);
  ContactLensModel& model() { return model_; }

 protected:
  void refresh() override;

 private:
  QList<QWidget*> eyeResults(ContactLensModel::Eye eye) const;

  ContactLensModel model_;
  NumField* distance_;
  RxFields* right_ = nullptr;
  RxFields* left_ = nullptr;
};
