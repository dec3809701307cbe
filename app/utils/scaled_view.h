#pragma once

#include <QWidget>

// Shows one child at a further scale of the application's zoom. The subtree gets the
// style sheet built at zoom × scale, so its fonts, sizes and spacing follow, and its
// layouts fit them into the area it is given; the child fills the view. Pop-ups and
// dialogs opened from inside it are drawn at the same scale.
class ScaledView : public QWidget {
  Q_OBJECT

 public:
  // Without a child, the view takes one through setChild: a subtree built inside the view
  // is polished once, under its sheet.
  ScaledView(double scale, QWidget* child, QWidget* parent = nullptr);

  void setChild(QWidget* child);

  double scale() const { return scale_; }
  void setScale(double scale);
  QWidget* child() const { return child_; }

 private:
  QWidget* child_ = nullptr;
  double scale_;
};
