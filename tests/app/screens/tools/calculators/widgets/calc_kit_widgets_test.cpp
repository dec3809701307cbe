// The kit's layout and display elements: the scope, the two-column rule, the copy
// action, left-to-right runs, the formula note and the compass.
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "calc_widgets/bidi_text.h"
#include "calc_widgets/calc_body.h"
#include "calc_widgets/calc_header.h"
#include "calc_widgets/calc_scope.h"
#include "calc_widgets/formula_note.h"
#include "calc_widgets/rx_result.h"
#include "calc_widgets/segmented.h"
#include "calc_widgets_tests.h"
#include "kit/calc_format.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/compass_dial.h"
#include "ui/floating_message.h"
#include "ui/kit_button.h"

namespace {

// The typographic minus that the formatters write. Copied text swaps it for a plain hyphen.
const QString kMinus(QChar(0x2212));
// These two embedding controls open and close a left-to-right run inside stored text. kMark is the
// single invisible mark that takes their place at each side of a run when the text is drawn.
const QString kRunStart(QChar(0x202A));
const QString kRunEnd(QChar(0x202C));
const QString kMark(QChar(0x200E));

CalcInfo transposition() {
  return findCalculator(QStringLiteral("transposition")).value();
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  // Only counts. Passing the event on to the base filter, which doesn't consume it, lets the
  // widget still paint itself.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
    }
    return QObject::eventFilter(watched, event);
  }
};

// A shown, active window with a text field and then a strip of three notations, the
// middle one chosen, laid out in a reading direction; the field has the focus.
class StripWindow : public QWidget {
 public:
  // Adding the field and the strip to the window's layout makes the window their parent, so it
  // deletes them. Focus takes effect only once the window is active, and activation is
  // asynchronous, so tests must wait for both before sending keys.
  explicit StripWindow(Qt::LayoutDirection direction)
      : field(new QLineEdit),
        strip(new Segmented(QStringLiteral("Notation"),
                            {QStringLiteral("6/x"), QStringLiteral("20/x"), QStringLiteral("Decimal")}, 1)) {
    setLayoutDirection(direction);
    auto* row = new QHBoxLayout(this);
    row->addWidget(field);
    row->addWidget(strip, 1);
    resize(500, strip->sizeHint().height() + 20);
    show();
    activateWindow();
    field->setFocus();
  }

  // Owned by the window through Qt's parent link, so valid only while it exists.
  QLineEdit* field;
  Segmented* strip;
};

}  // namespace

