/*
 * Maps categories and calculator ids to accent colours and icons, and gives labels their colour
 * and reading direction. A category or id without a match still gets a neutral result, slate or
 * the calculator icon, so callers need no check of their own. The label helpers change the widget
 * once and remember nothing: keepLeftToRight works on the text the label holds at that moment, so
 * it has to run again after a new setText.
 */
#include "calc_look.h"

#include <QApplication>
#include <QHash>
#include <QLabel>

#include "calc_colors.h"
#include "l10n/left_to_right.h"

namespace calc_look {

QRgb categoryColor(CalcCategory category) {
  switch (category) {
    case CalcCategory::prescription:
      return calc_colors::blue;
    case CalcCategory::lensFrame:
      return calc_colors::teal;
    case CalcCategory::contactLens:
      return calc_colors::violet;
    case CalcCategory::visionAge:
      return calc_colors::amber;
    case CalcCategory::business:
      return calc_colors::pink;
  }
  // Reached only by a value outside the cases above. Leaving out a default label lets a compiler
  // warn when a new category has no colour.
  return calc_colors::slate;
}

ui::Icon categoryIcon(CalcCategory category) {
  switch (category) {
    case CalcCategory::prescription:
      return ui::Icon::FileText;
    case CalcCategory::lensFrame:
      return ui::Icon::Eye;
    case CalcCategory::contactLens:
      return ui::Icon::Circle;
    case CalcCategory::visionAge:
      return ui::Icon::Book;
    case CalcCategory::business:
      return ui::Icon::Money;
  }
  return ui::Icon::Calculator;
}

ui::Icon calculatorIcon(const QString& id) {
  // The icon font has no glyph for some meanings; the nearest one stands in.
  static const QHash<QString, ui::Icon> icons{
      {QStringLiteral("transposition"), ui::Icon::Exchange}, {QStringLiteral("se"), ui::Icon::Circle},
      {QStringLiteral("crossed"), ui::Icon::Plus},           {QStringLiteral("position"), ui::Icon::ExternalLink},
      {QStringLiteral("prentice"), ui::Icon::Flag},          {QStringLiteral("resultant"), ui::Icon::Globe},
      {QStringLiteral("decentration"), ui::Icon::Exchange},  {QStringLiteral("mbs"), ui::Icon::Circle},
      {QStringLiteral("thickness"), ui::Icon::Archive},      {QStringLiteral("bc"), ui::Icon::Sitemap},
      {QStringLiteral("nearpd"), ui::Icon::Th},              {QStringLiteral("vertex"), ui::Icon::ArrowDown},
      {QStringLiteral("cl"), ui::Icon::Eye},                 {QStringLiteral("k"), ui::Icon::Globe},
      {QStringLiteral("nearadd"), ui::Icon::Book},           {QStringLiteral("va"), ui::Icon::FileText},
      {QStringLiteral("wd"), ui::Icon::Users},               {QStringLiteral("mag"), ui::Icon::Search},
      {QStringLiteral("pricing"), ui::Icon::Tag}};
  // The table is built once, on the first call. Icons repeat ("transposition" and "decentration"
  // share one), so an icon can't be used to tell calculators apart.
  return icons.value(id, ui::Icon::Calculator);
}

QLabel* label(const QString& text, const char* role, QColor color, QWidget* parent) {
  auto* shown = new QLabel(text, parent);
  shown->setProperty("role", QLatin1String(role));
  setTextColor(shown, color);
  return shown;
}

// Sets both text roles of a copy of the widget's palette, leaving its other colours as they were.
void setTextColor(QWidget* widget, QColor color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::Text, color);
  widget->setPalette(palette);
}

// Old marks are stripped before new ones go on, so repeated calls don't pile them up. The
// alignment has to be set as well, because the label's own direction no longer tells where the
// page starts.
void keepLeftToRight(QLabel* label) {
  label->setText(l10n::leftToRight(l10n::withoutLeftToRightMarks(label->text())));
  label->setLayoutDirection(Qt::LeftToRight);
  label->setAlignment(readingSide() | Qt::AlignVCenter);
}

// Asks the application, not a widget, since the widgets that use this are themselves set left to
// right. AlignAbsolute stops Qt from mirroring the side a second time.
Qt::Alignment readingSide() {
  return Qt::AlignAbsolute | (QApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

}  // namespace calc_look
