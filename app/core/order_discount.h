#pragma once

#include <optional>

#include <QtGlobal>

// An order record keeps under "discount" what is due after the discount, not the
// discount. What is due, in minor units, from what the record holds there: its own figure
// from 0 (an order given away whole) up to the total; the total, that is no discount, when
// it holds none, or a figure below 0 or above the total.
inline qint64 dueAfterDiscount(std::optional<qint64> stored, qint64 total) {
  return stored && *stored >= 0 && *stored <= total ? *stored : total;
}
