#pragma once

#include <QString>
#include <vector>

#include "calc_model.h"
#include "math/optics_records.h"

// Centre and edge thickness along the strongest meridian, and the same lens in the five
// common materials.
class ThicknessModel : public CalcModel {
  Q_OBJECT

 public:
  struct Material {
    double index = 0;
    const char* labelKey = nullptr;
  };

  // One row of the material comparison.
  struct Bar {
    Material material;
    // The critical thickness: the edge of a minus lens, the centre of a plus lens.
    std::optional<double> thickness;
    bool selected = false;
    // The share of the track the bar fills: 0.02 to 1, or 0 without a thickness.
    double fraction = 0;
  };

  struct Result {
    ThicknessResult thickness;
    // Percent thinner than index 1.5; 0 when that lens cannot be made.
    double saving = 0;
    std::vector<Bar> bars;
  };

  static const std::vector<Material>& materials();

  using CalcModel::CalcModel;

  Value sph() const { return sph_; }
  Value cyl() const { return cyl_; }
  Value diameter() const { return diameter_; }
  Value minCentre() const { return minCentre_; }
  Value minEdge() const { return minEdge_; }
  double index() const { return index_; }
  void setSph(Value value) { assign(sph_, value); }
  void setCyl(Value value) { assign(cyl_, value); }
  void setDiameter(Value value) { assign(diameter_, value); }
  void setMinCentre(Value value) { assign(minCentre_, value); }
  void setMinEdge(Value value) { assign(minEdge_, value); }
  void setIndex(double index) { assign(index_, index); }

  // The stronger of S and S + C, an empty part counting as 0 so it is known while typing.
  double strongestMeridian() const;
  bool isMinusLens() const { return strongestMeridian() < 0; }
  // All inputs given and a positive diameter.
  bool isValid() const;
  // None while not valid or when the lens cannot be made at the chosen index.
  std::optional<Result> result() const;
  // The label of the chosen material, translated.
  QString materialText() const;
  std::optional<QString> copyText() const;

 private:
  std::optional<ThicknessResult> thicknessAt(double index) const;
  std::optional<double> critical(const std::optional<ThicknessResult>& thickness) const;

  Value sph_ = -6.0;
  Value cyl_ = -1.0;
  Value diameter_ = 65.0;
  Value minCentre_ = 2.0;
  Value minEdge_ = 1.0;
  double index_ = 1.6;
};
