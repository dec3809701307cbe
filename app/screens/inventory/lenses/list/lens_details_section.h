#pragma once

#include <QList>
#include <QRgb>
#include <QWidget>

#include "ui/icons.h"

// A titled box of the lens details: its tiles stand in 4 columns from 640 pixels inside,
// in 2 from 380, else in 1, 8 pixels apart.
class LensDetailsSection final : public QWidget {
  Q_OBJECT

 public:
  LensDetailsSection(const QString& title, ui::Icon icon, QRgb color, QList<QWidget*> tiles, QWidget* parent = nullptr);

  static int columnsFor(int innerWidth);
};
