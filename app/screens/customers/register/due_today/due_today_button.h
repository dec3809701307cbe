#pragma once

#include <functional>

#include <QWidget>

class KitButton;

// The register header's button for the deliveries due today: quiet when there are none,
// a solid orange when some wait. Pressing it opens the list either way.
class DueTodayButton final : public QWidget {
  Q_OBJECT

 public:
  explicit DueTodayButton(std::function<void()> onPressed, QWidget* parent = nullptr);

  void setCount(int count);
  int count() const { return count_; }
  KitButton* button() const { return button_; }

 private:
  std::function<void()> onPressed_;
  KitButton* button_ = nullptr;
  int count_ = -1;
};
