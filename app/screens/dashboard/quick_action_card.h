#pragma once

#include <QAbstractButton>

#include "screens/dashboard/quick_actions.h"

class QVariantAnimation;

// One quick action, painted: its icon on a tile of its accent, the title and the
// subtitle, each on one line. A hovered card rises 5 pixels and casts a larger shadow in
// its accent; a pressed card shrinks a little. Tab reaches a card, which then is ringed in
// the accent; Return, Enter and Space press it.
class QuickActionCard final : public QAbstractButton {
  Q_OBJECT

 public:
  QuickActionCard(const QuickAction& action, double aspect, QWidget* parent = nullptr);

  const QuickAction& action() const { return action_; }
  void setAspect(double aspect);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QuickAction action_;
  double aspect_;
  double lift_ = 0;
  QVariantAnimation* hover_;
};
