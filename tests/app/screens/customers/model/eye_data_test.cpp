/*
 * Checks how a prescription's sixteen texts are stored as JSON and read back, along with the axis
 * limit and the copy from right eye to left. The tables write a prescription as one flat list;
 * withTexts() and textsOf() turn it into EyeData and back by walking the sections and, within
 * each, the fields. Storing leaves out blank texts and reading lays the stored entries over a new
 * form's defaults, so each direction has its own table.
 */
#include "eye_data_test.h"

#include <optional>

#include <QStringList>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "screens/customers/model/axis_rule.h"
#include "screens/customers/model/eye_data.h"

namespace {

using Json = nlohmann::ordered_json;
using Section = EyeData::Section;
using Field = EyeData::Field;

// The order of these two arrays gives every index in the tables its meaning, so changing it would
// shift all the expected lists.
constexpr std::array<Section, 4> kSections{Section::RightEye, Section::LeftEye, Section::Add, Section::Ipd};
constexpr std::array<Field, 4> kFields{Field::Sph, Field::Cyl, Field::Axis, Field::Va};

// The sixteen texts, section by section: SPH, CYL, AXIS, VA of the right eye, the left
// eye, "ADD" and "IPD".
QStringList textsOf(const EyeData& data) {
  QStringList texts;
  for (const Section section : kSections) {
    for (const Field field : kFields) {
      texts.append(data.text(section, field));
    }
  }
  return texts;
}

EyeData withTexts(const QStringList& texts) {
  EyeData data;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    // Index 9 gives section 9 / 4 = 2, "ADD", and field 9 % 4 = 1, CYL. More than sixteen texts
    // would run past kSections; with fewer, the remaining fields keep what a new EyeData holds.
    data.setText(kSections[static_cast<std::size_t>(i / 4)], kFields[static_cast<std::size_t>(i % 4)], texts[i]);
  }
  return data;
}

// A new form's texts.
const QStringList kDefaults{"0.00", "0.00", "", "0.00",  // right eye
                            "0.00", "0.00", "", "0.00",  // left eye
                            "0.00", "0.00", "", "",      // ADD
                            "",     "",     "", ""};     // IPD

// The empty texts of kDefaults have no entry here. In the "ADD" section SPH holds the right eye's
// addition and CYL the left's, which is why the stored texts name the eye.
const Json kDefaultsStored{{"RIGHT EYE SPH", "0.00"},   {"RIGHT EYE CYL", "0.00"}, {"RIGHT EYE VA", "0.00"},
                           {"LEFT EYE SPH", "0.00"},    {"LEFT EYE CYL", "0.00"},  {"LEFT EYE VA", "0.00"},
                           {"ADD SPH", "0.00 (Right)"}, {"ADD CYL", "0.00 (Left)"}};

}  // namespace

void EyeDataTest::shouldStoreTrimmedTextsUnderTheirKeys_data() {
  QTest::addColumn<QStringList>("texts");
  QTest::addColumn<Json>("stored");

  QTest::newRow("a new form") << kDefaults << kDefaultsStored;
  // All sixteen texts are filled, so this row fixes the full key order. The blanks around " -1.25
  // " go, and only the two additions get an eye appended.
  QTest::newRow("every field, in walk order")
      << QStringList{" -1.25 ", "-0.50", "90", "6/6", "+0.75", "0.00", "180", "6/9",
                     "+1.50",   "+1.75", "x",  "y",   "64",    "0.00", "a",   "b"}
      << Json{{"RIGHT EYE SPH", "-1.25"},
              {"RIGHT EYE CYL", "-0.50"},
              {"RIGHT EYE AXIS", "90"},
              {"RIGHT EYE VA", "6/6"},
              {"LEFT EYE SPH", "+0.75"},
              {"LEFT EYE CYL", "0.00"},
              {"LEFT EYE AXIS", "180"},
              {"LEFT EYE VA", "6/9"},
              {"ADD SPH", "+1.50 (Right)"},
              {"ADD CYL", "+1.75 (Left)"},
              {"ADD AXIS", "x"},
              {"ADD VA", "y"},
              {"IPD SPH", "64"},
              {"IPD CYL", "0.00"},
              {"IPD AXIS", "a"},
              {"IPD VA", "b"}};
  // A text of blanks counts as empty. The blank ADD CYL at index 9 must give no entry, not a lone
  // "(Left)".
  QTest::newRow("empty and blank texts left out")
      << QStringList{"", " ", "", "", "-2.00", "", "", "", "", "  ", "", "", "", "", "", ""}
      << Json{{"LEFT EYE SPH", "-2.00"}};
}

void EyeDataTest::shouldStoreTrimmedTextsUnderTheirKeys() {
  QFETCH(QStringList, texts);
  QFETCH(Json, stored);

  // Compared as text, so that the order of the keys counts.
  QCOMPARE(QString::fromStdString(withTexts(texts).toJson().dump()), QString::fromStdString(stored.dump()));
}

