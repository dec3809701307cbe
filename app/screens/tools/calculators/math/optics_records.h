#pragma once

#include <string>

// The small value records the optics formulas answer with. Units: dioptres, prism
// dioptres, millimetres and degrees unless a field says otherwise.

// The power-vector form of a prescription: spherical equivalent and the two Jackson
// cross-cylinder components.
struct PowerVector {
  double m = 0;
  double j0 = 0;
  double j45 = 0;

  PowerVector operator+(const PowerVector& other) const { return {m + other.m, j0 + other.j0, j45 + other.j45}; }
};

// Positive horizontal means base in, positive vertical base up.
struct PrismComponents {
  double horizontal = 0;
  double vertical = 0;
};

// One prism: its amount (never negative) and the base direction, 0 up to below 360 degrees.
struct ResultantPrism {
  double amount = 0;
  double angle = 0;
};

struct ThicknessResult {
  double centre = 0;
  double edge = 0;
};

// Selling-price arithmetic in the screen's currency units; percentages as numbers of percent.
struct PriceResult {
  double sellingPrice = 0;
  double discount = 0;
  double net = 0;
  double tax = 0;
  double total = 0;
  double profit = 0;
  double marginPct = 0;
  double markupPct = 0;
};

// A visual acuity as its minimum angle of resolution, in minutes of arc.
struct Acuity {
  double mar = 0;
};

// The notations an acuity is typed in: the denominators of 6/x and 20/x, decimal acuity,
// logMAR and MAR.
enum class AcuityNotation { metric, imperial, decimal, logMar, mar };

std::string toString(AcuityNotation notation);
