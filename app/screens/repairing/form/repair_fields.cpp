/*
 * Wraps a QLineEdit in a DecoratedField for each one-line field, and reaches that editor again
 * through line() to lock, wire or fill it.
 */
#include "screens/repairing/form/repair_fields.h"

#include <QBoxLayout>
#include <QLineEdit>

#include "ui/decorated_field.h"
#include "widgets/app_input.h"

DecoratedField* RepairFields::text(const QString& label, ui::Icon icon, Qt::InputMethodHints keyboard) {
  auto* line = new QLineEdit;
  line->setInputMethodHints(keyboard);
  return new DecoratedField(line, AppInput::deco(label, icon));
}

DecoratedField* RepairFields::readOnly(const QString& label, ui::Icon icon) {
  DecoratedField* field = text(label, icon);
  line(field)->setReadOnly(true);
  return field;
}

// Gives null for a field whose editor is not a QLineEdit, so bind() and show() need fields made by
// text() or readOnly().
QLineEdit* RepairFields::line(const DecoratedField* field) { return qobject_cast<QLineEdit*>(field->editor()); }

void RepairFields::bind(DecoratedField* field, std::function<void(const QString&)> onEdited) {
  // textEdited fires for the user's edits but not for setText(), so show() does not set off
  // onEdited.
  QObject::connect(line(field), &QLineEdit::textEdited, field, std::move(onEdited));
}

void RepairFields::show(DecoratedField* field, const QString& text) {
  QLineEdit* editor = line(field);
  if (editor->text() != text) {
    editor->setText(text);
  }
}

QBoxLayout* RepairFields::pair(QWidget* row, DecoratedField* first, DecoratedField* second) {
  auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(first, 1, Qt::AlignTop);
  layout->addWidget(second, 1, Qt::AlignTop);
  return layout;
}
