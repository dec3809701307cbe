/*
 * Keeps one number field in place and swaps it when the key changes. The old field is hidden at
 * once but deleted later, because the swap may run inside its own signal.
 */
#include "field_slot.h"

#include <QVBoxLayout>

#include "num_field.h"

FieldSlot::FieldSlot(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
}

void FieldSlot::place(const QString& key, const Make& make, std::optional<double> value) {
  if (field_ && key == key_) {
    field_->setValue(value);
    return;
  }
  if (field_) {
    field_->hide();
    field_->deleteLater();
  }
  key_ = key;
  field_ = make();
  layout()->addWidget(field_);
  connect(field_, &NumField::changed, this, &FieldSlot::changed);
}
