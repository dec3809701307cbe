#include "utils/zoom_level.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"

ZoomLevel::ZoomLevel(SettingsStore& store, QObject* parent) : QObject(parent), store_(store) {}

void ZoomLevel::loadSaved() {
  const std::optional<double> saved = store_.get(keys::zoom);
  if (!saved || !std::isfinite(*saved)) {
    return;
  }
  if (std::abs(*saved - 1.0) < 0.01) {
    setAndSave(kDefault);
    return;
  }
  // The store only ever receives levels from the steps below; anything else is brought
  // onto the grid and inside the bounds rather than drawn at an unusable size.
  const auto hundredths = static_cast<int>(std::lround(std::clamp(*saved, 0.0, 10.0) * 100.0));
  hundredths_ = std::clamp(hundredths, kMinimum, kMaximum);
  emit changed();
}

void ZoomLevel::zoomIn() {
  if (hundredths_ < kMaximum) {
    setAndSave(std::min(hundredths_ + kStep, kMaximum));
  }
}

void ZoomLevel::zoomOut() {
  if (hundredths_ > kMinimum) {
    setAndSave(std::max(hundredths_ - kStep, kMinimum));
  }
}

void ZoomLevel::reset() { setAndSave(kDefault); }

void ZoomLevel::setAndSave(int hundredths) {
  hundredths_ = hundredths;
  store_.set(keys::zoom, value());
  emit changed();
}
