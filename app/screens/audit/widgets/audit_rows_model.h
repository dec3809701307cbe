#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "screens/audit/widgets/audit_column.h"

// The owner's rows under the audit columns. Each cell's display text, its lower-cased
// form, its sort number and its pill are worked out once per new list, so that a
// keystroke's search and a heading tap's sort read no JSON and call no formatter.
class AuditRowsModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  using Row = nlohmann::ordered_json;

  explicit AuditRowsModel(QList<AuditColumn> columns, QObject* parent = nullptr);
  ~AuditRowsModel() override;

  // A JSON array of objects; anything else reads as no rows.
  void setRows(const Row& rows);

  const QList<AuditColumn>& columns() const { return columns_; }
  const Row& row(int row) const;
  const QString& text(int row, int column) const { return texts_[at(row, column)]; }
  const QString& lowered(int row, int column) const { return lowered_[at(row, column)]; }
  double number(int row, int column) const { return numbers_[at(row, column)]; }
  const std::optional<AuditCell>& cell(int row, int column) const { return cells_[at(row, column)]; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  std::size_t at(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_.size()) +
           static_cast<std::size_t>(column);
  }

  QList<AuditColumn> columns_;
  std::unique_ptr<Row> rows_;
  // Row by row, a cell for each column.
  std::vector<QString> texts_;
  std::vector<QString> lowered_;
  std::vector<double> numbers_;
  std::vector<std::optional<AuditCell>> cells_;
};
