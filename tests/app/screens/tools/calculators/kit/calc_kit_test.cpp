// The calculator kit without widgets: how a number field reads, checks, writes and steps,
// and how results are written and copied.
#include <QtTest>

#include "build_paths.h"
#include "kit/calc_format.h"
#include "kit/num_field_rules.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "test_entries.h"

using Value = NumFieldRules::Value;
using Problem = NumFieldRules::Entry::Problem;

namespace {

// The typographic minus. Results are written with it, while fields and copied text use the plain
// hyphen, so expected texts have to pick the right one.
const QString kMinus(QChar(0x2212));

// Has no upper bound, for the case where a range message can name only the lower end.
NumFieldRules millimetres() {
  NumFieldRules rules;
  rules.step = 0.5;
  rules.decimals = 1;
  rules.min = 0;
  return rules;
}

// Drops a trailing zero decimal: with one decimal, 12.0 is written "12" but 7.5 stays "7.5".
NumFieldRules trimmed() {
  NumFieldRules rules;
  rules.step = 1.5;
  rules.decimals = 1;
  rules.min = 1;
  rules.max = 600;
  rules.trimZeros = true;
  return rules;
}

// Leaves the step unset, which turns stepping off: _step then returns no value instead of the held
// one.
NumFieldRules noStep() {
  NumFieldRules rules;
  rules.decimals = 2;
  rules.min = 0;
  rules.max = 100000000;
  return rules;
}

}  // namespace

// Calls the rules and the formatting functions directly, without building a field. Value is an
// optional number throughout, so "nothing entered" stays distinct from zero.
class CalcKitTest : public QObject {
  Q_OBJECT

