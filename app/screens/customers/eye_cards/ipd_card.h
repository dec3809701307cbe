#pragma once

#include <QFrame>

#include "screens/customers/model/eye_data_controllers.h"

class QLabel;
class QLineEdit;

// The interpupillary distance: a tinted card with a ruler icon, its name, a small
// centred field bound to the "IPD" text of the form's prescription (number keyboard,
// nothing checked, hint "64") and the unit. Typing in it changes nothing else on the form.
// The name wraps onto as many lines as the card's width needs, never cut.
class IpdCard final : public QFrame {
  Q_OBJECT

 public:
  explicit IpdCard(EyeDataControllers& controllers, QWidget* parent = nullptr);

  QLineEdit* input() const { return input_; }

 private:
  void showText();

  EyeDataControllers& controllers_;
  QLineEdit* input_;
  QLabel* name_;
};
