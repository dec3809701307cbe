#pragma once

#include <QString>
#include <QtGlobal>

// How a stock change of one lens line ended: taken by the backend with the line's new
// quantity, kept in the outbox for the next sync, or failed with the reason.
struct LensStockOutcome {
  enum class Kind { Updated, Held, Failed };

  Kind kind = Kind::Failed;
  qint64 quantity = 0;
  QString error{};
};
