/*
 * Holds a copy of the JSON rows and, beside it, four flat arrays with one entry a cell, all filled
 * in one pass when a new list arrives. Later reads are plain array lookups by row and column.
 */
#include "screens/audit/widgets/audit_rows_model.h"

#include <nlohmann/json.hpp>

AuditRowsModel::AuditRowsModel(QList<AuditColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), rows_(std::make_unique<Row>(Row::array())) {}

// Defined here because the row type is only forward declared in the header, and destroying it
// needs the full type.
AuditRowsModel::~AuditRowsModel() = default;

void AuditRowsModel::setRows(const Row& rows) {
  beginResetModel();
  *rows_ = rows.is_array() ? rows : Row::array();
  // All four arrays share this length and the same cell index. With 13 columns, 3 rows make 39
  // cells, and row 2, column 4 is cell 2 * 13 + 4 = 30.
  const std::size_t cells = rows_->size() * static_cast<std::size_t>(columns_.size());
  texts_.assign(cells, QString());
  lowered_.assign(cells, QString());
  numbers_.assign(cells, 0);
  cells_.assign(cells, std::nullopt);
  for (int index = 0; index < rowCount(); ++index) {
    const Row& record = row(index);
    for (int column = 0; column < columns_.size(); ++column) {
      const AuditColumn& described = columns_.at(column);
      const std::size_t cell = at(index, column);
      texts_[cell] = described.text(record);
      lowered_[cell] = texts_[cell].toLower();
      if (described.numeric) {
        numbers_[cell] = described.number(record);
      }
      if (described.cell) {
        cells_[cell] = described.cell(record);
      }
    }
  }
  endResetModel();
}

const AuditRowsModel::Row& AuditRowsModel::row(int row) const { return rows_->at(static_cast<std::size_t>(row)); }

int AuditRowsModel::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : static_cast<int>(rows_->size());
}

int AuditRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant AuditRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) {
    return {};
  }
  return text(index.row(), index.column());
}
