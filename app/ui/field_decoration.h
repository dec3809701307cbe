#pragma once

#include <optional>

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "ui/icons.h"

// The outline of a field in one state; sizes are natural (zoom 1).
struct FieldBorder {
  QColor color{};
  double width = 1.2;
};

// How a decorated field is drawn in each of its states.
struct FieldLook {
  QColor fill{};
  QColor fillDisabled{};
  FieldBorder normal{};
  FieldBorder disabled{};
  FieldBorder focused{};
  FieldBorder error{};
  FieldBorder focusedError{};
  double radius = 12;
  QColor label{};
  double labelPixels = 13.5;
  int labelWeight = 500;
  QColor hint{};
  QColor icon{};
  QColor iconDisabled{};
  double iconPixels = 19;
  QColor helper{};
  QColor errorText{};
  double minHeight = 44;
};

// What a field shows around its editor: the label that floats onto the outline once
// there is text or focus, a hint while it is empty, a leading icon and prefix text, a
// trailing element, and a line of help under it. `enabled` changes only the look; whether
// the editor takes input is the editor's own setting.
struct FieldDecoration {
  QString label{};
  std::optional<ui::Icon> icon{};
  bool enabled = true;
  QString helper{};
  QString hint{};
  QString prefixText{};
  QPointer<QWidget> suffix{};
  FieldLook look{};
};
