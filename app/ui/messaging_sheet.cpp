/*
 * Builds the style sheet text for the messaging widgets, which are picked out by dynamic
 * properties whose names start with "wa". The colours come from the shared palette, while the
 * lengths are written out in pixels within the rules. As the properties are matched by value, a
 * widget has to carry them before it is polished, or be polished again after a change; a value
 * without a rule here simply gets no styling from this text.
 */
#include "ui/messaging_sheet.h"

#include <QStringList>

#include "ui/colors.h"

namespace ui::sheet {

QString messagingRules(const Sizes& px) {
  using namespace ui::colors;
  // No length below is taken from px; the cast tells the compiler that this is intended, so it
  // gives no warning.
  static_cast<void>(px);
  // The "waTone" rules fit any class of widget and set the text colour alone, so a tone can be
  // combined with the box or ground of another rule. Tinted boxes use one colour twice, with a
  // smaller number for the ground than for the border, as 8 and 35 for "linked". A hover rule is
  // more specific than its plain rule and replaces the background only, so border, radius and
  // padding stay and nothing shifts under the pointer.
  return QStringList{
      QStringLiteral("*[waTone=\"linked\"] { color: %1; }").arg(css(success)),
      QStringLiteral("*[waTone=\"unlinked\"] { color: %1; }").arg(css(danger)),
      QStringLiteral("*[waTone=\"accent\"] { color: %1; }").arg(css(accent)),
      QStringLiteral("*[waTone=\"warning\"] { color: %1; }").arg(css(warning)),
      QStringLiteral("*[waTone=\"whatsApp\"] { color: %1; }").arg(css(whatsApp)),
      QStringLiteral("*[waTone=\"brand\"] { color: %1; }").arg(css(brand)),
      QStringLiteral("*[waTone=\"off\"] { color: %1; }").arg(css(faint)),
      QStringLiteral("QFrame[waBox=\"linked\"] { background: %1; border: 1px solid %2; border-radius: 12px; }")
          .arg(css(success, 8), css(success, 35)),
      QStringLiteral("QFrame[waBox=\"unlinked\"] { background: %1; border: 1px solid %2; border-radius: 12px; }")
          .arg(css(danger, 6), css(danger, 30)),
      QStringLiteral("QFrame[waBox=\"notice\"] { background: %1; border: 1px solid %2; border-radius: 12px; }")
          .arg(css(accent, 6), css(accent, 25)),
      QStringLiteral("QFrame[waBox=\"list\"] { background: white; border: 1px solid %1; border-radius: 12px; }")
          .arg(css(hairline)),
      QStringLiteral("QFrame[waBox=\"qr\"] { background: white; border: 1px solid %1; border-radius: 12px; }")
          .arg(css(fieldBorder)),
      QStringLiteral("QFrame[waBox=\"preview\"] { background: %1; border: 1px solid %2; border-radius: 10px; }")
          .arg(css(whatsApp, 10), css(whatsApp, 40)),
      QStringLiteral("QLabel[waBadge=\"true\"] { background: %1; color: white; border-radius: 6px; padding: 1px 6px; }")
          .arg(css(accent)),
      QStringLiteral("QLabel[waIconGround=\"on\"] { background: %1; border-radius: 10px; min-width: 40px; min-height: 40px; }").arg(css(brand, 10)),
      QStringLiteral("QLabel[waIconGround=\"off\"] { background: %1; border-radius: 10px; min-width: 40px; min-height: 40px; }").arg(css(hairline)),
      QStringLiteral("QPushButton[waTile=\"true\"] { background: white; border: 1px solid %1; border-radius: 12px;"
                     " text-align: left; }")
          .arg(css(hairline)),
      QStringLiteral("QPushButton[waCode=\"true\"] { background: %1; border: 1px solid %2; border-radius: 12px; }")
          .arg(css(success, 8), css(success, 45)),
      QStringLiteral("QPushButton[waTile=\"true\"]:hover { background: %1; }").arg(css(surfaceTint)),
      QStringLiteral("QPushButton[waChip=\"true\"] { background: %1; color: %2; border: 1px solid %3;"
                     " border-radius: 12px; padding: 3px 10px; }")
          .arg(css(accent, 8), css(accent), css(accent, 30)),
      QStringLiteral("QPushButton[waOutline=\"true\"] { background: white; color: %1; border: 1px solid %2;"
                     " border-radius: 8px; padding: 4px 10px; }")
          .arg(css(text), css(secondaryBorder)),
      QStringLiteral("QPushButton[waOutline=\"true\"]:hover { background: %1; }").arg(css(surfaceTint)),
      QStringLiteral("QPushButton[waDanger=\"true\"] { background: %1; color: white; border: none; border-radius: 8px;"
                     " padding: 6px 14px; }")
          .arg(css(danger)),
  }.join(QLatin1Char('\n'));
}

}  // namespace ui::sheet
