#pragma once

#include <QtGlobal>

// What the frame stock dialog answers: the signed change, never 0.
struct StockUpdateResult {
  qint64 delta = 0;
};
