#pragma once

#include <optional>

#include <QString>

#include "ui/field_decoration.h"
#include "ui/icons.h"

class DecoratedField;
class QComboBox;
class QLineEdit;
class QWidget;

// The order form's own field builders: its filled text fields and the compact look of
// its short fields. No field has a length limit.
// How a text field of the order form takes its input.
struct OrderFieldOptions {
  bool digitsOnly = false;
  // An amount of money (AmountValidator).
  bool amount = false;
  Qt::InputMethodHints keyboard = Qt::ImhNone;
};

class OrderFields {
 public:
  using Options = OrderFieldOptions;

  // A labelled text field with the icon in front; the label key is translated.
  static DecoratedField* buildTextField(const char* labelKey, ui::Icon icon, Options options = {});
  static FieldDecoration _denseDecoration(const QString& label, std::optional<ui::Icon> icon = std::nullopt);
  // A flat drop-down in the compact look, opened from anywhere on it or its chevron.
  static DecoratedField* choiceField(QComboBox* choice, const QString& label, ui::Icon icon);
  static QLineEdit* lineOf(const DecoratedField* field);
  // Shows `text` unless the field already does, so the cursor stays where the user left it.
  static void show(QLineEdit* line, const QString& text);
  // Two or more widgets side by side, in the given proportions (equal when none).
  static QWidget* row(std::initializer_list<QWidget*> widgets, std::initializer_list<int> stretches = {});
};
