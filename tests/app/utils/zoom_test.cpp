/*
 * Checks the zoom from the stored number up to the drawn pixels: stepping, resetting and loading a
 * ZoomLevel, the Control keys a GlobalZoomWrapper answers, and the sizes a ScaledView gives its
 * subtree. Every test gets its own temporary directory and settings store. Tests that need a
 * starting level save it before they build the wrapper or call loadSaved(). What was written is
 * checked through a second store on the same file, so a value held only in memory would not pass.
 */
#include <cmath>
#include <memory>

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "ui/look.h"
#include "ui/type_scale.h"
#include "utils/global_zoom_wrapper.h"
#include "utils/scaled_view.h"
#include "utils/shell_zoom.h"
#include "utils/zoom_level.h"
#include "test_entries.h"

namespace {

const SettingsKey<double>& kKey = keys::zoom;

enum class Step { In, Out, Reset };

int pixels(double natural) { return static_cast<int>(std::lround(natural)); }

}  // namespace

class ZoomTest : public QObject {
  Q_OBJECT

 private:
  // Depends on dir_, so it can be used only between init() and cleanup().
  QString settingsPath() const { return dir_->filePath(QStringLiteral("settings.json")); }
  // A second store on the same file: what the next start of the program reads.
  std::unique_ptr<SettingsStore> reopened() const { return std::make_unique<SettingsStore>(settingsPath()); }

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<SettingsStore> store_;

