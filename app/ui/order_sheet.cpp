/*
 * Builds the part of the Qt style sheet that covers the order form, as one string. Three helpers
 * each fill rule templates with colours and scaled sizes and join them with newlines, and the
 * public function strings the three blocks together. Widgets are matched by their dynamic
 * properties, `kind` for pieces and `role` for headings, so a value here must be spelled exactly
 * as the widget sets it, or the rule silently matches nothing. The sizes are written into the
 * text, so another zoom needs the text built again.
 */
#include "ui/order_sheet.h"

#include <QStringList>

#include "ui/colors.h"

namespace ui::sheet {

namespace {

// The choice is stripped of its frame and padding so that it sits flat on the card, and
// `combobox-popup: 0` makes it open as a list instead of a menu-like popup. In the list the text
// colour is used twice, so a selected entry changes only its background.
QString eyeCardRules(const Sizes& px) {
  // Each template is filled by a single arg call, which replaces its markers together, so a marker
  // may occur twice and the order of the arguments must follow the numbers. In the copy chip
  // `padding: %6 %7` takes px(4) and px(10): 4 above and below and 10 at the sides, at the natural
  // size.
  return QStringList{
      QStringLiteral("QFrame[kind=\"eyeCard\"] { background: %1; border: %2 solid %3; border-radius: %4; }")
          .arg(css(colors::surface), px(1), css(colors::hairline), px(14)),
      QStringLiteral("QComboBox[kind=\"eyeChoice\"] { background: transparent; border: none; color: %1;"
                     " padding: 0; combobox-popup: 0; }")
          .arg(css(colors::ink)),
      // The field's own chevron stands for the drop-down button.
      QStringLiteral("QComboBox[kind=\"eyeChoice\"]::drop-down { border: none; width: 0; }"),
      QStringLiteral("QComboBox[kind=\"eyeChoice\"] QAbstractItemView { background: %1; color: %2;"
                     " border: %3 solid %4; selection-background-color: %5; selection-color: %2; outline: none; }")
          .arg(css(colors::surface), css(colors::ink), px(1), css(colors::fieldBorder), css(colors::accent, 12)),
      QStringLiteral("QPushButton[kind=\"eyeCopyChip\"] { background: %1; color: %2; border: %3 solid %4;"
                     " border-radius: %5; padding: %6 %7; font-size: %8; font-weight: 700; icon-size: %9; }")
          .arg(css(colors::accent, 8), css(colors::accent), px(1), css(colors::accent, 25), px(12), px(4), px(10),
               px(12), px(13)),
      QStringLiteral("QPushButton[kind=\"eyeCopyChip\"]:hover { background: %1; }").arg(css(colors::accent, 15)),
      QStringLiteral("QFrame[kind=\"ipdCard\"] { background: %1; border: %2 solid %3; border-radius: %4; }")
          .arg(css(colors::accent, 6), px(1), css(colors::accent, 20), px(14)),
  }
      .join(QLatin1Char('\n'));
}

// The scroll area, its viewport and the widget inside it would each paint over the panel, so the
// child selectors make them transparent and borderless and the panel's own surface shows through.
QString customerPanelRules(const Sizes& px) {
  // Hover, keyboard focus and the `current` property give a row the same background, so it looks
  // alike whether reached by mouse or keys. Qt does not restyle a widget when a property such as
  // `current` changes; the widget has to be polished again for the rule to show.
  return QStringList{
      QStringLiteral("QFrame[kind=\"customerPanel\"] { background: %1; border: %2 solid %3; border-radius: %4; }")
          .arg(css(colors::surface), px(1), css(colors::fieldBorder), px(14)),
      QStringLiteral("QFrame[kind=\"customerPanel\"] QScrollArea, QFrame[kind=\"customerPanel\"] QScrollArea > QWidget"
                     " > QWidget { background: transparent; border: none; }"),
      QStringLiteral("QPushButton[kind=\"customerRow\"] { background: transparent; border: none; border-radius: %1;"
                     " text-align: left; }")
          .arg(px(10)),
      QStringLiteral("QPushButton[kind=\"customerRow\"]:hover, QPushButton[kind=\"customerRow\"]:focus,"
                     " QPushButton[kind=\"customerRow\"][current=\"true\"] { background: %1; }")
          .arg(css(colors::accent, 7)),
      QStringLiteral("QLabel[kind=\"serialBadge\"] { background: %1; color: %2; border-radius: %3; padding: %4 %5;"
                     " font-size: %6; font-weight: 700; }")
          .arg(css(colors::accent, 10), css(colors::navy), px(8), px(2), px(8), px(11.5)),
  }
      .join(QLatin1Char('\n'));
}

// Pieces that must look alike share one rule: order sections with the lens selector, segments with
// discount chips, and a switched-on outsource panel with the vendor box. A change to such a rule
// reaches both.
QString orderFormRules(const Sizes& px) {
  // State rules, such as `:checked`, `[on="true"]` and `[editing="true"]`, win over the plain rule
  // for the same `kind` because their selectors are more specific, not because they come later. A
  // checked segment or a pair row being edited sets only colours, so border width, border style
  // and radius still come from its plain rule.
  return QStringList{
      QStringLiteral("QFrame[kind=\"orderSection\"], QFrame[kind=\"lensSelector\"] { background: %1;"
                     " border: %2 solid %3; border-radius: %4; }")
          .arg(css(colors::surface), px(1), css(colors::hairline), px(16)),
      QStringLiteral("QLabel[role=\"sectionTitle\"] { color: %1; font-size: %2; font-weight: 800; }")
          .arg(css(colors::heading), px(13.5)),
      QStringLiteral("QLabel[role=\"formHeading\"] { color: %1; font-size: %2; font-weight: 700; }")
          .arg(css(colors::heading), px(13)),
      QStringLiteral("QPushButton[kind=\"segment\"], QPushButton[kind=\"discountChip\"] { background: %1; color: %2;"
                     " border: %3 solid %4; border-radius: %5; padding: %6 %7; font-weight: 600; icon-size: %8; }")
          .arg(css(colors::surface), css(colors::muted), px(1), css(colors::fieldBorder), px(10), px(8), px(12), px(14)),
      QStringLiteral("QPushButton[kind=\"segment\"]:checked, QPushButton[kind=\"discountChip\"]:checked"
                     " { background: %1; color: %2; border-color: %2; }")
          .arg(css(colors::accent, 12), css(colors::accent)),
      QStringLiteral("QFrame[kind=\"floatingDropdown\"] { background: %1; border: %2 solid %3; border-radius: %4; }")
          .arg(css(colors::surface), px(1), css(colors::fieldBorder), px(10)),
      QStringLiteral("QFrame[kind=\"floatingDropdown\"] QListView { background: %1; border: none; }")
          .arg(css(colors::surface)),
      QStringLiteral("QFrame[kind=\"outsourcePanel\"] { background: %1; border: %2 solid %3; border-radius: %4; }")
          .arg(css(colors::surfaceTint), px(1), css(colors::fieldBorder), px(12)),
      QStringLiteral("QFrame[kind=\"outsourcePanel\"][on=\"true\"], QFrame[kind=\"vendorBox\"] { background: %1;"
                     " border: %2 solid %3; border-radius: %4; }")
          .arg(css(colors::warning, 8), px(1), css(colors::warning, 30), px(12)),
      QStringLiteral("QFrame[kind=\"balanceBox\"] { background: %1; border: %2 solid %3; border-radius: %4; }")
          .arg(css(colors::success, 8), px(1), css(colors::success, 30), px(12)),
      QStringLiteral("QLabel[kind=\"balanceValue\"] { color: %1; font-size: %2; font-weight: 800; }")
          .arg(css(colors::success), px(18)),
      QStringLiteral("QFrame[kind=\"taxLine\"] { background: %1; border-radius: %2; }")
          .arg(css(colors::accent, 6), px(10)),
      QStringLiteral("QFrame[kind=\"pairRow\"] { background: %1; border: %2 solid %3; border-radius: %4; }")
          .arg(css(colors::surfaceTint), px(1), css(colors::hairline), px(12)),
      QStringLiteral("QFrame[kind=\"pairRow\"][editing=\"true\"] { background: %1; border-color: %2; }")
          .arg(css(colors::accent, 8), css(colors::accent)),
      QStringLiteral("QLabel[kind=\"pairBadge\"] { background: %1; color: %2; border-radius: %3; padding: %4 %5;"
                     " font-weight: 800; }")
          .arg(css(colors::accent), css(colors::onFill), px(8), px(2), px(8)),
      QStringLiteral("QLabel[kind=\"discountLine\"] { color: %1; font-weight: 700; }").arg(css(colors::danger)),
      QStringLiteral("QFrame[kind=\"formShellHeader\"] { background: %1; border-bottom: %2 solid %3; }")
          .arg(css(colors::surface), px(1), css(colors::hairline)),
      QStringLiteral("QFrame[kind=\"staffChip\"] { background: %1; border: %2 solid %3; border-radius: %4; }")
          .arg(css(colors::accent, 6), px(1), css(colors::accent, 20), px(20)),
  }
      .join(QLatin1Char('\n'));
}

}  // namespace

// Each block is joined without a newline at its end, so the separators are added here.
QString orderRules(const Sizes& px) {
  return eyeCardRules(px) + QLatin1Char('\n') + customerPanelRules(px) + QLatin1Char('\n') + orderFormRules(px);
}

}  // namespace ui::sheet
