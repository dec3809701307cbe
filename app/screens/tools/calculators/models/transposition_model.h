#pragma once

#include <QString>

#include "calc_model.h"
#include "eye_rx.h"

// Transposition between plus- and minus-cylinder form, with the spherical equivalent.
class TranspositionModel : public CalcModel {
  Q_OBJECT

 public:
  struct Result {
    Rx original;
    Rx transposed;
    double sphericalEquivalent = 0;
  };

  using CalcModel::CalcModel;

  const EyeRx& prescription() const { return rx_; }
  void setPrescription(const EyeRx& rx) { assign(rx_, rx); }

  std::optional<Result> result() const;
  std::optional<QString> copyText() const;

  // The form label of a prescription: plus- or minus-cylinder, none for a sphere.
  static const char* formKey(const Rx& rx);

 private:
  EyeRx rx_{-2.0, 1.0, 90.0};
};
