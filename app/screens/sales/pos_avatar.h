#pragma once

#include <QWidget>

// A round badge for a person or a counter: their initials in white on a gradient of the
// colour their name is given.
class PosAvatar final : public QWidget {
  Q_OBJECT

 public:
  PosAvatar(const QString& name, double size, QWidget* parent = nullptr);

  const QString& initials() const { return initials_; }
  QRgb color() const { return color_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString initials_;
  QRgb color_;
  double size_;
};
