#pragma once

#include <QtGlobal>

// Where a lens line's quantity stands. Lenses have no minimum of their own: up to 5
// pieces is low for every line.
enum class LensStockState { In, Low, Out };

constexpr qint64 kLensLowStockBound = 5;

constexpr LensStockState lensStockState(qint64 quantity) {
  if (quantity <= 0) {
    return LensStockState::Out;
  }
  return quantity <= kLensLowStockBound ? LensStockState::Low : LensStockState::In;
}
