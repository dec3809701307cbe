#pragma once

#include <QWidget>

#include "utils/zoom_level.h"

class SettingsStore;

// Wraps everything the application shows and zooms it with Control and "+" or "=", "-"
// or "0" (from the main keyboard or the keypad). The keys are caught by an application-wide event filter,
// so they work in every window and dialog, also while a text field has the focus. The
// level reaches every window through the application's look: its fonts and sizes are
// multiplied by the level over the default, and the layouts do the rest.
class GlobalZoomWrapper final : public QWidget {
  Q_OBJECT

 public:
  // An empty child stands in when there is none.
  explicit GlobalZoomWrapper(QWidget* child, SettingsStore& store, QWidget* parent = nullptr);
  // The application is drawn at its natural size again.
  ~GlobalZoomWrapper() override;

  const ZoomLevel& zoomLevel() const { return zoom_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ZoomLevel zoom_;
};
