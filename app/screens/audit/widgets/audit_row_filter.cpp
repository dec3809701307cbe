/*
 * Narrows and orders an audit table's rows by reading the model's prepared texts and numbers
 * directly, not through its data method.
 */
#include "screens/audit/widgets/audit_row_filter.h"

#include "screens/audit/widgets/audit_rows_model.h"

AuditRowFilter::AuditRowFilter(AuditRowsModel& rows, QObject* parent) : QSortFilterProxyModel(parent), rows_(rows) {
  setSourceModel(&rows);
}

void AuditRowFilter::setSearch(const QString& text) {
  // Lowered like the model's texts, so the match ignores case. Typing " Cash " after "cash"
  // changes nothing and skips the pass below.
  const QString search = text.trimmed().toLower();
  if (search == search_) {
    return;
  }
  search_ = search;
  // Filtering row by row grows with the square of the rows; a full pass does not.
  invalidate();
}

// The answer holds until the next search, sort or new list, so map again after any of them.
int AuditRowFilter::sourceRow(int visible) const { return mapToSource(index(visible, 0)).row(); }

bool AuditRowFilter::filterAcceptsRow(int sourceRow, const QModelIndex& /*sourceParent*/) const {
  if (search_.isEmpty()) {
    return true;
  }
  const int columns = rows_.columnCount();
  for (int column = 0; column < columns; ++column) {
    if (rows_.lowered(sourceRow, column).contains(search_)) {
      return true;
    }
  }
  return false;
}

bool AuditRowFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const int column = left.column();
  // By number 9 comes before 10; by text "10" would come first.
  if (rows_.columns().at(column).numeric) {
    return rows_.number(left.row(), column) < rows_.number(right.row(), column);
  }
  return rows_.lowered(left.row(), column) < rows_.lowered(right.row(), column);
}
