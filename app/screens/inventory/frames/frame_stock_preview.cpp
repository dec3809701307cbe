/*
 * Shows a stock change before it is made, as three parts side by side: the present stock, the
 * change, and the stock after it. The constructor fixes the first part; the other two get their
 * text with a call to preview(), which leaves the arithmetic and the verdict to StockChange.
 */
#include "screens/inventory/frames/frame_stock_preview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/inventory/stock_change/stock_figure.h"
#include "screens/inventory/stock_ui/stock_ui.h"

FrameStockPreview::FrameStockPreview(qint64 current, qint64 minimum) : change_(current, minimum) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QLabel* now = nullptr;
  // StockFigure::column hands back the figure's label through its last argument, so now can be
  // used just after this call; after_ is filled the same way below.
  layout->addWidget(StockFigure::column(l10n::text("frm_ui_current"), "heading", Qt::AlignCenter, now), 1);
  now->setText(StockUi::qty(double(current)));
  StockFigure::setTone(now, "accent");
  auto* middle = new QVBoxLayout;
  changeText_ = StockFigure::text(QString(), "subheading", this);
  changeText_->setObjectName(QStringLiteral("stockChangePill"));
  changeText_->setAlignment(Qt::AlignCenter);
  middle->addWidget(changeText_);
  middle->addWidget(StockFigure::text(QStringLiteral("↓"), "caption", this), 0, Qt::AlignHCenter);
  layout->addLayout(middle);
  layout->addWidget(StockFigure::column(l10n::text("frm_ui_after_update"), "heading", Qt::AlignCenter, after_), 1);
  after_->setObjectName(QStringLiteral("stockAfter"));
}

void FrameStockPreview::preview(StockChange::Mode mode, const QString& quantityText) {
  const StockChange::Preview preview = change_.preview(mode, quantityText);
  changeText_->setText(preview.changeText);
  // The tone follows the direction of the change, not its result: a removal is red even when the
  // stock left is fine.
  StockFigure::setTone(changeText_, mode == StockChange::Mode::Add ? "success" : "danger");
  after_->setText(preview.afterText);
  // Text that gives no valid result keeps this faint tone; the other looks replace it.
  const char* afterTone = "faint";
  switch (preview.look) {
    case StockChange::AfterLook::Invalid:
      break;
    case StockChange::AfterLook::Negative:
      afterTone = "danger";
      break;
    case StockChange::AfterLook::Low:
      afterTone = "warning";
      break;
    case StockChange::AfterLook::Fine:
      afterTone = "success";
      break;
  }
  StockFigure::setTone(after_, afterTone);
}
