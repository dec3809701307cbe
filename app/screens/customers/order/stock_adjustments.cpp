/*
 * Compares the frame and both lenses as loaded with those now selected, and lists the stock
 * changes that follow. Nothing is sent here: each entry holds only a path and a JSON body. The two
 * lenses are compared separately, so the same lens exchanged in both eyes gives two pairs of
 * entries.
 */
#include "screens/customers/order/stock_adjustments.h"

namespace {

template <class Item>
std::optional<QString> idOf(const std::optional<Item>& item) {
  return item ? std::optional<QString>(item->id) : std::nullopt;
}

}  // namespace

QList<StockAdjustments::Adjustment> StockAdjustments::of(const OrderFormState& state) {
  QList<Adjustment> out;
  compare(out, kFramePath, "frameId", idOf(state._loadedFrame), state._loadedIsCustomFrame,
          idOf(state._selectedFrame), state._isCustomFrame);
  compare(out, kLensPath, "lensId", idOf(state._loadedLensRight), state._loadedIsCustomLensRight,
          idOf(state._selectedLensRight), state._isCustomLensRight);
  compare(out, kLensPath, "lensId", idOf(state._loadedLensLeft), state._loadedIsCustomLensLeft,
          idOf(state._selectedLensLeft), state._isCustomLensLeft);
  return out;
}

void StockAdjustments::compare(QList<Adjustment>& out, const char* path, const char* idKey,
                               const std::optional<QString>& loaded, bool loadedCustom,
                               const std::optional<QString>& current, bool currentCustom) {
  const auto post = [&](const QString& id, int delta) {
    out.append({QString::fromLatin1(path), nlohmann::ordered_json{{idKey, id.toStdString()}, {"delta", delta}}});
  };
  // Changing inventory item A for B posts A +1, then B -1; the same id on both sides posts
  // nothing.
  if (!loadedCustom && !currentCustom) {
    if (loaded && current && *loaded != *current) {
      post(*loaded, 1);
      post(*current, -1);
    }
  } else if (!loadedCustom && loaded) {
    // Only the inventory side of a change to or from a custom item counts, and custom to custom
    // posts nothing.
    post(*loaded, 1);
  } else if (loadedCustom && !currentCustom && current) {
    post(*current, -1);
  }
}
