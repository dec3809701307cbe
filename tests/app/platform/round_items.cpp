/*
 * Builds the string list of one round, and recognises such a list by rebuilding it from the number
 * in its first item and comparing the whole.
 */
#include "round_items.h"

namespace round_items {

namespace {
constexpr int kItemCount = 8;
// Seven items carry this padding, 448 KiB of it in all.
constexpr int kPaddingLength = 64 * 1024;
}  // namespace

QStringList itemsOf(qint64 round) {
  QStringList items{QString::number(round)};
  for (int i = 1; i < kItemCount; ++i) {
    items.append(QStringLiteral("%1:%2:").arg(round).arg(i) + QString(kPaddingLength, QLatin1Char('x')));
  }
  return items;
}

std::optional<qint64> roundOf(const QStringList& items) {
  bool isNumber = false;
  const qint64 round = items.value(0).toLongLong(&isNumber);
  if (!isNumber || items != itemsOf(round)) {
    return std::nullopt;
  }
  return round;
}

}  // namespace round_items
