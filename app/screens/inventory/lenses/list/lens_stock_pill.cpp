/*
 * Turns a lens quantity into the figure, words, colour and icon of a stock pill, the last three
 * chosen through lensStockState so that they agree, and builds the ready widget from them.
 */
#include "screens/inventory/lenses/list/lens_stock_pill.h"

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/lenses/list/model/lens_stock_state.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "widgets/app_pill.h"

QString LensStockPill::text(qint64 quantity, qint64 held) {
  // The figure already includes the held change: 7 in stock with -3 held shows 4, and -3 goes
  // along as its held part. A caller must add `held` itself before asking for the words, colour or
  // icon.
  const QString figure = l10n::leftToRight(QString::number(quantity + held));
  return held == 0 ? figure : StockUi::withHeld(figure, held);
}

QString LensStockPill::statusText(qint64 quantity) {
  switch (lensStockState(quantity)) {
    case LensStockState::Out:
      return l10n::text("out_of_stock");
    case LensStockState::Low:
      return l10n::text("low_stock_col");
    case LensStockState::In:
      break;
  }
  return l10n::text("stk_col_in_stock");
}

QRgb LensStockPill::color(qint64 quantity) {
  switch (lensStockState(quantity)) {
    case LensStockState::Out:
      return ui::colors::danger;
    case LensStockState::Low:
      return ui::colors::warning;
    case LensStockState::In:
      break;
  }
  return ui::colors::success;
}

ui::Icon LensStockPill::icon(qint64 quantity) {
  switch (lensStockState(quantity)) {
    case LensStockState::Out:
      return ui::Icon::MinusCircle;
    case LensStockState::Low:
      return ui::Icon::Warning;
    case LensStockState::In:
      break;
  }
  return ui::Icon::CheckCircle;
}

AppPill* lensStockPill(qint64 quantity, QWidget* parent) {
  // No held change is passed, so the figure is the plain quantity.
  auto* pill = new AppPill(LensStockPill::text(quantity), LensStockPill::color(quantity),
                           LensStockPill::icon(quantity), parent);
  pill->setToolTip(LensStockPill::statusText(quantity));
  pill->setObjectName(QStringLiteral("lensStockPill"));
  return pill;
}
