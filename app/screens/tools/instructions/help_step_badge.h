#pragma once

#include <QWidget>

// The round badge that numbers a step of the guide.
class HelpStepBadge final : public QWidget {
  Q_OBJECT

 public:
  explicit HelpStepBadge(int number, QWidget* parent = nullptr);

  int number() const { return number_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int number_;
};
