/*
 * Tests the kit's buttons, pager, decorated field and search field through what a user sees and
 * does: enabled state, painted pixels, texts, key presses and clicks. The table-driven tests come
 * in pairs, where the _data function lists inputs with the expected outcome and its partner builds
 * the control from them. Callbacks append to local lists or counters, so a test can check how
 * often and in which order a control reported something. Tests that depend on focus or visibility
 * show the window and wait for it first.
 */
#include "app_controls_test.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_input.h"
#include "widgets/app_pager.h"
#include "widgets/app_search_field.h"

namespace {

// U+200E is the invisible left-to-right mark. Dropping it lets the expected texts be written as
// they appear on screen.
QString withoutDirectionMarks(QString text) {
  text.remove(QChar(0x200E));
  return text;
}

// How many pixels of the image are close to white.
int whitePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor color = image.pixelColor(x, y);
      // White needs all three channels above 230 out of 255, which lets slightly shaded edge
      // pixels count too. The conditional applies to the whole && chain, so each pixel adds 1 or
      // 0.
      count += color.red() > 230 && color.green() > 230 && color.blue() > 230 ? 1 : 0;
    }
  }
  return count;
}

}  // namespace

// Covers all four combinations; only an idle button with an action is enabled.
void AppControlsTest::shouldDisableAButtonThatIsBusyOrHasNoAction_data() {
  QTest::addColumn<bool>("busy");
  QTest::addColumn<bool>("withAction");
  QTest::addColumn<bool>("enabled");
  QTest::newRow("busy with an action") << true << true << false;
  QTest::newRow("busy without an action") << true << false << false;
  QTest::newRow("idle without an action") << false << false << false;
  QTest::newRow("idle with an action") << false << true << true;
}

void AppControlsTest::shouldDisableAButtonThatIsBusyOrHasNoAction() {
  QFETCH(bool, busy);
  QFETCH(bool, withAction);
  QFETCH(bool, enabled);
  // An empty std::function stands for having no action, while an empty lambda is still an action.
  const std::function<void()> action = withAction ? std::function<void()>([] {}) : std::function<void()>();
  const std::unique_ptr<KitButton> button(
      AppButtons::primary(QStringLiteral("Save"), action, {.busy = busy, .icon = ui::Icon::Check}));
  QCOMPARE(button->isEnabled(), enabled);
  // The busy state and the label must be kept even where the button is disabled for lack of an
  // action.
  QCOMPARE(button->isBusy(), busy);
  QCOMPARE(button->text(), QStringLiteral("Save"));
}

// Both buttons raise the same counter, so the totals 1 and then 2 show that each click ran its own
// action exactly once.
void AppControlsTest::shouldRunTheActionOfAnEnabledButton() {
  int presses = 0;
  const std::unique_ptr<KitButton> danger(AppButtons::danger(
      QStringLiteral("Delete"), [&presses] { ++presses; }, ui::Icon::Trash));
  QCOMPARE(danger->look().fill, QColor::fromRgba(ui::colors::danger));
  QTest::mouseClick(danger.get(), Qt::LeftButton);
  QCOMPARE(presses, 1);
  const std::unique_ptr<KitButton> row(AppButtons::rowIcon(
      ui::Icon::Pencil, ui::colors::accent, [&presses] { ++presses; }, QStringLiteral("Edit")));
  QCOMPARE(row->toolTip(), QStringLiteral("Edit"));
  QCOMPARE(row->sizeHint(), QSize(32, 32));
  QTest::mouseClick(row.get(), Qt::LeftButton);
  QCOMPARE(presses, 2);
}

// Busy, the white label gives way to the arc alone: far fewer white pixels on the fill.
void AppControlsTest::shouldPaintABusyButtonWithoutItsLabel() {
  const std::unique_ptr<KitButton> button(AppButtons::primary(QStringLiteral("Save the frame"), [] {}));
  // The button is never shown and no layout sizes it, so it takes its preferred size before being
  // painted into an image.
  button->resize(button->sizeHint());
  const int idle = whitePixels(button->grab().toImage());
  button->setBusy(true);
  const int busy = whitePixels(button->grab().toImage());
  // Without this check a button that painted nothing while busy would also pass the comparison
  // below.
  QVERIFY2(idle > 0 && busy > 0, "both show something white");
  QVERIFY2(busy < idle, qPrintable(QStringLiteral("%1 white pixels busy, %2 idle").arg(busy).arg(idle)));
}

// With a total of 0 the text is just "0", whatever from and to say. Otherwise it is "from–to of
// total", with no separators in large numbers.
void AppControlsTest::shouldShowTheRangeOnlyForAListWithRows_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("to");
  QTest::addColumn<int>("total");
  QTest::addColumn<QString>("text");
  QTest::newRow("empty") << 1 << 20 << 0 << "0";
  QTest::newRow("empty from zero") << 0 << 0 << 0 << "0";
  QTest::newRow("second page") << 21 << 40 << 57 << "21–40 of 57";
  QTest::newRow("no grouping") << 12001 << 12020 << 45678 << "12001–12020 of 45678";
}

