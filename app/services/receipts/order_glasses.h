#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

// The glasses of an order as its receipt shows them, from the columns "frame_details"
// and "lens_details". Each column holds one block per pair, the pairs parted by a line
// of three or more hyphens; block i of each column belongs to pair i.
struct OrderGlasses {
  QString frameText;  // the columns as stored
  QString lensText;
  QStringList frameBlocks;  // trimmed, empty blocks dropped
  QStringList lensBlocks;

  static OrderGlasses of(const nlohmann::ordered_json& record);

  // The larger of the two block counts; 1 when neither column has a block but either
  // holds text (a line of hyphens alone, say).
  int pairCount() const;
  // Whether the receipt shows one box per pair rather than the two columns whole.
  bool showsPairs() const { return pairCount() > 1; }
};