 private slots:
  // Runs before each data row, not just each function, so a level saved by one row cannot become
  // the starting level of the next.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    store_ = std::make_unique<SettingsStore>(settingsPath());
  }
  void cleanup() {
    // The store is closed first, while the directory with its file still exists.
    store_.reset();
    dir_.reset();
  }

  // One press moves the level by 0.05 from the default 0.75: ten presses in give 0.75 + 0.5 =
  // 1.25, and fifteen reach the upper bound 1.5. Downwards, five presses reach 0.5. The rows with
  // more presses show that the level stays at the bound.
  void shouldStepExactlyWithinTheBounds_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("presses");
    QTest::addColumn<double>("expected");
    QTest::newRow("one in") << Step::In << 1 << 0.8;
    QTest::newRow("ten in") << Step::In << 10 << 1.25;
    QTest::newRow("fifteen in reach the top") << Step::In << 15 << 1.5;
    QTest::newRow("further in change nothing") << Step::In << 25 << 1.5;
    QTest::newRow("one out") << Step::Out << 1 << 0.7;
    QTest::newRow("five out reach the bottom") << Step::Out << 5 << 0.5;
    QTest::newRow("further out change nothing") << Step::Out << 9 << 0.5;
  }
  void shouldStepExactlyWithinTheBounds() {
    QFETCH(Step, step);
    QFETCH(int, presses);
    QFETCH(double, expected);
    ZoomLevel zoom(*store_);
    for (int i = 0; i < presses; ++i) {
      step == Step::In ? zoom.zoomIn() : zoom.zoomOut();
    }
    // Exact equality on purpose: the steps must not drift.
    QVERIFY2(zoom.value() == expected, qPrintable(QString::number(zoom.value(), 'g', 17)));
    // Compared with == because QCOMPARE accepts tiny differences between doubles and would hide a
    // drift. The file must already hold the new level here, without any explicit save.
    QVERIFY(reopened()->get(kKey) == expected);
  }

  void shouldResetToTheDefaultFromAnyLevel() {
    ZoomLevel zoom(*store_);
    zoom.zoomIn();
    zoom.zoomIn();
    zoom.reset();
    QCOMPARE(zoom.value(), 0.75);
    QCOMPARE(reopened()->get(kKey), 0.75);
  }

  // The level in use and the level left in the file are checked apart, because they can differ. A
  // saved value very close to 1.0 is replaced by the default and the file is rewritten: 1.005 is
  // 0.005 away and is reset, 0.99 is 0.01 away and is kept. A value beyond the bounds is only
  // limited in use, so 3.0 works as 1.5 while the file keeps 3.0.
  void shouldRestoreTheSavedLevel_data() {
    QTest::addColumn<double>("saved");
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("savedAfterLoad");
    QTest::newRow("1.2 kept") << 1.2 << 1.2 << 1.2;
    QTest::newRow("0.5 kept") << 0.5 << 0.5 << 0.5;
    QTest::newRow("0.99 is far enough from 1.0") << 0.99 << 0.99 << 0.99;
    QTest::newRow("1.0 reset") << 1.0 << 0.75 << 0.75;
    QTest::newRow("1.005 reset") << 1.005 << 0.75 << 0.75;
    QTest::newRow("above the bounds") << 3.0 << 1.5 << 3.0;
  }
  void shouldRestoreTheSavedLevel() {
    QFETCH(double, saved);
    QFETCH(double, level);
    QFETCH(double, savedAfterLoad);
    QVERIFY(store_->set(kKey, saved));
    // Loading goes through a fresh store, so the level has to make the trip through the file. The
    // store is declared before the ZoomLevel that refers to it and therefore outlives it.
    const std::unique_ptr<SettingsStore> startStore = reopened();
    ZoomLevel zoom(*startStore);
    zoom.loadSaved();
    QCOMPARE(zoom.value(), level);
    QCOMPARE(reopened()->get(kKey), savedAfterLoad);
  }

  // The reset of 1.0 happens only on loading. Stepping from 0.95 to 1.0 is allowed and saved as
  // 1.0; the next start then reads that 1.0, opens at 0.75 and writes 0.75 back.
  void shouldOpenAtTheDefaultAfterReachingOne() {
    QVERIFY(store_->set(kKey, 0.95));
    {
      ZoomLevel zoom(*store_);
      zoom.loadSaved();
      zoom.zoomIn();
      QCOMPARE(reopened()->get(kKey), 1.0);
    }
    const std::unique_ptr<SettingsStore> startStore = reopened();
    ZoomLevel nextStart(*startStore);
    nextStart.loadSaved();
    QCOMPARE(nextStart.value(), 0.75);
    QCOMPARE(reopened()->get(kKey), 0.75);
  }

  void shouldKeepTheDefaultWithoutWritingWhenNothingIsSaved() {
    ZoomLevel zoom(*store_);
    zoom.loadSaved();
    QCOMPARE(zoom.value(), 0.75);
    // A value check could not tell a written 0.75 from a missing one, so the test asks whether the
    // key exists at all.
    QVERIFY(!reopened()->contains(kKey));
  }

  void shouldAnswerTheControlKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<double>("expected");
    // Every row starts at 0.85, two steps above the default.
    const Qt::KeyboardModifiers keypad = Qt::ControlModifier | Qt::KeypadModifier;
    QTest::newRow("=") << int(Qt::Key_Equal) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0.9;
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << keypad << 0.9;
    QTest::newRow("-") << int(Qt::Key_Minus) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0.8;
    QTest::newRow("keypad -") << int(Qt::Key_Minus) << keypad << 0.8;
    QTest::newRow("0") << int(Qt::Key_0) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0.75;
    QTest::newRow("keypad 0") << int(Qt::Key_0) << keypad << 0.75;
    // "+" on the main keyboard: Shift and "=" on a US layout, a key of its own on others.
    QTest::newRow("Shift and = giving +") << int(Qt::Key_Plus) << (Qt::ControlModifier | Qt::ShiftModifier) << 0.9;
    QTest::newRow("+ off the keypad") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0.9;
    QTest::newRow("+ without Control") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0.85;
    QTest::newRow("= without Control") << int(Qt::Key_Equal) << Qt::KeyboardModifiers() << 0.85;
    QTest::newRow("other key") << int(Qt::Key_9) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0.85;
  }
  // The keys go to a widget that is not inside the wrapper, so the wrapper must notice key presses
  // anywhere in the application. It is built after 0.85 is saved and has no page, since only its
  // level matters here.
  void shouldAnswerTheControlKeys() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(double, expected);
    QVERIFY(store_->set(kKey, 0.85));
    QWidget target;
    GlobalZoomWrapper wrapper(nullptr, *store_);
    QTest::keyClick(&target, static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(wrapper.zoomLevel().value(), expected);
  }

  void shouldIgnoreKeyRepeats() {
    QWidget target;
    GlobalZoomWrapper wrapper(nullptr, *store_);
    // The event is built by hand to set its last argument, the auto-repeat flag, which marks the
    // presses a held key produces. Without the flag the same key would step the level to 0.8.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Equal, Qt::ControlModifier, QStringLiteral("="), true);
    QCoreApplication::sendEvent(&target, &held);
    QCOMPARE(wrapper.zoomLevel().value(), 0.75);
  }

  void shouldZoomFromATextFieldInADialogOncePerPress() {
    GlobalZoomWrapper wrapper(nullptr, *store_);
    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(field);
    dialog.show();
    // A widget takes keyboard focus only in an active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    // Through the window, as the keyboard delivers it: the press passes the window on
    // its way to the field and must still count once.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(wrapper.zoomLevel().value(), 0.8);
    QTest::keyClick(field, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Minus, Qt::ControlModifier);
    // Two presses down from 0.8 pass 0.75 and end at 0.7; a press counted twice would show as a
    // lower level.
    QCOMPARE(wrapper.zoomLevel().value(), 0.7);
    // The zoom keys must not leave characters in the field, while the same characters typed
    // without Control must arrive as ordinary text.
    QVERIFY(field->text().isEmpty());
    QTest::keyClicks(field, QStringLiteral("=-0"));
    QCOMPARE(field->text(), QStringLiteral("=-0"));
  }

  // The default level 0.75 is drawn at natural size, so a saved 1.2 is drawn at 1.2 / 0.75 = 1.6.
  // Control and 0 then brings the shown window back to natural size, which proves that a change
  // reaches widgets already on screen.
  void shouldDrawScreensAtTheLevelOverTheDefault() {
    QVERIFY(store_->set(kKey, 1.2));
    auto* page = new QWidget;
    auto* text = new QLabel(QStringLiteral("Shop"), page);
    GlobalZoomWrapper wrapper(page, *store_);
    wrapper.resize(800, 640);
    wrapper.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wrapper));
    // The page keeps the whole window; its text grows instead.
    QCOMPARE(page->size(), QSize(800, 640));
    QCOMPARE(Look::zoom(), 1.6);
    QCOMPARE(text->font().pixelSize(), pixels(ui::kBodyPixelSize * 1.6));
    QTest::keyClick(page, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(page->size(), QSize(800, 640));
    QCOMPARE(text->font().pixelSize(), pixels(ui::kBodyPixelSize));
  }

  // The expected factor is level / 0.75 * scale. For the last row this is 0.5 / 0.75 * 1.2 = 0.8.
  // In the shell rows the factor equals the level itself, so the shell's scale cancels the
  // division by the default. A scale as close to 1 as 1.0004 must draw like 1.
  void shouldDrawTheSubtreeAtTheZoomTimesItsScale_data() {
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("drawnAt");
    QTest::newRow("default, 1") << 0.75 << 1.0 << 1.0;
    QTest::newRow("default, nearly 1") << 0.75 << 1.0004 << 1.0;
    QTest::newRow("default, 2") << 0.75 << 2.0 << 2.0;
    QTest::newRow("1.2, 1") << 1.2 << 1.0 << 1.6;
    QTest::newRow("1.2, shell") << 1.2 << ShellZoom::kScale << 1.2;
    QTest::newRow("default, shell") << 0.75 << ShellZoom::kScale << 0.75;
    QTest::newRow("0.5, My Shop body") << 0.5 << 1.2 << 0.8;
  }
  // Covers each kind of size a layout can carry: font, margins, spacing, a spacer and a fixed
  // widget size. At the factor 1.6 the 100 by 40 box becomes 160 by 64, while the child itself
  // still fills the 800 by 600 window.
  void shouldDrawTheSubtreeAtTheZoomTimesItsScale() {
    QFETCH(double, level);
    QFETCH(double, scale);
    QFETCH(double, drawnAt);
    QVERIFY(store_->set(kKey, level));
    auto* child = new QWidget;
    auto* text = new QLabel(QStringLiteral("Shop"), child);
    auto* layout = new QVBoxLayout(child);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    layout->addWidget(text);
    layout->addSpacing(8);
    auto* box = new QWidget;
    box->setFixedSize(100, 40);
    layout->addWidget(box);
    auto* view = new ScaledView(scale, child);
    GlobalZoomWrapper wrapper(view, *store_);
    wrapper.resize(800, 600);
    wrapper.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wrapper));
    QCOMPARE(child->size(), QSize(800, 600));
    QCOMPARE(text->font().pixelSize(), pixels(ui::kBodyPixelSize * drawnAt));
    QCOMPARE(layout->contentsMargins().left(), pixels(20 * drawnAt));
    QCOMPARE(layout->spacing(), pixels(10 * drawnAt));
    // Item 1 is the spacer, between the label at 0 and the box at 2. Adding a widget above it
    // would shift this index.
    QCOMPARE(layout->itemAt(1)->spacerItem()->sizeHint().height(), pixels(8 * drawnAt));
    QCOMPARE(box->size(), QSize(pixels(100 * drawnAt), pixels(40 * drawnAt)));
  }

  // Going up to 2.0 and back to 1.0 must end at the exact natural size, so nothing may remain from
  // the larger scale. The child must also still belong to the view and be visible, with its full
  // size.
  void shouldFollowAScaleChangeBothWays() {
    auto* child = new QWidget;
    auto* text = new QLabel(QStringLiteral("Shop"), child);
    ScaledView view(1.0, child);
    Look::install();
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setScale(2.0);
    QCOMPARE(text->font().pixelSize(), pixels(ui::kBodyPixelSize * 2));
    view.setScale(1.0);
    QCOMPARE(child->parentWidget(), &view);
    QCOMPARE(child->size(), QSize(800, 600));
    QCOMPARE(text->font().pixelSize(), pixels(ui::kBodyPixelSize));
    QVERIFY(child->isVisible());
  }
};

ZZ_TEST_MAIN(zoom_test, ZoomTest)
#include "zoom_test.moc"
