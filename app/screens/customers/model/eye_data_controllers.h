#pragma once

#include <QObject>

#include "screens/customers/model/eye_data.h"

// The prescription of one order form, shared by every card and field of that form:
// each field shows and edits one of its texts and follows every change made elsewhere
// (a copy from the right eye, a stored order loaded). Each form makes its own, so a
// new form starts from the defaults and nothing typed for one customer reaches another.
class EyeDataControllers final : public QObject {
  Q_OBJECT

 public:
  using Json = EyeData::Json;
  using Section = EyeData::Section;
  using Field = EyeData::Field;

  explicit EyeDataControllers(QObject* parent = nullptr);

  const EyeData& data() const { return data_; }
  const QString& text(Section section, Field field) const { return data_.text(section, field); }
  void setText(Section section, Field field, const QString& text);

  // The right eye's four texts into the left eye's fields, an empty one included.
  void copyRightToLeft();
  // A new form's prescription again.
  void reset();
  // A stored order's or an earlier customer's "eye_data" over a new form's defaults:
  // a field the stored object lacks shows its default, never what was there before.
  void load(const Json& storedEyeData);

  Json toJson() const { return data_.toJson(); }

 signals:
  // Any text changed; the fields show the texts again.
  void changed();

 private:
  void replace(const EyeData& data);

  EyeData data_;
};
