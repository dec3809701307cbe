#pragma once

#include <QString>

#include "services/http/read_failure.h"

// A floating message an inventory screen's model asks its page to show.
struct InventoryNote {
  // Green: the backend took it; orange: kept for later or needs the internet; red: a
  // request failed; plain: refused before anything was sent.
  enum class Tone { Green, Orange, Red, Plain };

  // A list read that brought nothing to show, no copy being kept: whether the network or
  // the shop's server is at fault.
  static InventoryNote ofUnreadList(ReadFailure failure);

  QString text;
  Tone tone = Tone::Plain;

  bool operator==(const InventoryNote&) const = default;
};
