/*
 * Builds the style sheet text for the receipt view, from the bar and the card with its details to
 * the balance box. Three helpers fill templates with palette colours and scaled sizes, and the
 * public function joins their results. Selectors depend on the `kind` property set on each widget,
 * with `head` and `owed` as extra states.
 */
#include "ui/receipt_sheet.h"

#include <QStringList>

#include "ui/colors.h"

namespace ui::sheet {

namespace {

// White text is written out here, so only the backgrounds and the softer bar text follow the
// palette.
QString barRules(const Sizes& px) {
  return QStringList{
      QStringLiteral("QFrame[kind=\"receiptBar\"] { background: %1; }").arg(css(colors::headerBandStart)),
      QStringLiteral("QLabel[kind=\"receiptBarTitle\"] { color: white; font-size: %1; font-weight: 800; }")
          .arg(px(18)),
      QStringLiteral("QLabel[kind=\"receiptBarText\"] { color: %1; font-size: %2; font-weight: 600; }")
          .arg(css(colors::surface, 80), px(15)),
      QStringLiteral("QLabel[kind=\"receiptSerial\"] { background: %1; color: white; border-radius: %2;"
                     " padding: %3 %4; font-weight: 800; }")
          .arg(css(colors::success), px(8), px(3), px(10)),
  }.join(u'\n');
}

// The pair number becomes a disc because %3 fixes all four size limits at 24 and the radius is
// half of that, 12; change one and the other must follow. The combo box rule reaches any combo box
// inside the toolbar, whatever its own `kind`.
QString cardRules(const Sizes& px) {
  return QStringList{
      QStringLiteral("QFrame[kind=\"receiptCard\"] { background: white; border: %1 solid %2; border-radius: %3; }")
          .arg(px(1), css(colors::hairline), px(14)),
      QStringLiteral("QLabel[kind=\"receiptShopName\"] { color: %1; font-size: %2; font-weight: 800; }")
          .arg(css(colors::navy), px(22)),
      QStringLiteral("QLabel[kind=\"receiptInvoice\"] { background: %1; color: white; border-radius: %2;"
                     " padding: %3 %4; font-weight: 800; }")
          .arg(css(colors::ink), px(10), px(8), px(14)),
      QStringLiteral("QLabel[kind=\"receiptLogo\"] { border-radius: %1; }").arg(px(8)),
      QStringLiteral("QFrame[kind=\"receiptDetailBox\"] { background: %1; border: %2 solid %3; border-radius: %4; }")
          .arg(css(colors::surfaceTint), px(1), css(colors::fieldBorder), px(10)),
      QStringLiteral("QLabel[kind=\"receiptPayment\"] { background: %1; color: %2; border-radius: %3;"
                     " padding: %4 %5; font-size: %6; font-weight: 800; }")
          .arg(css(colors::accent, 12), css(colors::accent), px(6), px(2), px(6), px(11)),
      QStringLiteral("QFrame[kind=\"receiptToolbar\"] QComboBox { min-height: %1; padding: 0 %2; }")
          .arg(px(34), px(10)),
      QStringLiteral("QFrame[kind=\"receiptPair\"] { background: %1; border: %2 solid %3; border-radius: %4; }")
          .arg(css(colors::surfaceTint), px(1), css(colors::fieldBorder), px(10)),
      QStringLiteral("QLabel[kind=\"receiptPairNumber\"] { background: %1; color: white; border-radius: %2;"
                     " min-width: %3; max-width: %3; min-height: %3; max-height: %3; font-weight: 800; }")
          .arg(css(colors::accent), px(12), px(24)),
      QStringLiteral("QLabel[kind=\"receiptEyeCell\"] { border: %1 solid %2; padding: %3 %4; color: %5; }")
          .arg(px(1), css(colors::fieldBorder), px(6), px(8), css(colors::ink)),
      QStringLiteral("QLabel[kind=\"receiptEyeCell\"][head=\"true\"] { background: %1; font-weight: 800; }")
          .arg(css(colors::surfaceTint)),
      QStringLiteral("QLabel[kind=\"receiptTotal\"] { font-size: %1; font-weight: 900; }").arg(px(20)),
  }.join(u'\n');
}

// The box starts in the success colour, and `owed` set to true turns border, background and labels
// to the danger colour; its longer selector wins, while border width and radius stay. Labels are
// transparent so that the tint shows behind them. The amount's rule sets only size and weight,
// leaving its colour to the box it sits in. After `owed` changes, the box and its labels need
// polishing again.
QString balanceRules(const Sizes& px) {
  return QStringList{
      QStringLiteral("QFrame[kind=\"receiptBalance\"] { border-radius: %1; border: %2 solid %3; background: %4; }")
          .arg(px(12), px(1), css(colors::success, 30), css(colors::success, 8)),
      QStringLiteral("QFrame[kind=\"receiptBalance\"][owed=\"true\"] { border-color: %1; background: %2; }")
          .arg(css(colors::danger, 30), css(colors::danger, 8)),
      QStringLiteral("QFrame[kind=\"receiptBalance\"] QLabel { color: %1; background: transparent; }")
          .arg(css(colors::success)),
      QStringLiteral("QFrame[kind=\"receiptBalance\"][owed=\"true\"] QLabel { color: %1; }").arg(css(colors::danger)),
      QStringLiteral("QLabel[kind=\"receiptBalanceAmount\"] { font-size: %1; font-weight: 900; }").arg(px(24)),
  }.join(u'\n');
}

}  // namespace

// The three blocks style different kinds, so their order does not affect the result.
QString receiptRules(const Sizes& px) {
  return QStringList{barRules(px), cardRules(px), balanceRules(px)}.join(u'\n');
}

}  // namespace ui::sheet
