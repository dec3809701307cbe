/*
 * Converts a prescription between a four by four table of texts and a flat JSON object keyed by
 * section and field name. The enum values index the table and the key names alike, so the enums
 * and the lists below must keep one order. Reading starts from the constructor's defaults and
 * overwrites what the object holds; writing walks the table and skips blanks.
 */
#include "screens/customers/model/eye_data.h"

#include <optional>

#include <QStringList>

#include "core/json_values.h"

namespace {

using Section = EyeData::Section;
using Field = EyeData::Field;

constexpr std::array<Section, 4> kSections{Section::RightEye, Section::LeftEye, Section::Add, Section::Ipd};
constexpr std::array<Field, 4> kFields{Field::Sph, Field::Cyl, Field::Axis, Field::Va};
// Position i names kSections[i], and toJson() looks the name up by enum value, so reordering one
// list alone would file texts under the wrong key.
const std::array<QString, 4> kSectionKeys{QStringLiteral("RIGHT EYE"), QStringLiteral("LEFT EYE"),
                                          QStringLiteral("ADD"), QStringLiteral("IPD")};
const std::array<QString, 4> kFieldKeys{QStringLiteral("SPH"), QStringLiteral("CYL"), QStringLiteral("AXIS"),
                                        QStringLiteral("VA")};
const QString kZeroPower = QStringLiteral("0.00");
// The two additions are stored with the eye they belong to.
const QString kRightAddition = QStringLiteral("(Right)");
const QString kLeftAddition = QStringLiteral("(Left)");

std::size_t indexOf(Section section) { return static_cast<std::size_t>(section); }
std::size_t indexOf(Field field) { return static_cast<std::size_t>(field); }

// Compares exactly, letter case included: "ADD" at position 2 gives Section::Add, while "Add"
// gives nothing.
template <class Key, std::size_t N>
std::optional<Key> keyNamed(const QString& name, const std::array<Key, N>& keys, const std::array<QString, N>& names) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) {
      return keys[i];
    }
  }
  return std::nullopt;
}

}  // namespace

QStringList EyeData::visualAcuityValues() {
  return {QStringLiteral("6/6"),  QStringLiteral("6/9"),  QStringLiteral("6/12"),
          QStringLiteral("6/18"), QStringLiteral("6/24"), QStringLiteral("6/36"),
          QStringLiteral("6/60"), QStringLiteral("CF"),   QStringLiteral("HM")};
}

EyeData::EyeData() {
  // AXIS and the whole IPD section are not set here and stay empty strings.
  for (const Section eye : {Section::RightEye, Section::LeftEye}) {
    for (const Field choice : {Field::Sph, Field::Cyl, Field::Va}) {
      setText(eye, choice, kZeroPower);
    }
  }
  setText(Section::Add, Field::Sph, kZeroPower);
  setText(Section::Add, Field::Cyl, kZeroPower);
}

EyeData EyeData::fromStored(const Json& eyeData) {
  EyeData data;
  if (!eyeData.is_object()) {
    return data;
  }
  for (const auto& [key, value] : eyeData.items()) {
    // The last word is the field and the words before it the section: "RIGHT EYE SPH" gives "RIGHT
    // EYE" and "SPH". A doubled blank yields an empty word, so "ADD  SPH" looks for the section
    // "ADD " and is ignored.
    const QStringList words = QString::fromStdString(key).split(QLatin1Char(' '));
    if (words.size() != 2 && words.size() != 3) {
      continue;
    }
    const std::optional<Section> section =
        keyNamed(words.mid(0, words.size() - 1).join(QLatin1Char(' ')), kSections, kSectionKeys);
    const std::optional<Field> field = keyNamed(words.last(), kFields, kFieldKeys);
    if (!section || !field) {
      continue;
    }
    QString text = json_values::textForm(value);
    if (*section == Section::Add) {
      // toJson() appends the marker again, so leaving it in would double it with each save. "2.00
      // (Right)" becomes "2.00".
      text = text.remove(kRightAddition).remove(kLeftAddition).trimmed();
    }
    // A text stored as empty replaces the default; only a missing key keeps it.
    data.setText(*section, *field, text);
  }
  return data;
}

const QString& EyeData::text(Section section, Field field) const { return texts_[indexOf(section)][indexOf(field)]; }

void EyeData::setText(Section section, Field field, const QString& text) {
  texts_[indexOf(section)][indexOf(field)] = text;
}

void EyeData::copyRightToLeft() { texts_[indexOf(Section::LeftEye)] = texts_[indexOf(Section::RightEye)]; }

EyeData::Json EyeData::toJson() const {
  Json stored = Json::object();
  for (const Section section : kSections) {
    for (const Field field : kFields) {
      // Trims a copy, so the table keeps the text as typed.
      QString value = text(section, field).trimmed();
      if (value.isEmpty()) {
        continue;
      }
      if (section == Section::Add && field == Field::Sph) {
        value += QLatin1Char(' ') + kRightAddition;
      } else if (section == Section::Add && field == Field::Cyl) {
        value += QLatin1Char(' ') + kLeftAddition;
      }
      // Right eye and axis, for instance, give "RIGHT EYE AXIS", the form fromStored() splits
      // again.
      const QString key = kSectionKeys[indexOf(section)] + QLatin1Char(' ') + kFieldKeys[indexOf(field)];
      stored[key.toStdString()] = value.toStdString();
    }
  }
  return stored;
}
