#pragma once

#include <QWidget>

class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;

// Shows one child at a scale: the child is laid out in the available size divided by
// the scale and drawn magnified (or shrunk) into the whole area, anchored at the
// top-left corner. At scale 1 the child is an ordinary child widget, so the common
// case pays nothing for the graphics view.
class ScaledView : public QWidget {
  Q_OBJECT

 public:
  ScaledView(double scale, QWidget* child, QWidget* parent = nullptr);

  double scale() const { return scale_; }
  void setScale(double scale);
  QWidget* child() const { return child_; }

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool isUnscaled() const;
  void embedChild();
  void placeChild();

  QWidget* child_;
  double scale_;
  QGraphicsScene* scene_;
  QGraphicsView* view_;
  QGraphicsProxyWidget* proxy_ = nullptr;
};
