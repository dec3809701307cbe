#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "screens/dashboard/quick_actions.h"

class QuickActionCard;

// The quick-action cards in as many columns as the page's width takes, each card as
// high as its column's proportion asks.
class QuickActionGrid final : public QWidget {
  Q_OBJECT

 public:
  QuickActionGrid(const std::vector<QuickAction>& actions, std::function<void(const QuickAction&)> onTap,
                  QWidget* parent = nullptr);

  const std::vector<QuickActionCard*>& cards() const { return cards_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<QuickActionCard*> cards_;
};
