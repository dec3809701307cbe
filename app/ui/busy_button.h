#pragma once

#include <QPushButton>

class QVariantAnimation;

// A form's main button. While busy it is disabled and shows a turning arc in place of
// its label, so the user sees the work is still running.
class BusyButton final : public QPushButton {
  Q_OBJECT

 public:
  explicit BusyButton(QWidget* parent = nullptr);

  void setBusy(bool busy);
  bool isBusy() const { return busy_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVariantAnimation* spin_;
  bool busy_ = false;
};
