#pragma once

#include <functional>

#include <QFrame>

// A line of the category panel that answers a click (or Space and Enter when focused).
class PerfCategoryLine final : public QFrame {
  Q_OBJECT

 public:
  PerfCategoryLine(std::function<void()> onTap, QWidget* parent = nullptr);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void()> onTap_;
};
