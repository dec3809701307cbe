#pragma once

#include <optional>

#include <QRgb>
#include <QStringList>

#include "ui/icons.h"

// A cell drawn as a pill of its display text instead of the plain text, in `color`,
// after `icon` when there is one. `actions` names which of the column's actions follow
// it in this row.
struct AuditCell {
  QRgb color{};
  std::optional<ui::Icon> icon{};
  QStringList actions{};
};
