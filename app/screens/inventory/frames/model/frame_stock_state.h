#pragma once

#include <QtGlobal>

// Where a frame's stock stands: out at 0 or less, low from 1 up to its own minimum when
// that minimum is at least 1, else in stock.
enum class FrameStockState { Out, Low, In };

inline FrameStockState frameStockState(qint64 quantity, qint64 minimum) {
  if (quantity <= 0) {
    return FrameStockState::Out;
  }
  return minimum >= 1 && quantity <= minimum ? FrameStockState::Low : FrameStockState::In;
}
