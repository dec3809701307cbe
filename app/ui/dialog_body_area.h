#pragma once

#include <QScrollArea>

// The scrolling body of a dialog. It asks for the whole height of its content; the
// dialog's maximum height, at most kScreenShare of the screen, then decides how much of it
// shows, so that a tall dialog still fits a small screen or a large zoom. A field inside
// that has the focus, reached by the keyboard or the mouse, is kept wholly in sight as the
// content and the window change, never left half under the dialog's buttons.
class DialogBodyArea final : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr double kScreenShare = 0.9;
  // The room kept above and below a field brought into sight.
  static constexpr int kFocusMargin = 12;

  explicit DialogBodyArea(QWidget* content, QWidget* parent = nullptr);
  ~DialogBodyArea() override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void keepFocusInSight();
};
