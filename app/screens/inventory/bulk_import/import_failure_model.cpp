/*
 * Serves a fixed list of refused rows, taken over at construction, to the delegate through one
 * role per field and to other readers as a single display text.
 */
#include "screens/inventory/bulk_import/import_failure_model.h"

#include "l10n/localizer.h"

ImportFailureModel::ImportFailureModel(QList<ImportFailure> failures, QObject* parent)
    : QAbstractListModel(parent), failures_(std::move(failures)) {}

int ImportFailureModel::rowCount(const QModelIndex& parent) const {
  // A flat list: entries have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : int(failures_.size());
}

QVariant ImportFailureModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= failures_.size()) {
    return {};
  }
  const ImportFailure& failure = failures_.at(index.row());
  switch (role) {
    case Qt::DisplayRole:
      // Identifier and reason are split by a line break, giving the two lines the delegate paints.
      return l10n::text("row_index_label", {failure.row}) + QStringLiteral("  ·  ") +
             failure.identifier + QLatin1Char('\n') + failure.reason;
    case RowRole:
      return failure.row;
    case IdentifierRole:
      return failure.identifier;
    case ReasonRole:
      return failure.reason;
    default:
      return {};
  }
}
