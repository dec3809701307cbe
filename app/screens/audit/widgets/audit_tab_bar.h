#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "ui/icons.h"

class QVariantAnimation;

// The audit's four tabs as equal segments of one card: the chosen one on the navy
// gradient in white, the others plain; the highlight slides to a new choice. Tab reaches
// the bar, which then rings the chosen tab; the arrow keys choose the tab beside it.
class AuditTabBar final : public QWidget {
  Q_OBJECT

 public:
  struct Tab {
    ui::Icon icon;
    QString label;
  };

  explicit AuditTabBar(QList<Tab> tabs, QWidget* parent = nullptr);

  int current() const { return current_; }
  // Chooses a tab as a tap would, without telling.
  void setCurrent(int index);
  int count() const { return static_cast<int>(tabs_.size()); }
  // Where tab `index` is drawn, for taps and tests.
  QRect segmentRect(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void tabChosen(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRectF segmentAt(double position) const;
  void choose(int index);

  QList<Tab> tabs_;
  int current_ = 0;
  // The highlight's place in segments, sliding from one tab to the next.
  double highlight_ = 0;
  QVariantAnimation* slide_;
};
