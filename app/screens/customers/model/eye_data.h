#pragma once

#include <array>

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

// One order form's eye prescription: sixteen texts, held exactly as shown or typed, in
// four sections of four fields. Only some are shown (the eyes' four, "ADD" right and
// left as "SPH" and "CYL", the interpupillary distance as "IPD" "SPH"), but all are
// stored. Each form owns its own, so nothing typed for one customer reaches another.
class EyeData {
 public:
  using Json = nlohmann::ordered_json;

  // In the order every walk follows.
  enum class Section { RightEye, LeftEye, Add, Ipd };
  enum class Field { Sph, Cyl, Axis, Va };

  // The visual acuities the VA choices offer, in their order.
  static QStringList visualAcuityValues();

  // A new form's prescription: "0.00" in every power and visual-acuity choice (the two
  // eyes' SPH, CYL and VA, "ADD" right and left), everything else empty.
  EyeData();

  // A stored "eye_data" object read over the defaults of a new form. Keys of two or
  // three words name a section and a field ("RIGHT EYE SPH", "ADD CYL"); any other key
  // is ignored, and so is the key of a section or field that does not exist.
  static EyeData fromStored(const Json& eyeData);

  const QString& text(Section section, Field field) const;
  void setText(Section section, Field field, const QString& text);

  // The right eye's four texts into the left eye, an empty one included.
  void copyRightToLeft();

  // The "eye_data" object of an order: "RIGHT EYE SPH" and so on, trimmed texts, empty
  // ones left out; the "ADD" powers end in " (Right)" and " (Left)".
  Json toJson() const;

 private:
  std::array<std::array<QString, 4>, 4> texts_;
};
