/*
 * Turns colours, sizes and font names into style sheet text, and makes a widget take its look anew
 * after a property change.
 */
#include "ui/sheet_units.h"

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include "ui/icons.h"
#include "ui/type_scale.h"

namespace ui::sheet {

QString css(QRgb rgb, int alphaPercent) {
  const QColor color = QColor::fromRgba(rgb);
  // The alpha inside rgb is dropped either way: 100 gives "#rrggbb", while 45 gives an rgba() with
  // 0.45.
  if (alphaPercent == 100) {
    return color.name();
  }
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(alphaPercent / 100.0);
}

QString darker(QRgb rgb, int factor) { return QColor::fromRgba(rgb).darker(factor).name(); }

QString lighter(QRgb rgb, int factor) { return QColor::fromRgba(rgb).lighter(factor).name(); }

QString Sizes::operator()(double natural) const {
  // At scale 1 a natural 10.5 becomes 11px; at 0.4 a natural 1 rounds to 0 and is raised to 1px.
  return QString::number(std::max(1L, std::lround(natural * scale_))) + QStringLiteral("px");
}

QString Sizes::square(double natural) const {
  const QString side = (*this)(natural);
  return QStringLiteral("min-width: %1; max-width: %1; min-height: %1; max-height: %1;").arg(side);
}

QString iconFonts() {
  QStringList families{QLatin1Char('"') + Icons::family() + QLatin1Char('"')};
  for (const char* family : kTextFamilies) {
    families << QStringLiteral("\"%1\"").arg(QLatin1String(family));
  }
  return QStringLiteral("font-family: %1;").arg(families.join(QStringLiteral(", ")));
}

}  // namespace ui::sheet

namespace ui {

void markState(QWidget* widget, const char* state, bool on) {
  widget->setProperty(state, on);
  // The style keeps the rules it matched earlier, so they are dropped before polish() matches the
  // new property value.
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
}

}  // namespace ui
