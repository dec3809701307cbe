/*
 * Turns a frame's stock and its minimum into the colour, wording and widget of a pill. Colour and
 * wording both rest on frameStockState, so they agree on what counts as out or low.
 */
#include "screens/inventory/frames/frame_stock_pill.h"

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/frames/model/frame_stock_state.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "widgets/app_pill.h"

// The held change is added before the state is chosen, so stock 0 with 5 held is judged as 5.
QRgb FrameStockPill::color(const FrameModel& frame, qint64 held) {
  switch (frameStockState(frame.stock_quantity + held, frame.min_stock_level)) {
    case FrameStockState::Out:
      return ui::colors::danger;
    case FrameStockState::Low:
      return ui::colors::warning;
    case FrameStockState::In:
      break;
  }
  return ui::colors::success;
}

// A held change comes first and bypasses the state wording: stock 5 with 5 held passes 10 as the
// figure and 5 as the pending part, and withWord has no effect. Without one, withWord matters just
// for the In state.
QString FrameStockPill::text(const FrameModel& frame, bool withWord, qint64 held) {
  if (held != 0) {
    return StockUi::withHeld(l10n::leftToRight(StockUi::qty(double(frame.stock_quantity + held))), held);
  }
  switch (frameStockState(frame.stock_quantity, frame.min_stock_level)) {
    case FrameStockState::Out:
      return l10n::text("out_of_stock");
    case FrameStockState::Low:
      return l10n::text("low_stock_badge", {l10n::leftToRight(QString::number(frame.stock_quantity))});
    case FrameStockState::In:
      break;
  }
  const QString quantity = l10n::leftToRight(StockUi::qty(double(frame.stock_quantity)));
  return withWord ? quantity + QStringLiteral(" · ") + l10n::text("frm_ui_in_stock") : quantity;
}

AppPill* FrameStockPill::make(const FrameModel& frame, bool withWord, QWidget* parent) {
  return new AppPill(text(frame, withWord), color(frame), std::nullopt, parent);
}
