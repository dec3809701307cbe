#pragma once

#include <QString>

#include "calc_model.h"

// How far to move the optical centre for a required prism, and which way.
class DecentrationModel : public CalcModel {
  Q_OBJECT

 public:
  enum class Base { inward, outward, up, down };

  struct Result {
    // Millimetres, always positive.
    double decentration = 0;
    // The way the centre moves: the base itself for a plus lens, its opposite for a minus lens.
    Base move = Base::inward;
    bool plusLens = false;
    // More than 5 mm may not fit the blank.
    bool large = false;
  };

  using CalcModel::CalcModel;

  Value prism() const { return prism_; }
  Value power() const { return power_; }
  Base base() const { return base_; }
  void setPrism(Value value) { assign(prism_, value); }
  void setPower(Value value) { assign(power_, value); }
  void setBase(Base base) { assign(base_, base); }

  // None while an input is empty or the meridian is plano.
  std::optional<Result> result() const;
  // Both inputs given, but the meridian has no power to decentre.
  bool isPlano() const;
  // "Move the optical centre in" and so on, translated.
  static QString moveText(Base move);
  std::optional<QString> copyText() const;

  static Base opposite(Base base);

 private:
  Value prism_ = 2.0;
  Value power_ = 4.0;
  Base base_ = Base::inward;
};
