#pragma once

#include <functional>

#include <QFrame>
#include <QStringList>

#include "screens/customers/model/eye_data_controllers.h"

class AxisInput;
class EyeDropdown;
class QPushButton;

// The card of one eye: its title with an eye icon (blue for the right eye, orange for
// the left), on the left eye's card a "same as right" chip, then SPH beside CYL and the
// axis beside VA, every field bound to the eye's texts in the form's prescription.
class EyeCard final : public QFrame {
  Q_OBJECT

 public:
  struct Params {
    QStringList sphValues{};
    QStringList cylValues{};
    QStringList vaValues{};
    // "right_eye" or "left_eye": a key with "right" in it tints the icon blue, one with
    // "left" in it adds the chip.
    QString titleKey{};
    // Every choice and every change of the axis.
    std::function<void()> onChange{};
    // The chip's tap, before `onChange`.
    std::function<void()> onCopy{};
  };

  EyeCard(EyeDataControllers& controllers, EyeData::Section eye, Params params, QWidget* parent = nullptr);

  EyeDropdown* sph() const { return sph_; }
  EyeDropdown* cyl() const { return cyl_; }
  AxisInput* axis() const { return axis_; }
  EyeDropdown* va() const { return va_; }
  // Null on a card without the chip.
  QPushButton* copyChip() const { return copyChip_; }

 private:
  QWidget* header(const Params& params);

  EyeDropdown* sph_;
  EyeDropdown* cyl_;
  AxisInput* axis_;
  EyeDropdown* va_;
  QPushButton* copyChip_ = nullptr;
};
