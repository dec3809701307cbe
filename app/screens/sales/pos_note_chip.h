#pragma once

#include <functional>

#include <QAbstractButton>
#include <QRgb>

// A banknote of the cash count: a chip in the note's colour with its denomination, and a
// badge with the number of notes counted once there are any. Pressing it (or Space or
// Enter while it has the focus, which rings it) runs its action; without one it does not react.
class PosNoteChip final : public QAbstractButton {
  Q_OBJECT

 public:
  PosNoteChip(int count, double denomination, QRgb color, std::function<void()> onTap, QWidget* parent = nullptr);

  // "×3"; empty while nothing is counted.
  QString badgeText() const;
  QString denominationText() const { return text(); }
  QRgb color() const { return color_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF chip() const;
  void paintBadge(QPainter& painter, const QRectF& chip) const;

  int count_;
  QRgb color_;
};
