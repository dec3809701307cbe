#pragma once

#include <optional>
#include <vector>

#include <QColor>
#include <QFrame>

// How a band is drawn: a colour, or a gradient through `stops` (left to right, or top left
// to bottom right when `diagonal`); top corners rounded by `topRadius` (natural) to cap a
// card of the same radius; an optional hairline along its bottom edge.
struct BandLook {
  std::vector<QColor> stops{};
  bool diagonal = false;
  double topRadius = 0;
  std::optional<QColor> bottomRule{};
};

// A full-width band at the top of a page or a dialog: page headers, dialog headers.
class BandFrame : public QFrame {
  Q_OBJECT

 public:
  explicit BandFrame(const BandLook& look, QWidget* parent = nullptr);

  const BandLook& look() const { return look_; }
  void setTopRadius(double radius);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BandLook look_;
};
