#pragma once

#include <QScrollArea>

// The scrolling body of a dialog. It asks for the whole height of its content; the
// dialog's maximum height, at most kScreenShare of the screen, then decides how much of it
// shows, so that a tall dialog still fits a small screen or a large zoom.
class DialogBodyArea final : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr double kScreenShare = 0.9;

  explicit DialogBodyArea(QWidget* content, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }
};