void EyeDataTest::shouldReadStoredEntriesBackOverTheDefaults_data() {
  QTest::addColumn<Json>("stored");
  QTest::addColumn<QStringList>("texts");

  // Starts from a new form's texts and replaces those at the given flat indexes, so a row names
  // just what differs: {6, " 90 "} is the left eye's AXIS.
  const auto changed = [](std::initializer_list<std::pair<int, const char*>> changes) {
    QStringList texts = kDefaults;
    for (const auto& [index, text] : changes) {
      texts[index] = QString::fromUtf8(text);
    }
    return texts;
  };
  QTest::newRow("what a new form stored") << kDefaultsStored << kDefaults;
  QTest::newRow("nothing stored") << Json::object() << kDefaults;
  // A stored value that is not an object gives the defaults, even when its text equals a known
  // key.
  QTest::newRow("not an object") << Json("RIGHT EYE SPH") << kDefaults;
  // Reading does not trim, so " 90 " keeps its blanks until it is stored again. The number 64
  // becomes a text.
  QTest::newRow("two- and three-word keys")
      << Json{{"RIGHT EYE SPH", "-1.25"}, {"LEFT EYE AXIS", " 90 "}, {"IPD SPH", 64}}
      << changed({{0, "-1.25"}, {6, " 90 "}, {12, "64"}});
  // The eye's name is removed whether it stands after or before the power, together with the blank
  // beside it.
  QTest::newRow("additions lose their eye")
      << Json{{"ADD SPH", "+1.50 (Right)"}, {"ADD CYL", "(Left) +1.25"}} << changed({{8, "+1.50"}, {9, "+1.25"}});
  QTest::newRow("a power off the list stays as stored") << Json{{"RIGHT EYE CYL", "-0.5"}} << changed({{1, "-0.5"}});
  // Keys must match exactly; even a doubled blank makes one unknown. The valid "LEFT EYE VA" at
  // the end shows that unknown keys do not stop the reading.
  QTest::newRow("unknown keys ignored") << Json{{"RIGHT EYE SPH EXTRA", "-9.00"}, {"MIDDLE EYE SPH", "-9.00"},
                                                {"RIGHT EYE ZOOM", "-9.00"},      {"SPH", "-9.00"},
                                                {"RIGHT  EYE SPH", "-9.00"},      {"LEFT EYE VA", "6/12"}}
                                        << changed({{7, "6/12"}});
}

void EyeDataTest::shouldReadStoredEntriesBackOverTheDefaults() {
  QFETCH(Json, stored);
  QFETCH(QStringList, texts);

  QCOMPARE(textsOf(EyeData::fromStored(stored)), texts);
}

void EyeDataTest::shouldLimitTheAxisTo180Degrees_data() {
  QTest::addColumn<QString>("axis");
  QTest::addColumn<bool>("allowed");

  QTest::newRow("180") << "180" << true;
  QTest::newRow("0") << "0" << true;
  QTest::newRow("empty") << "" << true;
  QTest::newRow("blanks around") << " 90 " << true;
  QTest::newRow("plus sign") << "+45" << true;
  // 0xB4 is 11 * 16 + 4 = 180, just within the limit.
  QTest::newRow("hexadecimal") << "0xB4" << true;
  QTest::newRow("181") << "181" << false;
  QTest::newRow("-1") << "-1" << false;
  // Only whole degrees are allowed, so this fails although it lies within the range.
  QTest::newRow("12.5") << "12.5" << false;
  QTest::newRow("letters") << "abc" << false;
  // An empty axis is allowed but a blank one is not, although blanks around a number do no harm.
  QTest::newRow("blank only") << " " << false;
}

void EyeDataTest::shouldLimitTheAxisTo180Degrees() {
  QFETCH(QString, axis);
  QFETCH(bool, allowed);

  const std::optional<QString> message = AxisRule::validate(axis);

  QCOMPARE(message.has_value(), !allowed);
  if (message) {
    // Every refusal gives the same message, also for "abc" or "-1", which are not above 180.
    QCOMPARE(*message, QStringLiteral("Limit 180"));
  }
}

void EyeDataTest::shouldCopyAnEmptyRightAxisToTheLeft() {
  EyeData data = withTexts({"-1.00", "-0.25", "", "6/6",     //
                            "+2.00", "-1.50", "35", "6/36",  //
                            "+1.00", "+1.25", "", "",        //
                            "62", "", "", ""});

  // The left eye's "35" must give way to the right eye's empty axis; skipping empty texts would
  // leave an old axis beside new powers. ADD and IPD stay as they were.
  data.copyRightToLeft();

  QCOMPARE(textsOf(data), (QStringList{"-1.00", "-0.25", "", "6/6",  //
                                       "-1.00", "-0.25", "", "6/6",  //
                                       "+1.00", "+1.25", "", "",     //
                                       "62", "", "", ""}));
}

// The changed form is still alive when the other two are made, so any storage shared between
// objects would show its "-3.00", "120" or "66" in them.
void EyeDataTest::shouldNotShareAPrescriptionBetweenForms() {
  EyeData earlierForm;
  earlierForm.setText(Section::RightEye, Field::Sph, "-3.00");
  earlierForm.setText(Section::LeftEye, Field::Axis, "120");
  earlierForm.setText(Section::Ipd, Field::Sph, "66");

  const EyeData newForm;
  const EyeData storedOrder = EyeData::fromStored(Json{{"RIGHT EYE CYL", "-0.75"}});

  QCOMPARE(textsOf(newForm), kDefaults);
  QStringList expected = kDefaults;
  // Index 1 is the right eye's CYL, the one text that the stored order sets.
  expected[1] = "-0.75";
  QCOMPARE(textsOf(storedOrder), expected);
}
