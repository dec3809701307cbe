/*
 * Holds one EyeData and announces its changes: a single edit only when the text differs, a whole
 * replacement every time.
 */
#include "screens/customers/model/eye_data_controllers.h"

EyeDataControllers::EyeDataControllers(QObject* parent) : QObject(parent) {}

void EyeDataControllers::setText(Section section, Field field, const QString& text) {
  // Keeps a field that writes back the text it was just shown from setting off another changed().
  if (data_.text(section, field) == text) {
    return;
  }
  data_.setText(section, field, text);
  emit changed();
}

void EyeDataControllers::copyRightToLeft() {
  EyeData copied = data_;
  copied.copyRightToLeft();
  replace(copied);
}

void EyeDataControllers::reset() { replace(EyeData()); }

void EyeDataControllers::load(const Json& storedEyeData) { replace(EyeData::fromStored(storedEyeData)); }

void EyeDataControllers::replace(const EyeData& data) {
  data_ = data;
  emit changed();
}
