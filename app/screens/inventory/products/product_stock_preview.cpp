/*
 * Shows a product's stock before and after a change in one row: current figure, signed change,
 * arrow, new figure. The constructor fills in only the current figure. The change and the new
 * stock stay blank until preview() is first called, which the stock dialog does while it is being
 * built and again on each edit or change of mode. ProductStockChange does the arithmetic, and this
 * widget turns its answer into text and tones.
 */
#include "screens/inventory/products/product_stock_preview.h"

#include <QHBoxLayout>
#include <QLabel>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/stock_change/stock_figure.h"
#include "screens/inventory/stock_ui/stock_ui.h"

namespace {

using Look = ProductStockChange::NewLook;

// An entry that cannot be and a stock that ends up empty share the red tone; the dash in preview()
// is what sets apart an entry with no new stock.
const char* toneOf(Look look) {
  switch (look) {
    case Look::Invalid:
    case Look::Empty:
      return "danger";
    case Look::Low:
      return "warning";
    case Look::Fine:
      break;
  }
  return "success";
}

}  // namespace

ProductStockPreview::ProductStockPreview(qint64 current) : change_(current) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QLabel* now = nullptr;
  // column() hands its value label back through the last argument, so `now` is set by this call
  // and can be used only after it.
  layout->addWidget(StockFigure::column(l10n::text("prd_ui_current_qty"), "subheading", Qt::AlignCenter, now), 1);
  now->setText(l10n::leftToRight(StockUi::qty(double(current))));
  changeText_ = StockFigure::text(QString(), "subheading", this);
  changeText_->setObjectName(QStringLiteral("stockChange"));
  layout->addWidget(changeText_);
  layout->addWidget(StockFigure::arrow("subheading", this));
  layout->addWidget(StockFigure::column(l10n::text("prd_ui_new_qty"), "heading", Qt::AlignCenter, newStock_), 1);
  newStock_->setObjectName(QStringLiteral("newStock"));
}

void ProductStockPreview::preview(StockChange::Mode mode, const QString& quantityText) {
  const ProductStockChange::Preview preview = change_.preview(mode, quantityText);
  changeText_->setText(l10n::leftToRight(preview.change));
  // The change is coloured by the mode alone, while the new stock takes its tone from the outcome,
  // so a green addition can still lead to an amber figure.
  StockFigure::setTone(changeText_, mode == StockChange::Mode::Add ? "success" : "danger");
  newStock_->setText(preview.newStock ? l10n::leftToRight(StockUi::qty(double(*preview.newStock))) : QStringLiteral("—"));
  StockFigure::setTone(newStock_, toneOf(preview.look));
}
