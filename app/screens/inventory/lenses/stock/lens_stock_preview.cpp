/*
 * Draws the current stock, an arrow and the stock after the change side by side. The constructor
 * builds the row and colours the current figure once. Each call of preview() then refreshes the
 * later figure and the arrow, with text and tone worked out by LensStockChange.
 */
#include "screens/inventory/lenses/stock/lens_stock_preview.h"

#include <QHBoxLayout>
#include <QLabel>

#include "l10n/localizer.h"
#include "screens/inventory/stock_change/stock_figure.h"
#include "screens/inventory/stock_ui/stock_ui.h"

namespace {

using Tone = LensStockChange::Tone;

void setTone(QLabel* label, Tone tone) {
  // Indexed by the number of the Tone, so the names must keep the enum's order: Grey, Red, Amber,
  // Green.
  static const char* const names[] = {"faint", "danger", "warning", "success"};
  StockFigure::setTone(label, names[int(tone)]);
}

}  // namespace

LensStockPreview::LensStockPreview(qint64 current) : change_(current) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // column() fills in this pointer, as it does after_ below, so the label can be used only after
  // the call.
  QLabel* now = nullptr;
  layout->addWidget(StockFigure::column(l10n::text("lns_ui_current_qty"), "heading", Qt::AlignLeading, now), 1);
  now->setText(StockUi::qty(double(current)));
  setTone(now, LensStockChange::toneOf(current));
  arrow_ = StockFigure::arrow("heading", this);
  layout->addWidget(arrow_, 0, Qt::AlignBottom);
  layout->addWidget(StockFigure::column(l10n::text("lns_ui_after_update"), "heading", Qt::AlignTrailing, after_), 1);
  // UpdateLensStockDialog::afterLabel() finds the label by this name; change both together.
  after_->setObjectName(QStringLiteral("lensStockAfter"));
}

void LensStockPreview::preview(StockChange::Mode mode, const QString& quantityText) {
  const LensStockChange::Preview preview = change_.preview(mode, quantityText);
  after_->setText(preview.afterText);
  setTone(after_, preview.tone);
  // The arrow follows the mode alone, so it keeps its green or red even while the figure is a grey
  // dash.
  setTone(arrow_, mode == StockChange::Mode::Add ? Tone::Green : Tone::Red);
}
