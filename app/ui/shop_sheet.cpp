/*
 * Writes the style rules of the shop settings page as one string. Base rules give a widget kind
 * its shape, and rules with a further property or state change parts of it, so the order inside
 * the list matters.
 */
#include "ui/shop_sheet.h"

#include <QStringList>

#include "ui/colors.h"

namespace ui::sheet {

QString shopRules(const Sizes& px) {
  // The tab's transparent border holds the room that the pill and checked borders later fill, so
  // its text does not shift. The pill and checked rules weigh the same, and the later one wins: a
  // checked pill shows the accent look, so keep :checked below it. A chosen box goes from a 1 to a
  // 2 pixel border and keeps the base radius of 12.
  return QStringList{
      QStringLiteral("QPushButton[kind=\"shopTab\"] { text-align: left; background: transparent; color: %1;"
                     " border: %2 solid transparent; border-radius: %3; padding: %4 %5; icon-size: %6; }")
          .arg(css(colors::text), px(1), px(12), px(9), px(8), px(20)),
      QStringLiteral("QPushButton[kind=\"shopTab\"][pill=\"true\"] { background: %1; border-color: %2; }")
          .arg(css(colors::surface), css(colors::hairline)),
      QStringLiteral("QPushButton[kind=\"shopTab\"]:checked { background: %1; border-color: %2; color: %2;"
                     " font-weight: 700; }")
          .arg(css(colors::accent, 8), css(colors::accent)),
      QStringLiteral("QFrame[kind=\"choiceBox\"] { background: %1; border: %2 solid %3; border-radius: %4; }")
          .arg(css(colors::surface), px(1), css(colors::hairline), px(12)),
      QStringLiteral("QFrame[kind=\"choiceBox\"][chosen=\"true\"] { background: %1; border: %2 solid %3; }")
          .arg(css(colors::surfaceTint), px(2), css(colors::accent)),
      QStringLiteral("QLabel[kind=\"placeholderChip\"] { background: %1; color: %2; border-radius: %3;"
                     " padding: %4 %5; }")
          .arg(css(colors::whatsApp, 14), css(colors::success), px(8), px(3), px(8)),
      QStringLiteral("QLabel[kind=\"shopLogoBox\"] { background: %1; border: %2 solid %3; border-radius: %4; %5 }")
          .arg(css(colors::surfaceTint), px(1), css(colors::hairline), px(18), px.square(104)),
      QStringLiteral("QPushButton[kind=\"logoCamera\"] { background: %1; border: %2 solid %3; border-radius: %4;"
                     " %5 icon-size: %6; }")
          .arg(css(colors::accent), px(2), css(colors::surface), px(17), px.square(34), px(16)),
  }
      .join(QLatin1Char('\n'));
}

}  // namespace ui::sheet
