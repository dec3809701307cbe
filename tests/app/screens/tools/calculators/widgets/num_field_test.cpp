// The number field as the user meets it: what typing reports, how the keys and spin
// buttons step, when the text is rewritten, and how it behaves when narrow.
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "calc_widgets/num_field.h"
#include "calc_widgets_tests.h"
#include "l10n/localizer.h"

namespace {

using Value = std::optional<double>;

// Any kind other than "axis" yields a power field. The field has no parent, so the caller must own
// it, either through a unique_ptr or by putting it into a window.
NumField* fieldOfKind(const QString& kind, Value value) {
  if (kind == QLatin1String("axis")) {
    return NumField::axis(QStringLiteral("Axis"), value);
  }
  return NumField::power(QStringLiteral("Sphere"), value);
}

// The last value the field reported, and whether it reported one at all.
struct Reported {
  // Kept apart from the value because an empty value is a report in its own right: a lone "-"
  // reports one, which is not the same as reporting nothing.
  bool any = false;
  Value last;
};

Reported lastReport(const QSignalSpy& spy) {
  if (spy.isEmpty()) {
    return {};
  }
  // The spy stores each signal's arguments as QVariants, so the optional is unpacked from the
  // first argument of the latest emission.
  return {true, spy.last().at(0).value<Value>()};
}

// Types each character as a key press, signs beyond ASCII included.
void typeInto(QWidget* input, const QString& text) {
  for (const QChar c : text) {
    // A line edit inserts the text carried by the event, so the key code can stay unknown even for
    // a character such as U+2212 that has no key of its own.
    QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

}  // namespace

class NumFieldTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldReportWhatTheUserTypes_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<Value>("value");
    const QString invalid = Localizer::instance().text(QStringLiteral("oc_invalid"));
    QTest::newRow("lone minus is partial") << "power" << "-" << "-" << "" << true << Value();
    QTest::newRow("lone point is partial") << "power" << "." << "." << "" << true << Value();
    // The false in this row speaks of the finished text only; the "1" typed on the way is reported
    // before the error appears.
    QTest::newRow("1-2 is invalid") << "power" << "1-2" << "1-2" << invalid << false << Value();
    QTest::newRow("comma is the point") << "power" << "2,5" << "2,5" << "" << true << Value(2.5);
    QTest::newRow("minus sign U+2212") << "power" << QStringLiteral("\u22121.25") << QStringLiteral("\u22121.25")
                                       << "" << true << Value(-1.25);
    // The letter and the blank are dropped by the input itself, so the remaining digits join up to
    // 15 without an error.
    QTest::newRow("letters and blanks never arrive") << "power" << "1a b5" << "15" << "" << true << Value(15.0);
    QTest::newRow("axis 181 is out of range") << "axis" << "181" << "181"
                                              << Localizer::instance().text(QStringLiteral("oc_range"),
                                                                            QStringList{"0", "180"})
                                              << false << Value();
    // The text lies 0.0000000005 above the limit of 180 and is still accepted. The value is
    // reported as typed and not pulled back to 180.
    QTest::newRow("axis within the tolerance") << "axis" << "180.0000000005" << "180.0000000005" << "" << true
                                               << Value(180.0000000005);
  }

