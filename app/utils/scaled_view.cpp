#include "utils/scaled_view.h"

#include <cmath>

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>

ScaledView::ScaledView(double scale, QWidget* child, QWidget* parent)
    : QWidget(parent),
      child_(child),
      scale_(scale),
      scene_(new QGraphicsScene(this)),
      view_(new QGraphicsView(scene_, this)) {
  view_->setFrameShape(QFrame::NoFrame);
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setAlignment(Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute);
  view_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  embedChild();
}

void ScaledView::setScale(double scale) {
  scale_ = scale;
  embedChild();
}

QSize ScaledView::sizeHint() const { return (QSizeF(child_->sizeHint()) * scale_).toSize(); }

void ScaledView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChild();
}

bool ScaledView::isUnscaled() const { return std::abs(scale_ - 1.0) < 0.001; }

void ScaledView::embedChild() {
  if (isUnscaled()) {
    if (proxy_ != nullptr) {
      proxy_->setWidget(nullptr);
      delete proxy_;
      proxy_ = nullptr;
    }
    if (child_->parentWidget() != this) {
      child_->setParent(this);
      child_->show();
    }
  } else if (proxy_ == nullptr) {
    // The scene only takes a widget without a parent.
    child_->setParent(nullptr);
    proxy_ = scene_->addWidget(child_);
  }
  view_->setVisible(proxy_ != nullptr);
  placeChild();
}

void ScaledView::placeChild() {
  if (proxy_ == nullptr) {
    child_->setGeometry(rect());
    return;
  }
  const QSizeF logical = QSizeF(size()) / scale_;
  view_->setGeometry(rect());
  proxy_->setGeometry(QRectF(QPointF(0, 0), logical));
  scene_->setSceneRect(QRectF(QPointF(0, 0), logical));
  view_->setTransform(QTransform::fromScale(scale_, scale_));
}
