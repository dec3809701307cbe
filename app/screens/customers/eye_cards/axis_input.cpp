/*
 * Keeps a line edit and the axis text of one eye in step, in both directions. Typing clears the
 * shown error, writes the text to the controllers and then calls the callback, while a change
 * signalled by the controllers comes back through showText. The rule runs in validate alone, so a
 * wrong value can stand while it is being typed.
 */
#include "screens/customers/eye_cards/axis_input.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/customers/eye_cards/eye_input_style.h"
#include "screens/customers/model/axis_rule.h"
#include "ui/decorated_field.h"

AxisInput::AxisInput(EyeDataControllers& controllers, EyeData::Section eye, std::function<void()> onChange,
                     QWidget* parent)
    : QWidget(parent),
      controllers_(controllers),
      eye_(eye),
      input_(new QLineEdit),
      field_(new DecoratedField(input_, eyeInputStyle(l10n::text("Axis"), QStringLiteral("0-180")))) {
  input_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(field_);
  showText();

  // textEdited fires for the user's edits but not for setText, so showText can fill the field
  // without writing back or calling the callback.
  connect(input_, &QLineEdit::textEdited, this, [this, onChange = std::move(onChange)](const QString& text) {
    field_->setError(QString());
    controllers_.setText(eye_, EyeData::Field::Axis, text);
    if (onChange) {
      onChange();
    }
  });
  connect(&controllers_, &EyeDataControllers::changed, this, &AxisInput::showText);
}

bool AxisInput::validate() {
  // Checks the text held by the controllers, which is the one the form works with.
  const std::optional<QString> message = AxisRule::validate(controllers_.text(eye_, EyeData::Field::Axis));
  field_->setError(message.value_or(QString()));
  return !message;
}

QString AxisInput::error() const { return field_->error(); }

// Only a text changed elsewhere is put in, so that typing keeps its cursor.
void AxisInput::showText() {
  const QString& text = controllers_.text(eye_, EyeData::Field::Axis);
  if (input_->text() != text) {
    input_->setText(text);
  }
}