void AppControlsTest::shouldShowTheRangeOnlyForAListWithRows() {
  QFETCH(int, from);
  QFETCH(int, to);
  QFETCH(int, total);
  QFETCH(QString, text);
  const AppPager pager({.from = from, .to = to, .total = total});
  QCOMPARE(withoutDirectionMarks(pager.rangeLabel()->text()), text);
}

// A size missing from the list, such as 25 or 0, shows as 10 and is not added to the choices.
void AppControlsTest::shouldOfferTheStandardPageSizesAndFallBackToTen_data() {
  QTest::addColumn<int>("rowsPerPage");
  QTest::addColumn<QString>("shown");
  QTest::newRow("20") << 20 << "20";
  QTest::newRow("100") << 100 << "100";
  QTest::newRow("25 is not offered") << 25 << "10";
  QTest::newRow("0") << 0 << "10";
}

void AppControlsTest::shouldOfferTheStandardPageSizesAndFallBackToTen() {
  QFETCH(int, rowsPerPage);
  QFETCH(QString, shown);
  const AppPager pager({.from = 1, .to = 10, .total = 30, .rowsPerPage = rowsPerPage});
  QComboBox* sizes = pager.sizeChoice();
  // The count guards against an unlisted size being added as a fifth entry.
  QCOMPARE(sizes->count(), 4);
  QCOMPARE(sizes->itemText(0), QStringLiteral("10"));
  QCOMPARE(sizes->itemText(3), QStringLiteral("100"));
  QCOMPARE(sizes->currentText(), shown);
}

// The requested 25 falls back to 10 on screen, and that correction must not be reported as a
// choice by the user. Each key press afterwards counts as a choice of its own, so the callback
// gets 20 and then 50.
void AppControlsTest::shouldReportAChosenPageSize() {
  QList<int> chosen;
  AppPager pager({.from = 1, .to = 10, .total = 30, .rowsPerPage = 25, .onRowsPerPageChanged = [&chosen](int size) {
                    chosen << size;
                  }});
  pager.show();
  QVERIFY(QTest::qWaitForWindowExposed(&pager));
  QVERIFY(chosen.isEmpty());  // showing the pager chose nothing
  // From 10, two steps down the list: 50.
  pager.sizeChoice()->setFocus();
  QTest::keyClick(pager.sizeChoice(), Qt::Key_Down);
  QTest::keyClick(pager.sizeChoice(), Qt::Key_Down);
  QCOMPARE(chosen, QList<int>({20, 50}));
  // The screen answers with the new page; rebuilding reports nothing.
  pager.setParams({.from = 1, .to = 30, .total = 30, .rowsPerPage = 50});
  QCOMPARE(chosen.size(), 2);
  QCOMPARE(pager.sizeChoice()->currentText(), QStringLiteral("50"));
}

void AppControlsTest::shouldEnableOnlyTheDirectionsWithAPage_data() {
  QTest::addColumn<bool>("previous");
  QTest::addColumn<bool>("next");
  QTest::newRow("first page") << false << true;
  QTest::newRow("middle page") << true << true;
  QTest::newRow("last page") << true << false;
  QTest::newRow("only page") << false << false;
}

void AppControlsTest::shouldEnableOnlyTheDirectionsWithAPage() {
  QFETCH(bool, previous);
  QFETCH(bool, next);
  QStringList moves;
  // Builds a callback that records its direction. The outer list is captured by reference, so the
  // callbacks must not outlive this function; the direction is a pointer to a string literal,
  // which stays valid.
  const auto move = [&moves](const char* direction) {
    return [&moves, direction] { moves << QString::fromLatin1(direction); };
  };
  AppPager pager({.from = 11,
                  .to = 20,
                  .total = 40,
                  .onPrev = previous ? move("back") : std::function<void()>(),
                  .onNext = next ? move("on") : std::function<void()>()});
  QCOMPARE(pager.previousButton()->isEnabled(), previous);
  QCOMPARE(pager.nextButton()->isEnabled(), next);
  // Both buttons are clicked in every row. A disabled button ignores the click, so only the
  // directions that have a callback appear in the list, always back before on.
  QTest::mouseClick(pager.previousButton(), Qt::LeftButton);
  QTest::mouseClick(pager.nextButton(), Qt::LeftButton);
  QStringList expected;
  if (previous) {
    expected << QStringLiteral("back");
  }
  if (next) {
    expected << QStringLiteral("on");
  }
  QCOMPARE(moves, expected);
}

