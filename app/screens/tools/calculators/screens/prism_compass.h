#pragma once

#include <QWidget>
#include <optional>

class CompassDial;
class QLabel;

// The base direction of a prism on a dial, laid out left to right in every language:
// the temporal and nasal sides at the left and right (nasal at 0° for the right eye, at
// 180° for the left), 90° up above the dial and 270° down below it.
class PrismCompass : public QWidget {
  Q_OBJECT

 public:
  explicit PrismCompass(QWidget* parent = nullptr);

  // None hides the arrow.
  void setPrism(std::optional<double> angle, bool rightEye);
  CompassDial* dial() const { return dial_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CompassDial* dial_;
  QLabel* left_;
  QLabel* right_;
  QLabel* top_;
  QLabel* bottom_;
};
