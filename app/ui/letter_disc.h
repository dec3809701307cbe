#pragma once

#include <QRgb>
#include <QWidget>

// A disc of one colour with a letter in white at its centre: a person's avatar.
class LetterDisc final : public QWidget {
  Q_OBJECT

 public:
  // `diameter` is natural (zoom 1).
  LetterDisc(const QString& letter, QRgb color, double diameter, QWidget* parent = nullptr);

  const QString& letter() const { return letter_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString letter_;
  QRgb color_;
  double diameter_;
};
