/*
 * Builds the application's style sheet as one string: each function here writes the rules of one
 * group, and build() joins them with the blocks of the other sheet sources. Colours go through
 * css(), darker() or lighter(), lengths through one shared Sizes object that applies the zoom.
 * Which rule wins follows CSS: the selector with more conditions first, then, at equal weight, the
 * one further down. The order of rules within a list, and of the blocks in build(), is therefore
 * part of the result.
 */
#include "ui/style_sheet.h"

#include <QStringList>

#include "ui/colors.h"
#include "ui/kit_sheet.h"
#include "ui/messaging_sheet.h"
#include "ui/order_sheet.h"
#include "ui/receipt_sheet.h"
#include "ui/shell_sheet.h"
#include "ui/shop_sheet.h"
#include "ui/metrics.h"
#include "ui/sheet_units.h"
#include "ui/type_scale.h"

namespace {

using namespace ui;
using sheet::css;
using sheet::darker;
using sheet::iconFonts;
using sheet::lighter;
using sheet::Sizes;

// A text colour under the name the tone property uses; color is finished sheet text, so a tone can
// carry an opacity.
struct Tone {
  const char* name;
  QString color;
};

// The plain QWidget rule sets the base size, and a role overrides it because an attribute
// outweighs a type name. Button kinds that set their own font-size, such as "primary", in turn
// outweigh the role.
QString typeRules(const Sizes& px) {
  QString rules = QStringLiteral("QWidget { font-size: %1; }\n").arg(px(kBodyPixelSize));
  for (const TypeStyle& style : kTypeStyles) {
    // Only the size is scaled; the weight is a plain number, made a string so that all three
    // values can go through one arg() call.
    rules += QStringLiteral("*[role=\"%1\"] { font-size: %2; font-weight: %3; }\n")
                 .arg(QLatin1String(style.role), px(style.pixelSize), QString::number(style.weight));
  }
  return rules;
}

// Listed once more for buttons, so that a tone beats the colour of the button's kind.
QString toneRules() {
  // The soft tones are the surface colour at 85, 78 or 72 percent opacity, so they take on some of
  // the band they stand on.
  const Tone tones[] = {{"ink", css(colors::ink)},           {"text", css(colors::text)},
                        {"muted", css(colors::muted)},       {"faint", css(colors::faint)},
                        {"brand", css(colors::brand)},       {"brandDeep", css(colors::brandDeep)},
                        {"accent", css(colors::accent)},     {"warning", css(colors::warning)},
                        {"danger", css(colors::danger)},     {"success", css(colors::success)},
                        {"onBrand", css(colors::surface)},   {"onBrandSoft", css(colors::surface, 85)},
                        {"heading", css(colors::heading)},   {"onBandSoft", css(colors::surface, 72)},
                        {"onHeroSoft", css(colors::surface, 78)},
                        {"indigo", css(colors::headerTileEnd)}};
  QString rules;
  for (const Tone& tone : tones) {
    // The button selector has two attributes against the one in a rule like
    // QPushButton[kind="ghost"], hence its greater weight. A hover rule weighs as much as it does
    // and comes later in the sheet, so a toned ghost button still turns ink under the pointer.
    rules += QStringLiteral("*[tone=\"%1\"], QPushButton[kind][tone=\"%1\"] { color: %2; }\n")
                 .arg(QLatin1String(tone.name), tone.color);
  }
  return rules;
}

// Shape and rest colours come from the rule with kind alone; hover, look and active rules add to
// it. Icon buttons are squares whose radius is half their side, 36 with 18 and 28 with 14, so
// their hover background is a disc.
QString buttonRules(const Sizes& px) {
  using namespace metrics;
  // The success look needs a hover rule of its own: its base rule stands below the general primary
  // hover rule with equal weight and would otherwise hide any change under the pointer. For the
  // filter pill, a height of 34 plus two 1 pixel borders makes 36, so a radius of 18 gives fully
  // round ends at scale 1.
  return QStringList{
      QStringLiteral("QPushButton[kind=\"primary\"] { background: %1; color: white; border: none;"
                     " border-radius: %2; min-height: %3; padding: 0 %4; font-size: %5; font-weight: bold; }")
          .arg(css(colors::brand), px(radiusButton), px(controlHeight), px(spaceLg), px(16)),
      QStringLiteral("QPushButton[kind=\"primary\"]:hover { background: %1; }").arg(darker(colors::brand)),
      QStringLiteral("QPushButton[kind=\"primary\"]:disabled { background: %1; }").arg(lighter(colors::brand)),
      QStringLiteral("QPushButton[kind=\"primary\"][look=\"success\"] { background: %1; }").arg(css(colors::success)),
      QStringLiteral("QPushButton[kind=\"primary\"][look=\"success\"]:hover { background: %1; }")
          .arg(darker(colors::success)),
      QStringLiteral("QPushButton[kind=\"link\"] { color: %1; background: transparent; border: none; padding: %2;"
                     " font-size: %3; font-weight: bold; }")
          .arg(css(colors::brand), px(2), px(13)),
      QStringLiteral("QPushButton[kind=\"link\"]:hover, QPushButton[kind=\"link\"][underlined=\"true\"]"
                     " { text-decoration: underline; }"),
      QStringLiteral("QPushButton[kind=\"ghost\"] { color: %1; background: transparent; border: none;"
                     " padding: %2 %3; font-weight: bold; }")
          .arg(css(colors::text), px(10), px(spaceLg)),
      QStringLiteral("QPushButton[kind=\"ghost\"]:hover { color: %1; }").arg(css(colors::ink)),
      QStringLiteral("QPushButton[kind=\"whatsApp\"] { background: %1; color: white; border: none;"
                     " border-radius: %2; padding: %3 %4; font-weight: bold; icon-size: %5; }")
          .arg(css(colors::whatsApp), px(10), px(spaceSm), px(18), px(metrics::iconMedium)),
      QStringLiteral("QPushButton[kind=\"whatsApp\"]:hover { background: %1; }").arg(darker(colors::whatsApp, 112)),
      QStringLiteral("QPushButton[kind=\"barIcon\"], QToolButton[kind=\"barIcon\"] { color: white; background: transparent; border: none;"
                     " border-radius: %1; %2 %3 font-size: %4; }")
          .arg(px(18), px.square(36), iconFonts(), px(18)),
      QStringLiteral("QPushButton[kind=\"barIcon\"]:hover, QToolButton[kind=\"barIcon\"]:hover { background: %1; }").arg(css(colors::surface, 15)),
      // A drop-down filter of a list; highlighted while it narrows the list.
      QStringLiteral("QToolButton[kind=\"filterPill\"] { color: %1; background: white; border: %2 solid %3;"
                     " border-radius: %4; min-height: %5; padding: 0 %6; font-weight: bold; icon-size: %7; }")
          .arg(css(colors::text), px(1), css(colors::fieldBorder), px(18), px(34), px(12), px(metrics::iconSmall)),
      QStringLiteral("QToolButton[kind=\"filterPill\"]:hover { border-color: %1; }").arg(css(colors::faint)),
      QStringLiteral("QToolButton[kind=\"filterPill\"][active=\"true\"] { color: %1; background: %2; border-color: %3; }")
          .arg(css(colors::accent), css(colors::accent, 10), css(colors::accent, 60)),
      QStringLiteral("QToolButton[kind=\"filterPill\"]::menu-indicator { image: none; width: 0; }"),
      QStringLiteral("QPushButton[kind=\"fieldIcon\"] { background: transparent; border: none; border-radius: %1;"
                     " %2 icon-size: %3; }")
          .arg(px(14), px.square(28), px(metrics::iconMedium)),
      QStringLiteral("QPushButton[kind=\"fieldIcon\"]:hover { background: %1; }").arg(css(colors::ink, 7)),
      QStringLiteral("QPushButton[kind=\"tileHeader\"] { background: transparent; border: none;"
                     " border-radius: %1; }")
          .arg(px(radiusSmall)),
      QStringLiteral("QPushButton[kind=\"tileHeader\"]:hover { background: %1; }").arg(css(colors::brandDeep, 6)),
  }.join(QLatin1Char('\n'));
}

// The frame draws the border and background of a field, and the line edit inside is transparent
// and borderless so that the two look like one control. TextField sets the focused and invalid
// properties these rules select on.
QString fieldRules(const Sizes& px) {
  using namespace metrics;
  // Focused and invalid weigh the same, so the invalid rule must stay below: a field that is both
  // keeps the white background of focus but shows the danger border.
  return QStringList{
      QStringLiteral("QFrame[kind=\"fieldBox\"] { background: %1; border: %2 solid %3; border-radius: %4;"
                     " min-height: %5; }")
          .arg(css(colors::surfaceTint), px(1), css(colors::fieldBorder), px(radiusField), px(fieldHeight)),
      QStringLiteral("QFrame[kind=\"fieldBox\"][focused=\"true\"] { background: white; border-color: %1; }")
          .arg(css(colors::brand)),
      QStringLiteral("QFrame[kind=\"fieldBox\"][invalid=\"true\"] { border-color: %1; }").arg(css(colors::danger)),
      QStringLiteral("QFrame[kind=\"fieldBox\"] QLineEdit { background: transparent; border: none; color: %1;"
                     " padding: %2 0; }")
          .arg(css(colors::ink), px(spaceSm)),
      QStringLiteral("QCheckBox::indicator { width: %1; height: %1; }").arg(px(18)),
  }.join(QLatin1Char('\n'));
}

// Looks of the frames, scroll areas and language selector. Selectors with a descendant part, such
// as the scroll bar of a transparent area or the list of the language selector, reach just the
// widgets inside that parent, so other scroll bars and combo boxes keep their look.
QString frameRules(const Sizes& px) {
  using namespace metrics;
  // A card with both corners="dialog" and framed="true" ends up with square corners, since the
  // framed rule comes later at equal weight. On an app bar the "navy" tone sets the background,
  // not a text colour: toneRules() has no such entry. Zero-height add-line and sub-line parts
  // remove the arrow buttons of the scroll bar.
  return QStringList{
      QStringLiteral("QFrame[kind=\"card\"] { background: white; border-radius: %1; }").arg(px(radiusCard)),
      QStringLiteral("QFrame[kind=\"card\"][corners=\"dialog\"] { border-radius: %1; }").arg(px(radiusDialog)),
      QStringLiteral("QFrame[kind=\"card\"][framed=\"true\"] { border: %1 solid %2; border-radius: 0; }")
          .arg(px(1), css(colors::fieldBorder)),
      QStringLiteral("QFrame[kind=\"divider\"] { background: %1; border: none; min-height: %2; max-height: %2; }")
          .arg(css(colors::fieldBorder), px(1)),
      QStringLiteral("QFrame[kind=\"supportBox\"] { background: %1; border-radius: %2; }")
          .arg(css(colors::shade, 28), px(radiusField)),
      QStringLiteral("QFrame[kind=\"appBar\"] { background: %1; }").arg(css(colors::appBar, 55)),
      QStringLiteral("QFrame[kind=\"appBar\"][tone=\"navy\"] { background: %1; }").arg(css(colors::headerBandMiddle)),
      QStringLiteral("QFrame[kind=\"serialChip\"] { background: %1; border-radius: %2; }")
          .arg(css(colors::headerTileEnd, 20), px(10)),
      QStringLiteral("QFrame[kind=\"recentEntry\"] { background: %1; border: %2 solid %3; border-radius: %4; }")
          .arg(css(colors::surfaceTint), px(1), css(colors::hairline), px(10)),
      QStringLiteral("QScrollArea[kind=\"transparent\"], QWidget[kind=\"transparent\"] { background: transparent; }"),
      // Lies over a page while it saves, so what is under it shows but takes no input.
      QStringLiteral("QWidget[kind=\"busyVeil\"] { background: rgba(255, 255, 255, 150); }"),
      // Over the red background a page scrolls with a thin light handle, not a white gutter.
      QStringLiteral("QScrollArea[kind=\"transparent\"] QScrollBar:vertical { background: transparent; width: %1;"
                     " margin: %2; }")
          .arg(px(10), px(2)),
      QStringLiteral("QScrollArea[kind=\"transparent\"] QScrollBar::handle:vertical { background: %1;"
                     " border-radius: %2; min-height: %3; }")
          .arg(css(colors::surface, 45), px(3), px(40)),
      QStringLiteral("QScrollArea[kind=\"transparent\"] QScrollBar::add-line:vertical,"
                     " QScrollArea[kind=\"transparent\"] QScrollBar::sub-line:vertical { height: 0; border: none; }"),
      QStringLiteral("QScrollArea[kind=\"transparent\"] QScrollBar::add-page:vertical,"
                     " QScrollArea[kind=\"transparent\"] QScrollBar::sub-page:vertical { background: transparent; }"),
      QStringLiteral("QFrame[kind=\"languageSelector\"] { background: %1; border: %2 solid %3; border-radius: %4;"
                     " min-height: %5; max-height: %5; }")
          .arg(css(colors::heading), px(1), css(colors::surface, 22), px(10), px(selectorHeight)),
      QStringLiteral("QFrame[kind=\"languageSelector\"] QLabel { background: transparent; color: %1; }")
          .arg(lighter(colors::faint, 125)),
      QStringLiteral("QFrame[kind=\"languageSelector\"] QComboBox { background: transparent; border: none;"
                     " color: white; font-weight: bold; padding: 0 %1; }")
          .arg(px(spaceXs)),
      QStringLiteral("QFrame[kind=\"languageSelector\"] QComboBox::drop-down { border: none; }"),
      QStringLiteral("QFrame[kind=\"languageSelector\"] QComboBox QAbstractItemView { background: %1; color: white;"
                     " border: %2 solid %3; selection-background-color: %3; outline: none; }")
          .arg(css(colors::ink), px(1), css(colors::text)),
  }.join(QLatin1Char('\n'));
}

QString iconRules(const Sizes& px) {
  using namespace metrics;
  const std::pair<const char*, int> sizes[] = {
      {"small", iconSmall}, {"medium", iconMedium}, {"large", iconLarge}, {"hero", iconHero}};
  QString rules;
  // The width factor of 1.3 is applied before scaling and rounding: a natural size of 20 gives a
  // minimum width of 26 at scale 1.
  for (const auto& [name, size] : sizes) {
    // As wide as the widest glyph, so that texts after icons of a column line up.
    rules += QStringLiteral("QLabel[icon=\"%1\"] { %2 font-size: %3; font-weight: normal; min-width: %4; }\n")
                 .arg(QLatin1String(name), iconFonts(), px(size), px(size * 1.3));
  }
  const std::pair<const char*, QRgb> badges[] = {
      {"brand", colors::brand}, {"danger", colors::danger}, {"success", colors::success}};
  // Glyph and background share one colour, the background at 11 percent. A badge with another tone
  // gets the shape below but no background from here.
  for (const auto& [tone, color] : badges) {
    rules += QStringLiteral("QLabel[kind=\"iconBadge\"][tone=\"%1\"] { color: %2; background: %3; }\n")
                 .arg(QLatin1String(tone), css(color), css(color, 11));
  }
  // Half the side as radius makes the badge round. Dividing by 2.0 keeps the half of an odd size,
  // so that rounding happens once, in Sizes.
  rules += QStringLiteral("QLabel[kind=\"iconBadge\"] { %1 border-radius: %2; %3 font-size: %4; }\n")
               .arg(px.square(badgeSize), px(badgeSize / 2.0), iconFonts(), px(30));
  rules += QStringLiteral("QWidget[kind=\"logo\"] { %1 }\n").arg(px.square(logoSize));
  return rules;
}

// The tone of a floating message chooses its background, unlike the text tones of toneRules().
// "success" and "warning" exist in both, with the same colours; the white text set here outweighs
// the toneRules() colour, which would make the text vanish into its background.
QString messageRules(const Sizes& px) {
  const std::pair<const char*, QRgb> tones[] = {{"success", colors::success},
                                                {"warning", colors::warning},
                                                {"error", colors::danger},
                                                {"plain", colors::heading}};
  // Shape and text colour hold for any floating message; a tone outside the table gets no
  // background from these rules.
  QString rules =
      QStringLiteral("QLabel[kind=\"floatingMessage\"] { color: white; border-radius: %1; padding: %2 %3; }\n")
          .arg(px(metrics::radiusSmall), px(metrics::spaceMd), px(metrics::spaceLg));
  for (const auto& [tone, color] : tones) {
    rules += QStringLiteral("QLabel[kind=\"floatingMessage\"][tone=\"%1\"] { background: %2; color: white; }\n")
                 .arg(QLatin1String(tone), css(color));
  }
  return rules;
}

}  // namespace

// Each length is computed from its natural value, so a sheet for a new zoom is built from scratch
// and rounding errors do not add up from one zoom to the next. One px goes to all the blocks that
// have lengths, which keeps them at the same scale.
QString StyleSheet::build(double scale) {
  const Sizes px(scale);
  // toneRules() must stay above buttonRules(), whose hover colours rely on coming later. The blank
  // lines left where a block already ends in a newline mean nothing to the sheet.
  return QStringList{typeRules(px),  toneRules(),    buttonRules(px),  fieldRules(px),
                     frameRules(px), iconRules(px), messageRules(px), kitRules(px),
                     sheet::messagingRules(px), sheet::shellRules(px), sheet::shopRules(px),
                     sheet::orderRules(px), sheet::receiptRules(px)}
      .join(QLatin1Char('\n'));
}
