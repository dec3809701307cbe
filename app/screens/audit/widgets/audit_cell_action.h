#pragma once

#include <QRgb>
#include <QString>

#include "ui/icons.h"

// A small icon button that may follow a column's pills; its id is unique in the table.
struct AuditCellAction {
  QString id{};
  ui::Icon icon{};
  QRgb color{};
  QString tooltipKey{};
};
