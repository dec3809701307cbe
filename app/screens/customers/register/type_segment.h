#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

class QVariantAnimation;

// The switch between the register's record types: one segment each, the current one
// raised. A tap on another segment hands its type on; the raised look slides over in
// 150 ms. Tab reaches the switch, which then rings the current segment; the arrow keys
// hand on the type beside it.
class TypeSegment final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSlideMsecs = 150;

  TypeSegment(QStringList types, std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

  void setCurrent(const QString& type);
  const QString& current() const { return current_; }
  // Where each segment sits.
  QRectF segmentRect(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QString labelOf(const QString& type) const;
  double segmentWidth(int index) const;

  QStringList types_;
  std::function<void(const QString&)> onChanged_;
  QString current_;
  // The raised look's place, counted in segments.
  double raisedAt_ = 0;
  QVariantAnimation* slide_;
};
