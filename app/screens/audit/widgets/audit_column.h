#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "screens/audit/widgets/audit_cell.h"
#include "screens/audit/widgets/audit_cell_action.h"

// One column of an audit table: the row key it shows, its heading (also its name in
// exports) and how its cells read.
struct AuditColumn {
  using Row = nlohmann::ordered_json;

  // Widths before zoom: a date with its time needs more than the usual.
  static constexpr int kWidth = 150;
  static constexpr int kTimeWidth = 180;

  QString key{};
  QString labelKey{};
  // Right-aligned, sorted by number and exported as the row's raw value.
  bool numeric = false;
  // The cell's display text; without it the row's value under `key` as text, "" for null.
  std::function<QString(const Row& row)> format{};
  // A pill in place of the text; nothing shows the text. It takes no part in search,
  // sort or export.
  std::function<std::optional<AuditCell>(const Row& row)> cell{};
  // The buttons a cell may name after its pill, and a tap on one of them with the row
  // it belongs to.
  QList<AuditCellAction> actions{};
  std::function<void(const Row& row, const QString& action)> onAction{};
  int width = kWidth;

  // The display text of the column's cell in `row`.
  QString text(const Row& row) const;
  // The row's value under `key` read as a number for sorting: null, a text that is no
  // number and anything else that is not a number count as 0.
  double number(const Row& row) const;
};
