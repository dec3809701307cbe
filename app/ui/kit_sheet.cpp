/*
 * Writes the style sheet text of the kits. Each helper fills the colours and scaled lengths into
 * the rules of one group, and kitRules joins the groups into one text. Nothing is kept between
 * calls, so another scale simply means building the text again. The rules find their widgets by
 * the dynamic property "kind": a value changed here and not where the widget sets it loses the
 * styling without any error.
 */
#include "ui/kit_sheet.h"

#include <QStringList>

#include "ui/colors.h"
#include "ui/metrics.h"

namespace ui::sheet {

namespace {

// The focused rule has one attribute more than the plain one, so it wins and replaces the border
// alone. Qt does not re-evaluate a sheet when a dynamic property changes, so whoever flips
// "focused" must have the frame polished again. The editors inside are stripped of ground and
// border so that only the frame around them shows.
QString searchRules(const Sizes& px) {
  return QStringList{
      QStringLiteral("QFrame[kind=\"searchBox\"] { background: %1; border: %2 solid %3; border-radius: %4;"
                     " min-height: %5; }")
          .arg(css(colors::surfaceTint), px(1), css(colors::hairline), px(metrics::radiusField),
               px(metrics::controlHeight)),
      QStringLiteral("QFrame[kind=\"searchBox\"][focused=\"true\"] { border: %1 solid %2; }")
          .arg(px(1.6), css(colors::accent)),
      QStringLiteral("QFrame[kind=\"searchBox\"] QLineEdit, QWidget[kind=\"decoratedField\"] QLineEdit,"
                     " QWidget[kind=\"decoratedField\"] QPlainTextEdit"
                     " { background: transparent; border: none; color: %1; padding: 0; }")
          .arg(css(colors::ink)),
  }
      .join(QLatin1Char('\n'));
}

// In the pager's rule "border: none" has to stand before "border-top", since the shorthand would
// otherwise wipe out the top line.
QString pagerRules(const Sizes& px) {
  return QStringList{
      QStringLiteral("QFrame[kind=\"pager\"] { border: none; border-top: %1 solid %2; background: transparent; }")
          .arg(px(1), css(colors::hairline)),
      QStringLiteral("QComboBox[kind=\"pageSizes\"] { background: transparent; border: none; color: %1;"
                     " padding: 0 %2; }")
          .arg(css(colors::ink), px(metrics::spaceXs)),
      QStringLiteral("QComboBox[kind=\"pageSizes\"]::drop-down { border: none; width: %1; }").arg(px(14)),
  }
      .join(QLatin1Char('\n'));
}

// The text colour is used again as selection-color, so a selected cell changes its ground and not
// its text. The corner button is a part of its own and needs the header's tint repeated, or it
// would stand out beside the header.
QString tableRules(const Sizes& px) {
  return QStringList{
      QStringLiteral("QTableView[kind=\"appTable\"] { background: white; border: none; color: %1;"
                     " selection-background-color: %2; selection-color: %1; outline: none; }")
          .arg(css(colors::ink), css(colors::accent, 8)),
      QStringLiteral("QTableView[kind=\"appTable\"] QHeaderView { background: %1; border: none; }")
          .arg(css(colors::surfaceTint)),
      QStringLiteral("QTableView[kind=\"appTable\"] QTableCornerButton::section { background: %1; border: none; }")
          .arg(css(colors::surfaceTint)),
      QStringLiteral("QTableView[kind=\"appTable\"] QScrollBar:vertical { width: %1; }").arg(px(10)),
      QStringLiteral("QTableView[kind=\"appTable\"] QScrollBar:horizontal { height: %1; }").arg(px(10)),
  }
      .join(QLatin1Char('\n'));
}

// Equal minimum and maximum heights pin a "rule" frame to a thin line whatever the layout offers.
// The "dialogBody" selector steps through direct children to the viewport and the content widget,
// and so leaves the fields deeper inside alone. The text of px.square() is inserted with no
// semicolon after it, so it must end its own declarations. The "onDark" hover beats the plain
// hover by its extra attribute.
QString kitFrameRules(const Sizes& px) {
  return QStringList{
      QStringLiteral("QFrame[kind=\"rule\"] { background: %1; border: none; min-height: %2; max-height: %2; }")
          .arg(css(colors::hairline), px(1)),
      QStringLiteral("QPlainTextEdit[kind=\"jsonView\"] { font-family: \"DejaVu Sans Mono\", Consolas, monospace;"
                     " font-size: %1; color: %2; background: %3; border: %4 solid %5; border-radius: %6;"
                     " padding: %7; }")
          .arg(px(12), css(colors::ink), css(colors::surfaceTint), px(1), css(colors::hairline),
               px(metrics::radiusSmall), px(metrics::spaceSm)),
      QStringLiteral("QScrollArea[kind=\"dialogBody\"], QScrollArea[kind=\"dialogBody\"] > QWidget > QWidget"
                     " { background: transparent; border: none; }"),
      QStringLiteral("QPushButton[kind=\"kitIcon\"] { background: transparent; border: none; border-radius: %1;"
                     " %2 icon-size: %3; }")
          .arg(px(metrics::radiusSmall), px.square(34), px(metrics::iconMedium)),
      QStringLiteral("QPushButton[kind=\"kitIcon\"]:hover { background: %1; }").arg(css(colors::ink, 6)),
      QStringLiteral("QPushButton[kind=\"kitIcon\"][onDark=\"true\"]:hover { background: %1; }")
          .arg(css(colors::surface, 14)),
  }
      .join(QLatin1Char('\n'));
}

// A borderless drop-down on a dark band, with a dark menu.
QString bandChoiceRules(const Sizes& px) {
  // The menu is a view inside the combo box, so it is reached as a descendant and needs its own
  // dark ground. Its text colour serves the selected row too.
  return QStringList{
      QStringLiteral("QComboBox[kind=\"bandChoice\"] { background: transparent; border: none; color: %1;"
                     " padding: 0 %2; }")
          .arg(css(colors::surface), px(metrics::spaceXs)),
      // The box's own chevron stands for the drop-down button.
      QStringLiteral("QComboBox[kind=\"bandChoice\"]::drop-down { border: none; width: 0; }"),
      QStringLiteral("QComboBox[kind=\"bandChoice\"] QAbstractItemView { background: %1; color: %2; border: none;"
                     " selection-background-color: %3; selection-color: %2; outline: none; }")
          .arg(css(colors::ink), css(colors::surface), css(colors::surface, 14)),
  }
      .join(QLatin1Char('\n'));
}

}  // namespace

// The groups name different kinds, so a new group can join the list at any place as long as it
// brings kinds of its own.
QString kitRules(const Sizes& px) {
  return QStringList{searchRules(px), pagerRules(px), tableRules(px), kitFrameRules(px), bandChoiceRules(px)}.join(
      QLatin1Char('\n'));
}

}  // namespace ui::sheet
