#pragma once

#include <QWidget>

class EyeCard;
class OrderFormModel;

// The prescription: the right and left eye cards, then the two additions and the
// interpupillary distance (widths 2 : 2 : 3), all bound to the form's eye data.
class VisionSection final : public QWidget {
  Q_OBJECT

 public:
  explicit VisionSection(OrderFormModel& model, QWidget* parent = nullptr);

  EyeCard* right() const { return right_; }
  EyeCard* left() const { return left_; }

 private:
  EyeCard* right_;
  EyeCard* left_;
};
