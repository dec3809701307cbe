#pragma once

#include <functional>

#include "models/eye_rx.h"

class QWidget;
class RxFields;

// One eye's inputs as the vertex and contact-lens calculators ask for them: a heading
// naming the eye in its colour, then its sphere, cylinder and axis.
struct EyeInputs {
  QWidget* heading;
  RxFields* fields;
};

// Every change of a part hands the whole prescription, empty parts included, to onChanged.
EyeInputs eyeInputs(const std::function<void(const EyeRx&)>& onChanged, const EyeRx& eye, bool isRight);
