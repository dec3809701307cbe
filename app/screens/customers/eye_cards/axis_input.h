#pragma once

#include <functional>

#include <QWidget>

#include "screens/customers/model/eye_data_controllers.h"

class DecoratedField;
class QLineEdit;

// The axis of one eye, bound to its text in a form's prescription: free text with the
// number keyboard, each change written through and reported to `onChange`. It is
// checked when the form is saved (AxisRule).
class AxisInput final : public QWidget {
  Q_OBJECT

 public:
  AxisInput(EyeDataControllers& controllers, EyeData::Section eye, std::function<void()> onChange,
            QWidget* parent = nullptr);

  QLineEdit* input() const { return input_; }
  // Shows "Limit 180" under the field when the axis is not allowed; answers whether it is.
  bool validate();
  QString error() const;

 private:
  void showText();

  EyeDataControllers& controllers_;
  EyeData::Section eye_;
  QLineEdit* input_;
  DecoratedField* field_;
};
