/*
 * Cuts the two text columns of an order into blocks, one for each pair of glasses, and keeps the
 * uncut text for receipts that show the columns whole.
 */
#include "services/receipts/order_glasses.h"

#include <algorithm>

#include <QRegularExpression>

#include "core/json_values.h"

namespace {

// A run of hyphens parts two pairs, with one line break on either side where there is one.
QStringList blocksOf(const QString& column) {
  // The whole run is taken as one separator: "A\n-----\nB" gives "A" and "B", while "A--B" stays
  // one block.
  static const QRegularExpression separator(QStringLiteral("\n?-{3,}\n?"));
  QStringList blocks;
  for (const QString& piece : column.split(separator)) {
    if (const QString block = piece.trimmed(); !block.isEmpty()) {
      blocks << block;
    }
  }
  return blocks;
}

}  // namespace

OrderGlasses OrderGlasses::of(const nlohmann::ordered_json& record) {
  OrderGlasses glasses;
  glasses.frameText = json_values::textOrEmpty(json_values::member(record, "frame_details"));
  glasses.lensText = json_values::textOrEmpty(json_values::member(record, "lens_details"));
  glasses.frameBlocks = blocksOf(glasses.frameText);
  glasses.lensBlocks = blocksOf(glasses.lensText);
  return glasses;
}

int OrderGlasses::pairCount() const {
  // Two frame blocks and one lens block give 2, so a caller must check the index against each
  // list.
  const auto blocks = static_cast<int>(std::max(frameBlocks.size(), lensBlocks.size()));
  return blocks == 0 && (!frameText.isEmpty() || !lensText.isEmpty()) ? 1 : blocks;
}
