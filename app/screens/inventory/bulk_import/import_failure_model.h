#pragma once

#include <QAbstractListModel>

#include "services/inventory/import_report.h"

// The refused rows of an import report for a list view: one entry each, however many.
class ImportFailureModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role { RowRole = Qt::UserRole + 1, IdentifierRole, ReasonRole };

  explicit ImportFailureModel(QList<ImportFailure> failures, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  QList<ImportFailure> failures_;
};
