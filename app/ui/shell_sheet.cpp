/*
 * Writes the style rules of the sidebar and the dashboard as text and joins them into one string
 * for the application's sheet. Each rule is a pattern whose numbered markers take colours from
 * css() and lengths from px, so the shell follows the scale px was built with. Selectors match on
 * dynamic properties such as kind, link and collapsed, which the widgets must carry with exactly
 * these values.
 */
#include "ui/shell_sheet.h"

#include <QStringList>

#include "ui/colors.h"

namespace ui::sheet {

namespace {

// Strings passed to one arg() call go in together by number, so a marker used twice gets the same
// value: in the support button %5 is both min-height and max-height, which fixes the height at 42.
// px.square() and iconFonts() bring whole declarations with their own semicolons, so none follows
// their markers.
QString sidebarRules(const Sizes& px) {
  // A state rule such as [link="offline"] has one attribute more than its base rule, so it wins
  // and changes just what it names. The transparent first divider thus keeps its height. A status
  // dot has the chartProfit colour unless link is "failing" or "offline"; its radius of 4 is half
  // its side of 8, which makes it round.
  return QStringList{
      QStringLiteral("QLabel[kind=\"sectionMarker\"] { color: %1; font-size: %2; font-weight: 800; }")
          .arg(css(colors::surface, 45), px(10.5)),
      QStringLiteral("QFrame[kind=\"sidebarDivider\"] { background: %1; border: none; min-height: %2;"
                     " max-height: %2; }")
          .arg(css(colors::surface, 10), px(1)),
      QStringLiteral("QFrame[kind=\"sidebarDivider\"][first=\"true\"] { background: transparent; }"),
      QStringLiteral("QFrame[kind=\"sidebarFooter\"] { border: none; border-top: %1 solid %2; }")
          .arg(px(1), css(colors::surface, 10)),
      QStringLiteral("QPushButton[kind=\"sidebarToggle\"] { background: %1; color: white; border: %2 solid %3;"
                     " border-radius: %4; %5 %6 font-size: %7; }")
          .arg(css(colors::surface, 10), px(1), css(colors::surface, 18), px(13), px.square(26), iconFonts(),
               px(11)),
      QStringLiteral("QPushButton[kind=\"sidebarToggle\"]:hover { background: %1; }").arg(css(colors::surface, 22)),
      QStringLiteral("QPushButton[kind=\"sidebarSupport\"] { background: %1; color: white; border: %2 solid %3;"
                     " border-radius: %4; min-height: %5; max-height: %5; padding: 0 %6; text-align: left;"
                     " font-size: %7; font-weight: 700; icon-size: %8; }")
          .arg(css(colors::whatsApp, 14), px(1), css(colors::whatsApp, 35), px(12), px(42), px(12), px(13),
               px(18)),
      QStringLiteral("QPushButton[kind=\"sidebarSupport\"]:hover { background: %1; }")
          .arg(css(colors::whatsApp, 24)),
      QStringLiteral("QPushButton[kind=\"sidebarSupport\"][collapsed=\"true\"] { padding: 0; text-align: center; }"),
      QStringLiteral("QPushButton[kind=\"sidebarSignOut\"] { background: %1; color: %2; border: %3 solid %4;"
                     " border-radius: %5; %6 %7 font-size: %8; }")
          .arg(css(colors::danger, 16), lighter(colors::danger, 150), px(1), css(colors::danger, 30), px(10),
               px.square(36), iconFonts(), px(15)),
      QStringLiteral("QPushButton[kind=\"sidebarSignOut\"]:hover { background: %1; color: white; }")
          .arg(css(colors::danger, 70)),
      QStringLiteral("QLabel[kind=\"statusDot\"] { background: %1; border-radius: %2; %3 }")
          .arg(css(colors::chartProfit), px(4), px.square(8)),
      QStringLiteral("QLabel[kind=\"statusDot\"][link=\"failing\"] { background: %1; }").arg(css(colors::warning)),
      QStringLiteral("QLabel[kind=\"statusDot\"][link=\"offline\"] { background: %1; }").arg(css(colors::danger)),
      QStringLiteral("QWidget[kind=\"sidebarLogo\"] { %1 }").arg(px.square(44)),
      QStringLiteral("*[tone=\"onSidebar\"] { color: white; }"),
      QStringLiteral("*[tone=\"onSidebarSoft\"] { color: %1; }").arg(css(colors::surface, 60)),
  }.join(QLatin1Char('\n'));
}

// The logo and date blocks use the accent at 10 and 9 percent, so what lies behind them shows
// through; the store button is opaque.
QString dashboardRules(const Sizes& px) {
  return QStringList{
      QStringLiteral("QWidget[kind=\"canvas\"] { background: %1; }").arg(css(colors::canvas)),
      QStringLiteral("QLabel[kind=\"shopLogo\"] { background: %1; border-radius: %2; %3 }")
          .arg(css(colors::accent, 10), px(16), px.square(80)),
      QStringLiteral("QFrame[kind=\"datePill\"] { background: %1; border-radius: %2; }")
          .arg(css(colors::accent, 9), px(12)),
      QStringLiteral("QPushButton[kind=\"storeButton\"] { background: %1; color: white; border: none;"
                     " border-radius: %2; padding: %3 %4; text-align: left; icon-size: %5; }")
          .arg(css(colors::ink), px(12), px(8), px(14), px(22)),
      QStringLiteral("QPushButton[kind=\"storeButton\"]:hover { background: %1; }").arg(css(colors::heading)),
  }.join(QLatin1Char('\n'));
}

}  // namespace

QString shellRules(const Sizes& px) { return sidebarRules(px) + QLatin1Char('\n') + dashboardRules(px); }

}  // namespace ui::sheet
