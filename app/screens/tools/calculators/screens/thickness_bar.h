#pragma once

#include <QWidget>
#include <optional>

class QLabel;
class QVariantAnimation;

// One material of the thickness comparison: its index and name, a track whose bar grows
// from the left to the thickness's share of the scale over 250 ms, and the thickness,
// laid out left to right in every language like the figures it shows. Tapping the row,
// or Return, Enter or Space once Tab has reached it (it is then ringed), chooses the
// material.
class ThicknessBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kAnimationMs = 250;

  ThicknessBar(double index, const QString& label, QWidget* parent = nullptr);

  // The thickness (none shows "—" and an empty bar), its share of the track and whether
  // the material is the chosen one; the bar moves from where it stands.
  void setThickness(std::optional<double> thickness, double fraction, bool selected);
  double fraction() const { return target_; }
  QString valueText() const;

  QSize sizeHint() const override;

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRect trackRect() const;

  QLabel* indexLabel_;
  QLabel* nameLabel_;
  QLabel* value_;
  bool selected_ = false;
  double target_ = 0;
  double shown_ = 0;
  QVariantAnimation* animation_;
};
