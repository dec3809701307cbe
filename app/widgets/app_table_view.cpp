/*
 * Sizes a table's columns from the widths its model describes and passes keys and row actions
 * through the delegate. A new model, a polish or style change, the fill switch and, while filling,
 * a resize all lead to applyColumnWidths, which works out every width afresh. Keys go to the
 * delegate first and reach the table only when it declines them.
 */
#include "widgets/app_table_view.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include "ui/painting.h"
#include "widgets/app_table.h"
#include "widgets/app_table_delegate.h"
#include "widgets/app_table_model.h"

AppTableView::AppTableView(QWidget* parent) : QTableView(parent) {
  // Comes before the first delegate() call: that cast is unchecked and holds only once the theme
  // has replaced Qt's default delegate.
  AppTable::theme(this);
  connect(delegate(), &AppTableDelegate::actionTriggered, this, &AppTableView::actionTriggered);
}

AppTableDelegate* AppTableView::delegate() const {
  return static_cast<AppTableDelegate*>(itemDelegate());
}

void AppTableView::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  // Qt makes a new selection model for each model set, so this connection is made again each time,
  // after the base call.
  if (selectionModel() != nullptr) {
    connect(selectionModel(), &QItemSelectionModel::currentChanged, delegate(), &AppTableDelegate::ringFirstAction);
  }
  applyColumnWidths();
}

void AppTableView::keyPressEvent(QKeyEvent* event) {
  if (delegate()->keyPress(*event, currentIndex(), layoutDirection())) {
    viewport()->update(visualRect(currentIndex()));
    return;
  }
  QTableView::keyPressEvent(event);
}

bool AppTableView::event(QEvent* event) {
  const bool handled = QTableView::event(event);
  if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) {
    // Once the header has taken the zoom too: its new default size resets every column.
    QMetaObject::invokeMethod(this, &AppTableView::applyColumnWidths, Qt::QueuedConnection);
  }
  return handled;
}

void AppTableView::setColumnsFillWidth(bool fill) {
  fillWidth_ = fill;
  applyColumnWidths();
}

void AppTableView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  if (fillWidth_) {
    applyColumnWidths();
  }
}

// Widths come from the columns' description, never from measuring the rows.
void AppTableView::applyColumnWidths() {
  const auto* table = qobject_cast<const AppTableModel*>(model());
  if (table == nullptr) {
    return;
  }
  QList<int> widths;
  int natural = 0;
  for (int column = 0; column < table->columnCount(); ++column) {
    widths << ui::scaledPixels(this, table->column(column).width);
    natural += widths.last();
  }
  // Natural widths of 100 and 200 in a viewport of 450 give a stretch of 1.5, so 150 and 300. A
  // natural sum of zero keeps 1.0 instead of dividing by it.
  const double stretch = fillWidth_ && natural > 0 ? double(viewport()->width()) / double(natural) : 1.0;
  for (int column = 0; column < table->columnCount(); ++column) {
    horizontalHeader()->resizeSection(column, int(widths.at(column) * stretch));
  }
}
