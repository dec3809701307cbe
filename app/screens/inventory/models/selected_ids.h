#pragma once

#include <algorithm>

#include <QString>
#include <QStringList>

// The ids of the rows a stock list has ticked, kept across its pages in the order ticked,
// each once.
class SelectedIds {
 public:
  const QStringList& ids() const { return ids_; }
  bool contains(const QString& id) const { return ids_.contains(id); }
  bool isEmpty() const { return ids_.isEmpty(); }

  void set(const QString& id, bool selected);
  void clear() { ids_.clear(); }

  // Ticks or unticks each of `rows` (items with an `id`).
  template <class Rows>
  void setEach(const Rows& rows, bool selected) {
    for (const auto& row : rows) {
      set(row.id, selected);
    }
  }
  // Whether `rows` holds a row and each of them is ticked.
  template <class Rows>
  bool containsAll(const Rows& rows) const {
    return !rows.isEmpty() &&
           std::all_of(rows.begin(), rows.end(), [this](const auto& row) { return contains(row.id); });
  }

 private:
  QStringList ids_;
};
