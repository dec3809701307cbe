#pragma once

#include <QRgb>
#include <QString>
#include <QtGlobal>

#include "ui/icons.h"

class AppPill;
class QWidget;

// The stock pill of a lens line: the quantity in the colour and with the icon of its
// state (green above 5, amber from 1 to 5, red at 0 and below), the state's words in
// its tooltip. The table paints the same pill from these parts. With changes still held
// in the outbox (`held`), the stock they will make and the part they are.
class LensStockPill {
 public:
  static QString text(qint64 quantity, qint64 held = 0);
  static QString statusText(qint64 quantity);
  static QRgb color(qint64 quantity);
  static ui::Icon icon(qint64 quantity);
};

AppPill* lensStockPill(qint64 quantity, QWidget* parent = nullptr);
