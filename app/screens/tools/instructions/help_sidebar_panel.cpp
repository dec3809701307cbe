/*
 * Fills the column, then paints the hairline over the fill on the side chosen by the layout
 * direction.
 */
#include "screens/tools/instructions/help_sidebar_panel.h"

#include <QPainter>

#include "ui/colors.h"
#include "ui/painting.h"

HelpSidebarPanel::HelpSidebarPanel(QWidget* parent) : QFrame(parent) {}

void HelpSidebarPanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgba(ui::colors::surfaceTint));
  const int rule = ui::scaledPixels(this, 1);
  // Subtracting the rule keeps it inside the widget: with a width of 320 and a rule of 1 it covers
  // x = 319.
  const int edge = layoutDirection() == Qt::RightToLeft ? 0 : width() - rule;
  painter.fillRect(edge, 0, rule, height(), QColor::fromRgba(ui::colors::hairline));
}
