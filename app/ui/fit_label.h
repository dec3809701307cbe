#pragma once

#include <QLabel>

// A one-line label that shrinks its text as a whole when it is wider than the room it
// has, rather than wrapping or cutting it: a figure must be read whole.
class FitLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit FitLabel(const QString& text, QWidget* parent = nullptr);

  // The factor the text is drawn at within `width`: 1, or less when it does not fit.
  double fitAt(int width) const;

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