  void shouldReportWhatTheUserTypes() {
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, error);
    QFETCH(bool, reported);
    QFETCH(Value, value);
    std::unique_ptr<NumField> field(fieldOfKind(kind, std::nullopt));
    QSignalSpy changes(field.get(), &NumField::changed);
    typeInto(field->input(), typed);
    QCOMPARE(field->text(), shown);
    QCOMPARE(field->error(), error);
    const Reported report = lastReport(changes);
    // Reports made while typing do not count once the text ends in an error. For "181" the field
    // can report 1 and 18 before the last digit takes it out of range, so looking at the spy alone
    // would mislead.
    QCOMPARE(report.any && error.isEmpty(), reported);
    if (reported) {
      QCOMPARE(report.last, value);
    }
  }

  void shouldKeepTheLastAcceptedValueBehindAnError() {
    std::unique_ptr<NumField> field(NumField::power(QStringLiteral("Sphere"), -2.0));
    field->input()->clear();
    QTest::keyClicks(field->input(), QStringLiteral("1-2"));
    // Characters arrive one by one: "1" is accepted as 1.0 and the finished "1-2" is refused. What
    // stays is therefore 1.0, neither the starting -2.0 nor an empty value.
    QCOMPARE(field->value(), Value(1.0));
    QVERIFY(!field->error().isEmpty());
  }

  void shouldStepFromTheHeldValueWithTheArrowKeys_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Value>("held");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    // An empty field steps as if it held 0, giving +0.25.
    QTest::newRow("up from empty") << "power" << Value() << int(Qt::Key_Up) << "+0.25";
    QTest::newRow("down at the lower end") << "power" << Value(-30.0) << int(Qt::Key_Down) << "-30.00";
    QTest::newRow("up lands on the step") << "power" << Value(1.1) << int(Qt::Key_Up) << "+1.25";
    // The figures fit a step taken first and then rounded to the nearest multiple: 1.1 - 0.25 =
    // 0.85 becomes 0.75, not 1.00. In the same way the axis goes from 178 to 173 and lands on 175.
    QTest::newRow("down lands on the step") << "power" << Value(1.1) << int(Qt::Key_Down) << "+0.75";
    QTest::newRow("axis up to the end") << "axis" << Value(178.0) << int(Qt::Key_Up) << "180";
    QTest::newRow("axis down to a multiple") << "axis" << Value(178.0) << int(Qt::Key_Down) << "175";
  }

  void shouldStepFromTheHeldValueWithTheArrowKeys() {
    QFETCH(QString, kind);
    QFETCH(Value, held);
    QFETCH(int, key);
    QFETCH(QString, text);
    std::unique_ptr<NumField> field(fieldOfKind(kind, held));
    QSignalSpy changes(field.get(), &NumField::changed);
    QTest::keyClick(field->input(), static_cast<Qt::Key>(key));
    QCOMPARE(field->text(), text);
    // One key press gives exactly one report. This covers the row at the lower end as well, where
    // the value stays at -30.
    QCOMPARE(changes.size(), 1);
  }

  void shouldClearTheErrorWhenStepping() {
    std::unique_ptr<NumField> field(NumField::power(QStringLiteral("Sphere"), 1.0));
    field->input()->clear();
    QTest::keyClicks(field->input(), QStringLiteral("1-2"));
    field->stepUpButton()->click();
    // The step starts from the accepted 1.0 that the "1" left behind, since "1-2" has no value to
    // step from: 1.0 + 0.25 = 1.25.
    QCOMPARE(field->text(), QStringLiteral("+1.25"));
    QVERIFY(field->error().isEmpty());
  }

  void shouldTidyTheTextWhenLeaving_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::newRow("valid is rewritten") << "1.5" << "+1.50";
    QTest::newRow("invalid stays") << "1-2" << "1-2";
  }

  void shouldTidyTheTextWhenLeaving() {
    QFETCH(QString, typed);
    QFETCH(QString, left);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = NumField::power(QStringLiteral("Sphere"), std::nullopt);
    auto* other = NumField::power(QStringLiteral("Cylinder"), std::nullopt);
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    // Focus only moves between widgets of an active window, so being exposed is not enough for
    // this test.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->input()->setFocus();
    QTest::keyClicks(field->input(), typed);
    // Giving the focus to the other field is what makes the first one tidy its text; nothing else
    // here triggers it.
    other->input()->setFocus();
    QCOMPARE(field->text(), left);
  }

  void shouldKeepTheTypedTextWhileItMeansTheNewValue() {
    std::unique_ptr<NumField> field(NumField::power(QStringLiteral("Sphere"), std::nullopt));
    QTest::keyClicks(field->input(), QStringLiteral("1.5"));
    // The typed "1.5" already means this value, so it is not rewritten to "+1.50". Rewriting it
    // would change the text under the user's cursor in the middle of typing.
    field->setValue(1.5);
    QCOMPARE(field->text(), QStringLiteral("1.5"));
    field->setValue(-2.0);
    QCOMPARE(field->text(), QStringLiteral("-2.00"));
  }

  void shouldClearTheErrorWhenTheCalculatorHandsANewValue() {
    std::unique_ptr<NumField> field(NumField::power(QStringLiteral("Sphere"), 1.0));
    field->input()->selectAll();
    QTest::keyClicks(field->input(), QStringLiteral("1-2"));
    QVERIFY(!field->error().isEmpty());
    // A value that differs from the text replaces both the text and its error, so the message
    // cannot outlive the input it was about.
    field->setValue(-2.0);
    QCOMPARE(field->text(), QStringLiteral("-2.00"));
    QVERIFY(field->error().isEmpty());
  }

  void shouldKeepAnUnreadableTextWhenTheValueStaysEmpty() {
    std::unique_ptr<NumField> field(NumField::power(QStringLiteral("Sphere"), std::nullopt));
    QTest::keyClicks(field->input(), QStringLiteral("1-2"));
    // An empty value does not wipe the unreadable text, in contrast to a number handed in: the
    // user still sees what was typed together with the error about it.
    field->setValue(std::nullopt);
    QCOMPARE(field->text(), QStringLiteral("1-2"));
    QVERIFY(!field->error().isEmpty());
  }

  void shouldStepWithoutSpinButtonsWhenNarrow() {
    QWidget window;
    auto* field = NumField::power(QStringLiteral("Sphere"), 1.0);
    // Parented before the window is shown, so that it appears together with it; a child added to a
    // visible window would need its own show().
    field->setParent(&window);
    field->setFixedWidth(120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(field->isCompact());
    QVERIFY(!field->stepUpButton()->isVisible());
    // The arrow key must go on working while the buttons are hidden, as it is then the remaining
    // way to step.
    QTest::keyClick(field->input(), Qt::Key_Up);
    QCOMPARE(field->text(), QStringLiteral("+1.25"));
    field->setFixedWidth(200);
    // Between 120 and 200 pixels the field leaves its compact form. The buttons may return only
    // after the resize has been processed, hence the wait.
    QTRY_VERIFY(field->stepUpButton()->isVisible());
  }

  void shouldMoveFromFieldToFieldWithTabAndEnter_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("tab") << int(Qt::Key_Tab);
    QTest::newRow("enter") << int(Qt::Key_Return);
  }

  void shouldMoveFromFieldToFieldWithTabAndEnter() {
    QFETCH(int, key);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = NumField::power(QStringLiteral("Sphere"), 1.0);
    auto* second = NumField::axis(QStringLiteral("Axis"), 90.0);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->input()->setFocus();
    QTest::keyClick(first->input(), static_cast<Qt::Key>(key));
    // The focus must land in the next field's input directly, without a stop at a spin button in
    // between. Enter has to behave like Tab here.
    QTRY_COMPARE(QApplication::focusWidget(), second->input());
  }
};

int runNumFieldTest(int argc, char** argv) {
  NumFieldTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "num_field_test.moc"