// Two rules combine here: an error decides the colour even when the field has focus, and focus
// alone decides the width. A focused error is therefore danger-coloured and 1.7 wide, not
// accent-coloured.
void AppControlsTest::shouldOutlineAnEntryByItsState_data() {
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<bool>("focused");
  QTest::addColumn<QString>("error");
  QTest::addColumn<QRgb>("color");
  QTest::addColumn<double>("width");
  QTest::newRow("normal") << true << false << QString() << ui::colors::fieldBorder << 1.2;
  QTest::newRow("disabled") << false << false << QString() << ui::colors::fieldBorderDisabled << 1.2;
  QTest::newRow("focused") << true << true << QString() << ui::colors::accent << 1.7;
  QTest::newRow("error") << true << false << QStringLiteral("Required") << ui::colors::danger << 1.2;
  QTest::newRow("focused error") << true << true << QStringLiteral("Required") << ui::colors::danger << 1.7;
}

void AppControlsTest::shouldOutlineAnEntryByItsState() {
  QFETCH(bool, enabled);
  QFETCH(bool, focused);
  QFETCH(QString, error);
  QFETCH(QRgb, color);
  QFETCH(double, width);
  auto* editor = new QLineEdit;
  QWidget window;
  auto* field =
      new DecoratedField(editor, AppInput::deco(QStringLiteral("Brand"), ui::Icon::Tag, {.enabled = enabled}), &window);
  // A second entry takes the focus in the unfocused rows. Otherwise the editor, as the only entry,
  // could receive it when the window becomes active.
  auto* other = new QLineEdit(&window);
  other->move(0, 100);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QApplication::setActiveWindow(&window);
  (focused ? static_cast<QWidget*>(editor) : other)->setFocus();
  // Focus may change only after the window system answers, so the border is read once the editor
  // has reached the wanted state.
  QTRY_COMPARE(editor->hasFocus(), focused);
  // A row without an error passes a null string, which must leave the normal outline in place.
  field->setError(error);
  QCOMPARE(field->currentBorder().color, QColor::fromRgba(color));
  QCOMPARE(field->currentBorder().width, width);
}

// Follows one field through three states: empty and idle, focused, and idle with text. The label
// floats in the last two, and the hint becomes the placeholder only once the label has left its
// place in the box.
void AppControlsTest::shouldFloatTheLabelOnceThereIsTextOrFocus() {
  auto* editor = new QLineEdit;
  QWidget window;
  auto* field = new DecoratedField(
      editor, AppInput::deco(QStringLiteral("Colour"), ui::Icon::Eye, {.hint = QStringLiteral("Black")}), &window);
  auto* other = new QLineEdit(&window);
  other->move(0, 100);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QApplication::setActiveWindow(&window);
  other->setFocus();
  QTRY_VERIFY(other->hasFocus());
  // Empty and idle, the label stands in the box and the hint waits.
  QVERIFY(!field->isLabelFloating());
  QCOMPARE(editor->placeholderText(), QString());
  editor->setFocus();
  QTRY_VERIFY(field->isLabelFloating());
  QCOMPARE(editor->placeholderText(), QStringLiteral("Black"));
  editor->setText(QStringLiteral("Tortoise"));
  other->setFocus();
  QTRY_VERIFY(!editor->hasFocus());
  // With the focus gone, only the text "Tortoise" keeps the label up; it must not drop back onto
  // the text.
  QVERIFY(field->isLabelFloating());
}

void AppControlsTest::shouldShowTheClearButtonOnlyWithText() {
  AppSearchField field(QStringLiteral("Search frames"), {});
  field.show();
  QVERIFY(QTest::qWaitForWindowExposed(&field));
  QVERIFY(!field.clearButton()->isVisible());
  // The screen's own text counts too, not only typing.
  field.editor()->setText(QStringLiteral("Ray"));
  // The editor's text is set from code here, so a button that reacted to key presses alone would
  // stay hidden.
  QVERIFY(field.clearButton()->isVisible());
  field.editor()->clear();
  QVERIFY(!field.clearButton()->isVisible());
}

void AppControlsTest::shouldReportEachEditAndOneClear() {
  QStringList reported;
  AppSearchField field(QStringLiteral("Search frames"), [&reported](const QString& text) { reported << text; });
  field.show();
  QVERIFY(QTest::qWaitForWindowExposed(&field));
  QTest::keyClicks(field.editor(), QStringLiteral("ab"));
  QVERIFY(field.clearButton()->isVisible());
  // Each key press is reported at once with the whole text so far, without waiting for a pause in
  // typing.
  QCOMPARE(reported, QStringList({QStringLiteral("a"), QStringLiteral("ab")}));
  QTest::mouseClick(field.clearButton(), Qt::LeftButton);
  QCOMPARE(field.editor()->text(), QString());
  QVERIFY(!field.clearButton()->isVisible());
  // Clearing adds exactly one more report, an empty text. A second report for the same click would
  // make the list longer and fail the comparison.
  QCOMPARE(reported, QStringList({QStringLiteral("a"), QStringLiteral("ab"), QString()}));
}
