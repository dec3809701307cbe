#pragma once

// A label's width and height in millimetres.
struct LabelSize {
  double width = 0;
  double height = 0;

  bool operator==(const LabelSize&) const = default;
};
