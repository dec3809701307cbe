/*
 * Holds three pages whose order of adding fixes the numbers showState() uses.
 */
#include "screens/inventory/stock_list/stock_table_area.h"

#include "screens/inventory/stock_ui/stock_empty.h"
#include "ui/busy_spinner.h"

StockTableArea::StockTableArea(QWidget* table, const QString& emptyText, ui::Icon emptyIcon, QWidget* parent)
    : QStackedWidget(parent) {
  addWidget(table);
  addWidget(new StockEmpty(emptyText, emptyIcon, this));
  addWidget(new BusySpinner(100, 28, this));
}

// Loading wins over empty: with both true the index is 2, the spinner.
void StockTableArea::showState(bool loading, bool empty) { setCurrentIndex(loading ? 2 : empty ? 1 : 0); }
