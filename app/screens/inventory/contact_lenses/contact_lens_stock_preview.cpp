/*
 * Shows the stock now, the change and the resulting stock as three labelled figures in a row. The
 * constructor lays out the labels, and each call of preview() has the ContactLensStockChange work
 * out the texts from the starting stock and the typed quantity, then writes and colours them.
 */
#include "screens/inventory/contact_lenses/contact_lens_stock_preview.h"

#include <QHBoxLayout>
#include <QLabel>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/stock_change/stock_figure.h"

ContactLensStockPreview::ContactLensStockPreview(qint64 current) : change_(current) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // column() takes the label pointer by reference and fills it in, so the object names below can
  // be set only after these calls.
  layout->addWidget(StockFigure::column(l10n::text("cln_ui_current"), "subheading", Qt::AlignCenter, current_), 1);
  layout->addWidget(StockFigure::arrow("caption", this));
  layout->addWidget(StockFigure::column(l10n::text("cln_ui_change"), "subheading", Qt::AlignCenter, changeText_), 1);
  layout->addWidget(StockFigure::arrow("caption", this));
  layout->addWidget(StockFigure::column(l10n::text("cln_ui_new_stock"), "heading", Qt::AlignCenter, newStock_), 1);
  changeText_->setObjectName(QStringLiteral("stockChange"));
  newStock_->setObjectName(QStringLiteral("newStock"));
}

void ContactLensStockPreview::preview(StockChange::Mode mode, const QString& quantityText) {
  const ContactLensStockChange::Preview preview = change_.preview(mode, quantityText);
  current_->setText(l10n::leftToRight(preview.current));
  changeText_->setText(l10n::leftToRight(preview.change));
  StockFigure::setTone(changeText_, mode == StockChange::Mode::Add ? "success" : "danger");
  newStock_->setText(l10n::leftToRight(preview.newStock));
  // Negative stock is marked as danger and an empty one as a warning; any other look gets the
  // normal ink.
  StockFigure::setTone(newStock_, preview.look == ContactLensStockChange::NewLook::Negative ? "danger"
                                  : preview.look == ContactLensStockChange::NewLook::Empty  ? "warning"
                                                                                            : "ink");
}
