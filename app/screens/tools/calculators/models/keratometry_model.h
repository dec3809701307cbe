#pragma once

#include <QString>

#include "calc_model.h"

// Corneal radii and powers (keratometric index 1.3375), the corneal cylinder, the mean K
// with its class, and a starting base curve for a rigid lens.
class KeratometryModel : public CalcModel {
  Q_OBJECT

 public:
  struct Result {
    double k1Dioptres = 0;
    double k2Dioptres = 0;
    double flat = 0;
    double steep = 0;
    double mean = 0;
    double cylinder = 0;
    // "oc_k_flat" below 40 D, "oc_k_steep" above 48 D, else "oc_k_normal".
    const char* classKey = nullptr;
    // The radius of the flattest meridian, in millimetres.
    double baseCurve = 0;
  };

  // Radius in millimetres and power in dioptres are each other's 337.5 / x.
  static double convert(double value);

  using CalcModel::CalcModel;

  // True: the K values are radii in millimetres; false: powers in dioptres.
  bool millimetres() const { return millimetres_; }
  Value k1() const { return k1_; }
  Value k2() const { return k2_; }
  void setK1(Value value) { assign(k1_, value); }
  void setK2(Value value) { assign(k2_, value); }
  // Converts both K values, each to two decimals, in one change.
  void _switch(bool millimetres);

  std::optional<Result> result() const;
  std::optional<QString> copyText() const;

 private:
  double inDioptres(double k) const { return millimetres_ ? convert(k) : k; }

  bool millimetres_ = true;
  Value k1_ = 7.8;
  Value k2_ = 7.6;
};