 private slots:
  // The range and error messages are looked up in the loaded language, so the English texts must
  // be in place before any test asks for one. A failed load stops the run here rather than in a
  // later message check.
  void initTestCase() {
    Localizer::instance().setAssetsPath(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldParseTypedNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Value>("expected");
    QTest::newRow("plain") << "1.25" << Value(1.25);
    QTest::newRow("comma as point") << "2,5" << Value(2.5);
    QTest::newRow("minus sign U+2212") << kMinus + "1.25" << Value(-1.25);
    QTest::newRow("en dash as minus") << QString(QChar(0x2013)) + "0.5" << Value(-0.5);
    QTest::newRow("leading plus") << "+3" << Value(3.0);
    // Blanks are removed inside the number too, so "1 5" reads as 15 and not as two numbers.
    QTest::newRow("blanks around and inside") << " 1 5 " << Value(15.0);
    QTest::newRow("point first") << ".5" << Value(0.5);
    QTest::newRow("empty") << "" << Value();
    QTest::newRow("lone minus") << "-" << Value();
    QTest::newRow("two signs") << "1-2" << Value();
    QTest::newRow("two points") << "1.2.3" << Value();
    // Too large for a double, it would become infinite; that counts as no number.
    QTest::newRow("infinite") << "1e999" << Value();
  }

  void shouldParseTypedNumbers() {
    QFETCH(QString, text);
    QFETCH(Value, expected);
    QCOMPARE(NumFieldRules::_parse(text), expected);
  }

  // Filters characters without judging their order: the letters, the blank and the star go, while
  // a misplaced sign such as the one after "1,5" stays. Whether the rest is a number is decided
  // later, by read().
  void shouldKeepOnlyTheAcceptedCharacters() {
    QCOMPARE(NumFieldRules::keepAccepted(QStringLiteral("a1 ,5x") + kMinus + QStringLiteral("+*.")),
             QStringLiteral("1,5") + kMinus + QStringLiteral("+."));
  }

  void shouldJudgeWhatTheUserTyped_data() {
    QTest::addColumn<NumFieldRules>("rules");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    const NumFieldRules power = NumFieldRules::power();
    const NumFieldRules axis = NumFieldRules::axis();
    // A sign or a point alone may be the start of a number, so it is no problem yet but also gives
    // no value. Reporting it would show an error at the first key of "-1.5".
    QTest::newRow("lone minus is partial") << power << "-" << Problem::none << Value() << "" << "";
    QTest::newRow("lone point is partial") << power << "." << Problem::none << Value() << "" << "";
    QTest::newRow("sign and point are partial") << power << kMinus + "." << Problem::none << Value() << "" << "";
    QTest::newRow("emptied") << power << "  " << Problem::none << Value() << "" << "";
    QTest::newRow("1-2 is invalid") << power << "1-2" << Problem::invalid << Value() << "" << "";
    // A comma is read as the point inside "2,5", but alone it is not taken as the start of a
    // number, unlike a lone point.
    QTest::newRow("lone comma is not a partial entry") << power << "," << Problem::invalid << Value() << "" << "";
    QTest::newRow("in range") << power << "-1.5" << Problem::none << Value(-1.5) << "" << "";
    // The bounds are written the way the field writes its values, here with a sign and two
    // decimals. The value itself is withheld when it is out of range.
    QTest::newRow("power below range") << power << "-30.5" << Problem::outOfRange << Value() << "-30.00"
                                       << "+30.00";
    QTest::newRow("axis 181") << axis << "181" << Problem::outOfRange << Value() << "0" << "180";
    // Exceeds the end by 5e-10, which is within the tolerance. The value is passed on as typed and
    // not cut to 180.
    QTest::newRow("axis within tolerance") << axis << "180.0000000005" << Problem::none << Value(180.0000000005)
                                           << "" << "";
    // With no upper bound the high text stays empty, so the message has to manage with the lower
    // one.
    QTest::newRow("open upper end") << millimetres() << "-1" << Problem::outOfRange << Value() << "0.0" << "";
  }

  void shouldJudgeWhatTheUserTyped() {
    QFETCH(NumFieldRules, rules);
    QFETCH(QString, text);
    QFETCH(Problem, problem);
    QFETCH(Value, value);
    QFETCH(QString, low);
    QFETCH(QString, high);
    const NumFieldRules::Entry entry = rules.read(text);
    QCOMPARE(entry.problem, problem);
    QCOMPARE(entry.value, value);
    QCOMPARE(entry.lowBound, low);
    QCOMPARE(entry.highBound, high);
    // Accepted means no problem, not that a value is there: an emptied field and a lone minus are
    // accepted with no value, so callers must still check the value.
    QCOMPARE(entry.accepted(), problem == Problem::none);
    QCOMPARE(entry.message().isEmpty(), problem == Problem::none);
  }

  void shouldNameTheBoundsInTheRangeMessage() {
    const NumFieldRules::Entry entry = NumFieldRules::axis().read(QStringLiteral("181"));
    QVERIFY(entry.message().contains(QStringLiteral("180")));
    // Getting the key itself back would mean the text was not found, so these checks catch a
    // missing translation.
    QVERIFY(entry.message() != QStringLiteral("oc_range"));
    QVERIFY(NumFieldRules::power().read(QStringLiteral("1-2")).message() != QStringLiteral("oc_invalid"));
  }

  void shouldWriteValuesIntoTheField_data() {
    QTest::addColumn<NumFieldRules>("rules");
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("signed plus") << NumFieldRules::power() << Value(1.25) << "+1.25";
    // A plain hyphen, unlike the results, although a typed U+2212 is read just as well.
    QTest::newRow("signed minus is a hyphen") << NumFieldRules::power() << Value(-0.5) << "-0.50";
    // Zero gets no sign even where positive values carry a plus.
    QTest::newRow("signed zero") << NumFieldRules::power() << Value(0.0) << "0.00";
    QTest::newRow("axis") << NumFieldRules::axis() << Value(90.0) << "90";
    QTest::newRow("plain") << millimetres() << Value(5.0) << "5.0";
    QTest::newRow("trimmed whole") << trimmed() << Value(12.0) << "12";
    QTest::newRow("trimmed half") << trimmed() << Value(7.5) << "7.5";
    QTest::newRow("none") << NumFieldRules::power() << Value() << "";
  }

  void shouldWriteValuesIntoTheField() {
    QFETCH(NumFieldRules, rules);
    QFETCH(Value, value);
    QFETCH(QString, expected);
    QCOMPARE(rules._format(value), expected);
  }

  void shouldStepFromTheHeldValue_data() {
    QTest::addColumn<NumFieldRules>("rules");
    QTest::addColumn<Value>("held");
    QTest::addColumn<int>("direction");
    QTest::addColumn<Value>("expected");
    // An empty field steps as if it held zero.
    QTest::newRow("up from empty") << NumFieldRules::power() << Value() << 1 << Value(0.25);
    QTest::newRow("down at the lower end") << NumFieldRules::power() << Value(-30.0) << -1 << Value(-30.0);
    // The held value is off the grid of fives. Going up ends at 180, which is also the upper
    // bound, and going down ends at 175.
    QTest::newRow("axis up to the end") << NumFieldRules::axis() << Value(178.0) << 1 << Value(180.0);
    QTest::newRow("axis down to a multiple") << NumFieldRules::axis() << Value(178.0) << -1 << Value(175.0);
    QTest::newRow("up lands on the step") << NumFieldRules::power() << Value(1.1) << 1 << Value(1.25);
    // The step is taken first and the result then rounded to the nearest multiple: 1.1 - 0.25 =
    // 0.85, which is nearer to 0.75 than to 1.00. Going up, 1.1 + 0.25 = 1.35 gives 1.25. Moving
    // to the next multiple instead would give 1.00 on the way down.
    QTest::newRow("down lands on the step") << NumFieldRules::power() << Value(1.1) << -1 << Value(0.75);
    QTest::newRow("down to zero is positive zero") << NumFieldRules::power() << Value(0.25) << -1 << Value(0.0);
    QTest::newRow("no step") << noStep() << Value(5.0) << 1 << Value();
  }

  void shouldStepFromTheHeldValue() {
    QFETCH(NumFieldRules, rules);
    QFETCH(Value, held);
    QFETCH(int, direction);
    QFETCH(Value, expected);
    const Value stepped = rules._step(held, direction);
    QCOMPARE(stepped, expected);
    // Negative zero equals zero, so the comparison above cannot tell them apart; the sign bit can.
    // The text "0.00" fits the two decimals of the power rules, so a row reaching zero under other
    // rules would need its own text.
    if (stepped && *stepped == 0) {
      QVERIFY(!std::signbit(*stepped));
      QCOMPARE(rules._format(stepped), QStringLiteral("0.00"));
    }
  }

  void shouldKeepTheTypedTextWhileItMeansTheValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Value>("value");
    // An unset optional means "leave the text alone", whereas a set but empty one means "clear the
    // field". The reset row depends on that difference.
    QTest::addColumn<std::optional<QString>>("rewrite");
    // The field would write 1.5 as "+1.50", yet the text stays: replacing it while it means the
    // same number would disturb someone still typing.
    QTest::newRow("same number as typed") << "1.5" << Value(1.5) << std::optional<QString>();
    QTest::newRow("partial while empty") << "-" << Value() << std::optional<QString>();
    QTest::newRow("blank while empty") << " " << Value() << std::optional<QString>();
    QTest::newRow("new value") << "1.5" << Value(-2.0) << std::optional<QString>("-2.00");
    QTest::newRow("reset empties") << "1.5" << Value() << std::optional<QString>("");
    // Text that cannot be read has no number to match, so the new value replaces it.
    QTest::newRow("invalid text gives way") << "1-2" << Value(1.5) << std::optional<QString>("+1.50");
  }

