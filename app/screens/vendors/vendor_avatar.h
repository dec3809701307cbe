#pragma once

#include <QRgb>
#include <QWidget>

// A vendor's avatar: a rounded square tinted in the vendor's colour with its initials.
class VendorAvatar final : public QWidget {
  Q_OBJECT

 public:
  // `side` and `letterPixels` are natural (zoom 1); an empty name counts as "V".
  VendorAvatar(const QString& name, double side, double letterPixels, QWidget* parent = nullptr);

  const QString& initials() const { return initials_; }
  QRgb color() const { return color_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString initials_;
  QRgb color_;
  double side_;
  double letterPixels_;
};
