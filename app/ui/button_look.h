#pragma once

#include <optional>

#include <QColor>

// How a kit button is drawn; sizes are natural (zoom 1). A filled button has a `fill`,
// an outlined one a `border`; both may have neither (a text button on a band).
struct ButtonLook {
  std::optional<QColor> fill{};
  std::optional<QColor> border{};
  double borderWidth = 1;
  QColor content{};  // label, icon and busy arc
  double radius = 11;
  double textPixels = 13.5;
  int weight = 700;
  double iconPixels = 18;
  double minHeight = 44;
  double padding = 18;  // at each side of the label
  double gap = 8;       // between icon and label
  // An arrow or chevron that points the other way in a right-to-left page.
  bool mirrorIcon = false;
};
