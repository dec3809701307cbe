#pragma once

#include <functional>

#include <QString>

#include "ui/icons.h"

class DecoratedField;
class QBoxLayout;
class QLineEdit;
class QWidget;

// The repair form's one-line fields in the management screens' look, and its pairs of
// fields that stand side by side or one under the other.
class RepairFields {
 public:
  static DecoratedField* text(const QString& label, ui::Icon icon, Qt::InputMethodHints keyboard = Qt::ImhNone);
  // A field the user cannot type into: the balance, and the dates, which a tap picks.
  static DecoratedField* readOnly(const QString& label, ui::Icon icon);
  static QLineEdit* line(const DecoratedField* field);
  // Every edit of the field's text goes to `onEdited`.
  static void bind(DecoratedField* field, std::function<void(const QString&)> onEdited);
  // Shows `text` unless the field already does, so the cursor stays where it was.
  static void show(DecoratedField* field, const QString& text);
  // Two fields side by side; the box's direction stacks them.
  static QBoxLayout* pair(QWidget* row, DecoratedField* first, DecoratedField* second);
};
