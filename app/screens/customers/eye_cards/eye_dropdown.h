#pragma once

#include <functional>

#include <QStringList>
#include <QWidget>

#include "screens/customers/model/eye_data_controllers.h"

class QComboBox;
class DecoratedField;

// A power or visual-acuity choice bound to one text of a form's prescription. An empty
// text becomes "0.00" when the choice is built. The choice shows the text when it is one
// of the values and nothing otherwise, leaving an unlisted text (a stored "-0.5") as it
// is. Choosing a value writes it and calls `onChange`. Signed powers read left to right
// in Arabic and Urdu too.
class EyeDropdown final : public QWidget {
  Q_OBJECT

 public:
  using Section = EyeData::Section;
  using Field = EyeData::Field;

  EyeDropdown(EyeDataControllers& controllers, Section section, Field field, const QStringList& values,
              const QString& label, std::function<void()> onChange, QWidget* parent = nullptr);

  QComboBox* choice() const { return choice_; }

 private:
  void showText();

  EyeDataControllers& controllers_;
  Section section_;
  Field field_;
  QComboBox* choice_;
};
