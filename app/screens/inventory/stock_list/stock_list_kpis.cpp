/*
 * Creates the cards once, each starting at a formatted zero, and afterwards only changes their
 * texts. Cards are matched to figures and captions by position, so the order given to the
 * constructor is the order to keep.
 */
#include "screens/inventory/stock_list/stock_list_kpis.h"

#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_grid.h"
#include "screens/inventory/stock_ui/stock_kpi_card.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/elided_label.h"
#include "ui/fit_label.h"

StockListKpis::StockListKpis(const QList<Card>& cards, QWidget* parent) : QWidget(parent) {
  for (const Card& card : cards) {
    // The caption line gets some text from the start, because setCaptions() writes to it later.
    cards_ << new StockKpiCard({.label = l10n::text(card.labelKey),
                                .value = StockUi::qty(0.0),
                                .icon = card.icon,
                                .color = card.color,
                                .sub = card.captionKey ? l10n::text(card.captionKey) : QStringLiteral(" ")});
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // A list of cards does not convert to a list of widgets, hence the copy by iterators.
  layout->addWidget(new StockGrid({.children = QList<QWidget*>(cards_.begin(), cards_.end()), .maxColumns = 4}));
}

void StockListKpis::setFigures(const QStringList& figures) {
  // Stops at the shorter list: three figures for four cards leave the fourth unchanged.
  for (int i = 0; i < cards_.size() && i < figures.size(); ++i) {
    cards_[i]->valueLabel()->setText(figures[i]);
  }
}

void StockListKpis::setCaptions(const QStringList& captions) {
  for (int i = 0; i < cards_.size() && i < captions.size(); ++i) {
    cards_[i]->subLabel()->setText(captions[i]);
  }
}
