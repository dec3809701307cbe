#pragma once

#include <QObject>

class SettingsStore;

// The application-wide zoom level, kept in whole hundredths so that steps add up
// exactly (ten steps from 0.75 are 1.25, not a near miss). Every change is saved to the
// settings store; a failed write is not worth interrupting the user for.
class ZoomLevel final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDefault = 75;
  static constexpr int kMinimum = 50;
  static constexpr int kMaximum = 150;
  static constexpr int kStep = 5;

  explicit ZoomLevel(SettingsStore& store, QObject* parent = nullptr);

  // Takes the saved level when there is one. A saved level next to 1.0 is put back to
  // the default and saved so.
  void loadSaved();

  double value() const { return hundredths_ / 100.0; }
  // The factor screens are drawn at: the default level draws them at natural size.
  double scale() const { return static_cast<double>(hundredths_) / kDefault; }

  void zoomIn();
  void zoomOut();
  void reset();

 signals:
  void changed();

 private:
  void setAndSave(int hundredths);

  SettingsStore& store_;
  int hundredths_ = kDefault;
};
