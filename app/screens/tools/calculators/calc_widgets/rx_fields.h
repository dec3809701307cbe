#pragma once

#include <QWidget>

#include "models/eye_rx.h"

class NumField;

// Sphere, cylinder and axis of one prescription side by side (shares 10, 10, 9).
class RxFields : public QWidget {
  Q_OBJECT

 public:
  explicit RxFields(const EyeRx& rx, QWidget* parent = nullptr);

  void setRx(const EyeRx& rx);

 signals:
  void changed(const EyeRx& rx);

 private:
  EyeRx rx_;
  NumField* sph_;
  NumField* cyl_;
  NumField* axis_;
};