// Most of these tests drive real widgets, so they need a windowing platform and wait for exposure
// or activation before checking geometry or focus. QTRY checks poll for effects that arrive
// through the event loop, while plain checks cover what must hold at once.
class CalcKitWidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  // Setting the same calculator again must stay silent, otherwise dependants would rebuild for
  // nothing. The second call, with another calculator, shows that the signal does work.
  void shouldTellDependantsOnlyOfAnotherCalculator() {
    CalcScope scope(transposition(), {});
    QSignalSpy changes(&scope, &CalcScope::infoChanged);
    scope.setInfo(transposition());
    QCOMPARE(changes.size(), 0);
    scope.setInfo(findCalculator(QStringLiteral("se")).value());
    QCOMPARE(changes.size(), 1);
  }

  // The header's button reaches the callback given to the scope. The body receives only the scope,
  // so the scope is the single place where resetting is wired up.
  void shouldResetThroughTheScope() {
    int resets = 0;
    CalcScope scope(transposition(), [&resets] { ++resets; });
    CalcBody body(scope, {});
    body.header()->resetButton()->click();
    QCOMPARE(resets, 1);
  }

  // There are two separate limits: the columns split at 720 pixels, inclusive, and the header's
  // buttons drop below the title under 640. Width 700 lies between them and shows the mixed case,
  // one column with the buttons still beside.
  void shouldStandInputsBesideResultsFrom720Pixels_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("twoColumns");
    QTest::addColumn<bool>("buttonsBeside");
    QTest::newRow("wide") << 900 << true << true;
    QTest::newRow("at the threshold") << 720 << true << true;
    QTest::newRow("narrow") << 700 << false << true;
    QTest::newRow("below 640") << 600 << false << false;
  }

  void shouldStandInputsBesideResultsFrom720Pixels() {
    QFETCH(int, width);
    QFETCH(bool, twoColumns);
    QFETCH(bool, buttonsBeside);
    CalcScope scope(transposition(), {});
    CalcBody body(scope, {});
    body.setResults({new QLabel(QStringLiteral("result"))});
    body.resize(width, 800);
    body.show();
    QVERIFY(QTest::qWaitForWindowExposed(&body));
    QCOMPARE(body.isTwoColumn(), twoColumns);
    QTRY_COMPARE(body.header()->buttonsBeside(), buttonsBeside);
    const QRect inputs = body.inputsCard()->geometry();
    const QRect results = body.resultsColumn()->geometry();
    // Equal tops mean that the cards stand side by side; when stacked, the results start lower
    // than the inputs.
    QCOMPARE(results.top() == inputs.top(), twoColumns);
  }

  void shouldCopyPlainTextAndSaySo() {
    QWidget window;
    CalcScope scope(transposition(), {});
    auto* body = new CalcBody(scope, {}, &window);
    window.resize(900, 700);
    window.show();
    // With no text to copy the button is disabled, so a click can't put an empty result on the
    // clipboard.
    QVERIFY(!body->header()->copyButton()->isEnabled());
    // Mixes a bare number with runs marked by both helpers, so that each kind of invisible mark
    // and the typographic minus have to be cleaned out of the copied text.
    body->setCopyText(QStringLiteral("SE: ") + fD(-1.5) + QStringLiteral(" D ") + ltr(fD(-2)) +
                      l10n::leftToRight(QStringLiteral(" x")));
    QVERIFY(body->header()->copyButton()->isEnabled());
    body->header()->copyButton()->click();
    const QString title = Localizer::instance().text(transposition().titleKey);
    // The copied text starts with the calculator's title on its own line. What follows has plain
    // hyphens and no direction marks, so it pastes cleanly into other programs.
    QCOMPARE(QGuiApplication::clipboard()->text(), title + QStringLiteral("\nSE: -1.50 D -2.00 x"));
    // The confirmation may not exist as soon as the click returns, so its arrival is polled for
    // before its text is read.
    QTRY_VERIFY(!window.findChildren<FloatingMessage*>().isEmpty() ||
                !window.window()->findChildren<FloatingMessage*>().isEmpty());
    const auto messages = window.findChildren<FloatingMessage*>();
    QVERIFY(!messages.isEmpty());
    QCOMPARE(messages.first()->text().contains(l10n::text("oc_copied")), true);
  }

  // Each run's start and end controls become one mark on either side. A run left open is closed at
  // the end of the text, and an end control without a start is dropped and adds no mark, so "a",
  // end, "b" gives "ab".
  void shouldDrawMarkedRunsLeftToRightWithoutTheirMarks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no runs") << "Base in" << "Base in";
    QTest::newRow("two runs") << QString(QStringLiteral("Exact ") + ltr(kMinus + "1.50 D") + " or " + ltr("+2"))
                              << QString(QStringLiteral("Exact ") + kMark + kMinus + "1.50 D" + kMark + " or " + kMark + "+2" + kMark);
    QTest::newRow("unclosed run to the end") << QString(QStringLiteral("Base at ") + kRunStart + "33.7")
                                             << QString(QStringLiteral("Base at ") + kMark + "33.7" + kMark);
    QTest::newRow("stray end mark") << QString(QStringLiteral("a") + kRunEnd + "b") << "ab";
  }

  void shouldDrawMarkedRunsLeftToRightWithoutTheirMarks() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(BidiText::displayText(text), shown);
  }

  void shouldOpenTheFormulaNoteOnlyWhenAsked() {
    FormulaNote note(QStringLiteral("How"), {QStringLiteral("SE = S + C / 2")});
    note.resize(400, 300);
    note.show();
    QVERIFY(QTest::qWaitForWindowExposed(&note));
    QVERIFY(!note.isOpen());
    QVERIFY(!note.body()->isVisible());
    QTest::mouseClick(note.header(), Qt::LeftButton);
    QVERIFY(note.isOpen());
    // The open state changes with the click, but the body may take time to reach its full height,
    // so the height is polled. Closing is polled in the same way until the body is hidden.
    QTRY_VERIFY(note.body()->height() >= note.body()->sizeHint().height());
    QTest::mouseClick(note.header(), Qt::LeftButton);
    QTRY_VERIFY(!note.body()->isVisible());
  }

  // A cylinder of 0.004 would display as 0.00, and an axis means nothing without a cylinder, so
  // both cells become dashes. The sphere keeps its value, and only a missing prescription turns
  // all three into dashes.
  void shouldShowDashesForAHiddenCylinder_data() {
    QTest::addColumn<std::optional<Rx>>("rx");
    QTest::addColumn<QStringList>("cells");
    const QString none = QStringLiteral("\u2014");
    QTest::newRow("no prescription") << std::optional<Rx>() << QStringList{none, none, none};
    QTest::newRow("cylinder 0.004") << std::optional<Rx>(Rx{-2, 0.004, 90}) << QStringList{kMinus + "2.00", none, none};
    QTest::newRow("toric") << std::optional<Rx>(Rx{-1, -1, 180})
                           << QStringList{kMinus + "1.00", kMinus + "1.00", QStringLiteral("180°")};
  }

  void shouldShowDashesForAHiddenCylinder() {
    QFETCH(std::optional<Rx>, rx);
    QFETCH(QStringList, cells);
    const RxResult result({.title = QStringLiteral("Rx"), .rx = rx, .color = 0xFF2563EB});
    QCOMPARE(result.cells(), cells);
  }

  void shouldChooseTheSegmentClicked() {
    Segmented strip(QStringLiteral("Eye"), {QStringLiteral("OD"), QStringLiteral("OS")}, 0);
    strip.resize(300, strip.sizeHint().height());
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    QSignalSpy chosen(&strip, &Segmented::chosen);
    // Asks the strip where the second segment lies, so the click doesn't depend on fonts or
    // segment widths.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.segmentRect(1).center());
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(strip.selected(), 1);
  }

  // The strip starts on its middle segment, so an arrow has room either way. In a right-to-left
  // layout the indices run from the right, so the Right key lowers the index from 1 to 0.
  void shouldMoveTheChoiceWithTheArrowKeys_data() {
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selected");
    QTest::newRow("Right, left to right") << Qt::LeftToRight << int(Qt::Key_Right) << 2;
    QTest::newRow("Left, left to right") << Qt::LeftToRight << int(Qt::Key_Left) << 0;
    QTest::newRow("Right, right to left") << Qt::RightToLeft << int(Qt::Key_Right) << 0;
    QTest::newRow("Left, right to left") << Qt::RightToLeft << int(Qt::Key_Left) << 2;
  }

  // Tab reaches the strip; an arrow moves the choice to the segment drawn on its side.
  void shouldMoveTheChoiceWithTheArrowKeys() {
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, key);
    QFETCH(int, selected);
    StripWindow window(direction);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(window.field->hasFocus());
    // Sends a real Tab from the field, which checks that the strip is in the tab order as well as
    // that it accepts focus.
    QTest::keyClick(window.field, Qt::Key_Tab);
    QVERIFY(window.strip->hasFocus());
    const QSignalSpy chosen(window.strip, &Segmented::chosen);
    // Measured before the key press. Together with the later centre it shows the movement as seen
    // on screen, which must follow the arrow in both reading directions, whatever happens to the
    // index.
    const int before = window.strip->segmentRect(1).center().x();
    QTest::keyClick(window.strip, static_cast<Qt::Key>(key));
    QCOMPARE(window.strip->selected(), selected);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), selected);
    const int after = window.strip->segmentRect(selected).center().x();
    QCOMPARE(after > before, key == Qt::Key_Right);
    // At the end of the strip the same key leaves the choice where it is.
    QTest::keyClick(window.strip, static_cast<Qt::Key>(key));
    QCOMPARE(window.strip->selected(), selected);
    QCOMPARE(chosen.size(), 1);
  }

  void shouldRingTheChosenSegmentWhileFocused() {
    StripWindow window(Qt::LeftToRight);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(window.field->hasFocus());
    // The picture without focus has to be taken while the field holds it, which is why the test
    // waits for that first. The two grabs then differ only through the strip's focus.
    const QImage unfocused = window.strip->grab().toImage();
    window.strip->setFocus(Qt::TabFocusReason);
    QVERIFY(window.strip->hasFocus());
    const QImage focused = window.strip->grab().toImage();
    // The ring lies inside the chosen segment: the other segments look as they did.
    for (int i = 0; i < 3; ++i) {
      const QRect segment = window.strip->segmentRect(i);
      // Checks both sides at once: the chosen segment must change and the other two must match
      // pixel for pixel, so a ring spilling over into a neighbour fails here.
      QCOMPARE(focused.copy(segment) != unfocused.copy(segment), i == 1);
    }
  }

  void shouldRepaintTheCompassOnlyForANewAngle() {
    CompassDial dial;
    dial.resize(160, 160);
    dial.setAngle(30.0);
    dial.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dial));
    PaintCounter counter;
    // Installed only after the dial is exposed, so the paints of its first appearance aren't
    // counted.
    dial.installEventFilter(&counter);
    dial.setAngle(30.0);
    // A repaint is queued, not done inside setAngle, so the test lets the event loop run for a
    // moment before concluding that none was asked for.
    QTest::qWait(50);
    QCOMPARE(counter.paints, 0);
    dial.setAngle(45.0);
    QTRY_COMPARE(counter.paints, 1);
  }
};

int runCalcKitWidgetsTest(int argc, char** argv) {
  CalcKitWidgetsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "calc_kit_widgets_test.moc"
