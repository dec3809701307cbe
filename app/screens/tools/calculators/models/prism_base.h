#pragma once

#include <QString>

// The words for a prism component's base, shared by the Prentice and resultant
// calculators: positive horizontal is base in, positive vertical base up, and below
// 0.005 prism dioptres there is no prism.
namespace prism_base {

QString inOut(double horizontal);
QString upDown(double vertical);
// "oc_od" for the right eye, "oc_os" for the left, translated.
QString eyeText(bool rightEye);

}  // namespace prism_base
