#pragma once

#include <QPushButton>

class QVariantAnimation;

// The form's main button. While busy it is disabled and shows a turning arc in place
// of its label, so the user sees the attempt is still running.
class SignInButton final : public QPushButton {
  Q_OBJECT

 public:
  explicit SignInButton(QWidget* parent = nullptr);

  void setBusy(bool busy);
  bool isBusy() const { return busy_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVariantAnimation* spin_;
  bool busy_ = false;
};
