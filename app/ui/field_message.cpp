/*
 * A word-wrapped label, styled through two properties, that stays hidden until setMessage gives it
 * some text.
 */
#include "ui/field_message.h"

FieldMessage::FieldMessage(QWidget* parent) : QLabel(parent) {
  setProperty("role", QStringLiteral("small"));
  setProperty("tone", QStringLiteral("danger"));
  setWordWrap(true);
  hide();
}

void FieldMessage::setMessage(const QString& message) {
  setText(message);
  setVisible(!message.isEmpty());
}
