#pragma once

#include <QFrame>
#include <QPointer>

// A panel floating under a field over the rest of the window, as a suggestion list
// does: it stays under the field while the page scrolls or the window resizes, and goes
// once the focus leaves both the field and the panel, on Escape in the field, or on a
// press anywhere outside both, which still reaches the widget pressed. It is a child of
// the window, not a window of its own, so it never takes the keyboard from the field.
class FloatingDropdown final : public QFrame {
  Q_OBJECT

 public:
  // `width` 0: the field's width, or 380 when the field is narrower. `maxHeight` bounds the content's own height. The panel
  // moves onto the field's window when it first opens.
  FloatingDropdown(QWidget* field, QWidget* content, int width, int maxHeight);
  ~FloatingDropdown() override;

  void open();
  void close();
  bool isOpen() const { return isVisible(); }
  // The content changed size: the panel follows.
  void place();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void watchAncestors();
  void followFocus(QWidget* now);
  // Whether `widget` is the field, the panel, or inside one of them.
  bool holds(const QWidget* widget) const;
  // Whether a point on the screen is on the field or the panel.
  bool covers(const QPoint& global) const;

  QPointer<QWidget> field_;
  QWidget* content_;
  int width_;
  int maxHeight_;
};
