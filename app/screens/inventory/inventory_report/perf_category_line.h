#pragma once

#include <functional>

#include <QFrame>

// A line of the category panel that answers a click, or Return, Enter and Space once Tab
// has reached it; the focused line is ringed in the accent.
class PerfCategoryLine final : public QFrame {
  Q_OBJECT

 public:
  PerfCategoryLine(std::function<void()> onTap, QWidget* parent = nullptr);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<void()> onTap_;
};
