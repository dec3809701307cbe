#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QString>

#include "screens/customers/order/lookups/lens_powers.h"
#include "screens/inventory/models/lens_model.h"

// Lens lines ready for the picker's list: each with its lower-case search text and its
// powers read once, so that filtering and sorting on every keystroke reads nothing anew.
class LensCatalog {
 public:
  struct Entry {
    LensModel lens;
    QString searchText;
    std::optional<double> sph;
    std::optional<double> cyl;
  };

  struct Row {
    const Entry* entry;
    bool suggested;
  };

  LensCatalog() = default;
  explicit LensCatalog(const QList<LensModel>& lenses);

  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

  // The list under the field: the candidates, then the lines not among them (by id);
  // for a non-empty text only those whose search text holds it in any letter case; with
  // a power in use the matching lines first, each group in that order.
  static std::vector<Row> listed(const LensCatalog& candidates, const LensCatalog& lenses, const QString& text,
                                 const LensPowers& powers);

  // Brand, type, the shown powers and the axis, as the list's filter reads them.
  static QString searchText(const LensModel& lens);

 private:
  std::vector<Entry> entries_;
};
