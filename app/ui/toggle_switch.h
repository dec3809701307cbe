#pragma once

#include <QAbstractButton>

// An on/off switch: a rounded track with a round knob that sits on the reading end's far
// side when on. Checkable, and switched by Return, Enter and Space; its size follows
// the zoom.
class ToggleSwitch final : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ToggleSwitch(QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