  void shouldKeepTheTypedTextWhileItMeansTheValue() {
    QFETCH(QString, text);
    QFETCH(Value, value);
    QFETCH(std::optional<QString>, rewrite);
    QCOMPARE(NumFieldRules::power().rewriteForValue(text, value), rewrite);
  }

  void shouldTidyTheTextOnLeaving() {
    const NumFieldRules power = NumFieldRules::power();
    // Once the field is left, the same number is put into its final form, which rewriteForValue
    // avoids during typing.
    QCOMPARE(power.rewriteOnLeaving(QStringLiteral("1.5"), 1.5, false), std::optional<QString>("+1.50"));
    QCOMPARE(power.rewriteOnLeaving(QStringLiteral("+1.50"), 1.5, false), std::nullopt);
    // With the last argument true the unreadable text is kept, so the user can still see and
    // correct it; rewriteForValue would replace the same text with "+1.50".
    QCOMPARE(power.rewriteOnLeaving(QStringLiteral("1-2"), 1.5, true), std::nullopt);
    QCOMPARE(power.rewriteOnLeaving(QString(), std::nullopt, false), std::nullopt);
  }

  void shouldWriteResults_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fD zero") << fD(0) << "0.00";
    QTest::newRow("fD minus") << fD(-1.25) << kMinus + "1.25";
    // Halves are rounded away from zero: 2.7505 gives 2.751, and further down 64.5 gives 65 and
    // 0.625 gives 0.63. Rounding halves to the even digit would give 64 and 0.62.
    QTest::newRow("fD three decimals") << fD(-2.7505, 3) << kMinus + "2.751";
    QTest::newRow("fMm") << fMm(2) << "2.0 mm";
    QTest::newRow("fMm no decimals") << fMm(64.5, 0) << "65 mm";
    // Keeps the plain hyphen, unlike fD, which writes U+2212.
    QTest::newRow("fNum negative") << fNum(-0.625) << "-0.63";
    // The sign is dropped and only the size is shown.
    QTest::newRow("fPrism magnitude") << fPrism(-1.234) << QStringLiteral("1.23 \u0394");
    QTest::newRow("rxText") << rxText({-2, 1, 90}) << kMinus + QStringLiteral("2.00 / +1.00 \u00D7 90");
  }

  void shouldWriteResults() {
    QFETCH(QString, written);
    QFETCH(QString, expected);
    QCOMPARE(written, expected);
  }

  // The title takes the first line. Both numbers come from fD with U+2212 and must be copied with
  // hyphens, and the direction marks around the second must leave no trace, since they would
  // travel along unseen into the text pasted.
  void shouldCopyPlainText() {
    const QString copied = clipboardText(QStringLiteral("Transposition"),
                                         QStringLiteral("SE: ") + fD(-2) + QStringLiteral(" D ") + l10n::leftToRight(fD(-1.5)));
    QCOMPARE(copied, QStringLiteral("Transposition\nSE: -2.00 D -1.50"));
  }

  void shouldCleanWhatGoesOnTheClipboard_data() {
    QTest::addColumn<QString>("copyText");
    QTest::addColumn<QString>("copied");
    QTest::newRow("minus sign becomes a hyphen") << fD(-0.25) << "T\n-0.25";
    QTest::newRow("embedding marks dropped") << QStringLiteral("Exact: ") + ltr(fD(-1.5) + QStringLiteral(" D"))
                                             << "T\nExact: -1.50 D";
    // U+202A opens a left-to-right embedding, and here nothing closes it. It must still go, so
    // marks are removed one by one and not just in matching pairs.
    QTest::newRow("unclosed embedding dropped") << QString(QChar(0x202A)) + fD(2) << "T\n+2.00";
    QTest::newRow("plus stays") << fD(1.25) << "T\n+1.25";
  }

  void shouldCleanWhatGoesOnTheClipboard() {
    QFETCH(QString, copyText);
    QFETCH(QString, copied);
    // The title is the same "T" for all rows, so each expected text starts with it and a line
    // break.
    QCOMPARE(clipboardText(QStringLiteral("T"), copyText), copied);
  }
};

ZZ_TEST_GUILESS_MAIN(calc_kit_test, CalcKitTest)

#include "calc_kit_test.moc"
