#pragma once

#include <QString>

// A floating message an inventory screen's model asks its page to show.
struct InventoryNote {
  // Green: the backend took it; orange: kept for later or needs the internet; red: a
  // request failed; plain: refused before anything was sent.
  enum class Tone { Green, Orange, Red, Plain };

  QString text;
  Tone tone = Tone::Plain;

  bool operator==(const InventoryNote&) const = default;
};
