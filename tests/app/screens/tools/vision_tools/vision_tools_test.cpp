// The vision tools hub on screen: what the rail lists for a search, which calculator the
// keyboard selects, where the focus goes, how a reset builds the calculator anew, and
// screenshots in English and Arabic.
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "application_look.h"
#include "build_paths.h"
#include "calc_widgets/calc_body.h"
#include "calc_widgets/calc_header.h"
#include "calc_widgets/num_field.h"
#include "l10n/localizer.h"
#include "screens/calc_host.h"
#include "screens/calc_screen.h"
#include "screens/tools/vision_tools/calc_rail.h"
#include "screens/tools/vision_tools/calc_rail_item.h"
#include "screens/tools/vision_tools/vision_tools_hero.h"
#include "screens/tools/vision_tools/vision_tools_screen.h"
#include "screenshot.h"
#include "ui/kit_button.h"
#include "widgets/app_search_field.h"
#include "test_entries.h"

namespace {

// Calls show() but does not wait, so a test that depends on layout, real focus or a mouse click
// waits for the window to be exposed first. The caller owns the screen, which goes with all its
// widgets when the test's pointer does.
std::unique_ptr<VisionToolsScreen> hub(VisionToolsScreen::Options options = {}, QSize size = {1280, 800}) {
  auto screen = std::make_unique<VisionToolsScreen>(options);
  screen->resize(size);
  screen->show();
  return screen;
}

// Keeps the rail's own order, so a comparison with a list of ids checks the order of the entries
// as well as which ones are there.
QStringList railIds(const VisionToolsScreen& screen) {
  QStringList ids;
  for (const CalcRailItem* item : screen.rail()->items()) {
    ids.append(item->info().id);
  }
  return ids;
}

QLineEdit* searchBox(const VisionToolsScreen& screen) {
  return screen.searchField()->editor();
}

// Sends real key events, so the query passes through the editor as typed text does. The old query
// is selected first and the first key replaces it; an empty `text` sends no key and leaves the old
// query in place.
void search(const VisionToolsScreen& screen, const QString& text) {
  searchBox(screen)->setFocus();
  searchBox(screen)->selectAll();
  QTest::keyClicks(searchBox(screen), text);
}

// The first field the shown calculator offers.
NumField* calculatorField(const VisionToolsScreen& screen) {
  // isVisible() is false for a field whose parents are not shown, so a field in a hidden section
  // or in a calculator not yet on screen is passed over. With no visible field the result is null.
  for (NumField* field : screen.panel()->calculator()->findChildren<NumField*>()) {
    if (field->isVisible()) {
      return field;
    }
  }
  return nullptr;
}

}  // namespace

// Every test builds its own screen through hub(), so no selection, query or reset count carries
// over. What the tests share is the localizer, which init() sets back.
class VisionToolsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useApplicationAssets(build_paths::sourceAssetsDir()); }
  // Runs before each test and each data row. The screenshot rows load Arabic, and the searches for
  // labels such as "Vision & Age" need the English texts again.
  void init() { QVERIFY(Localizer::instance().load(QStringLiteral("en"))); }

  void shouldOpenOnTheFirstCalculatorWithAllNineteenListed() {
    const auto screen = hub();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    QCOMPARE(screen->selected(), QStringLiteral("transposition"));
    // The key is the calculator's id, "#" and a number that starts at 0 and goes up by one with
    // each reset.
    QCOMPARE(screen->panel()->key(), QStringLiteral("transposition#0"));
    QCOMPARE(screen->rail()->items().size(), 19);
    // The counts per group add up to the whole rail: 4 + 7 + 3 + 4 + 1 = 19.
    QCOMPARE(screen->rail()->groupCounts(), (QList<int>{4, 7, 3, 4, 1}));
    QCOMPARE(screen->rail()->selectedItem()->info().id, QStringLiteral("transposition"));
  }

  // A calculator far down the rail is scrolled to 0.3 of the rail's height after the
  // first frame.
  void shouldScrollTheSelectedItemIntoViewAfterTheFirstFrame() {
    const auto screen = hub({.initialId = QStringLiteral("va")}, {1280, 700});
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    QScrollArea* scroll = screen->rail()->scrollArea();
    const CalcRailItem* item = screen->rail()->selectedItem();
    QCOMPARE(item->info().id, QStringLiteral("va"));
    // Measured within the scrolled content and not the viewport, so the value is the same whether
    // or not the rail has scrolled yet.
    const int top = item->mapTo(scroll->widget(), QPoint(0, 0)).y();
    // With an item at 900 and a viewport 500 high the rail should stand at 900 - 150 = 750, or at
    // its maximum if that is less.
    const int expected = std::clamp(top - static_cast<int>(0.3 * scroll->viewport()->height()), 0,
                                    scroll->verticalScrollBar()->maximum());
    // The scroll comes after the first frame, so the value is polled until it arrives.
    QTRY_COMPARE(scroll->verticalScrollBar()->value(), expected);
    // An expected value of 0 would match a rail that never scrolled, and the check above would
    // prove nothing.
    QVERIFY(expected > 0);
  }

  // An id that no calculator has is not an error; the screen falls back to the entry it opens on
  // without any id.
  void shouldOpenAnUnknownIdOnTheFirstCalculator() {
    const auto screen = hub({.initialId = QStringLiteral("nope")});
    QCOMPARE(screen->selected(), QStringLiteral("transposition"));
  }

  void shouldListWhatTheSearchFinds_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QList<int>>("groupCounts");
    // Groups without a match are left out of the counts: one hit gives {1}, not a list of five
    // with zeros in it.
    QTest::newRow("an id") << "vertex" << QStringList{"vertex"} << QList<int>{1};
    // None of these four ids contains the query, so the whole group is found through its label.
    QTest::newRow("a category label only") << "Vision & Age" << QStringList{"nearadd", "va", "wd", "mag"}
                                           << QList<int>{4};
    QTest::newRow("a category label in capitals") << "BUSINESS" << QStringList{"pricing"} << QList<int>{1};
    QTest::newRow("a category's words") << "contact lens" << QStringList{"vertex", "cl", "k"}
                                             << QList<int>{3};
    QTest::newRow("nothing") << "zzz" << QStringList{} << QList<int>{};
  }

  void shouldListWhatTheSearchFinds() {
    QFETCH(QString, query);
    QFETCH(QStringList, ids);
    QFETCH(QList<int>, groupCounts);
    const auto screen = hub();
    // The screen is not waited for here: the list must be right as soon as the last key has been
    // handled.
    search(*screen, query);
    QCOMPARE(railIds(*screen), ids);
    QCOMPARE(screen->rail()->groupCounts(), groupCounts);
    // The notice that nothing was found must show for an empty list and stay away for any other.
    QCOMPARE(screen->rail()->showsNoMatch(), ids.isEmpty());
  }

  // Case and the blanks around the query do not matter; the id finds its entry.
  void shouldFindTheSphericalEquivalentByItsIdInCapitalsWithBlanks() {
    const auto screen = hub();
    search(*screen, QStringLiteral(" SE "));
    // Asks only that "se" is among the matches, since two letters may also occur in the texts of
    // other entries.
    QVERIFY(railIds(*screen).contains(QStringLiteral("se")));
    QTest::keyClick(searchBox(*screen), Qt::Key_Return);
    // Enter takes the first entry listed, whichever that is, so the expected id is read from the
    // rail.
    QCOMPARE(screen->selected(), railIds(*screen).first());
  }

  void shouldSelectTheFirstMatchOnEnter() {
    const auto screen = hub();
    search(*screen, QStringLiteral("Vision & Age"));
    QTest::keyClick(searchBox(*screen), Qt::Key_Return);
    QCOMPARE(screen->selected(), QStringLiteral("nearadd"));
    // A calculator chosen from the search starts with the reset number 0, like the one the screen
    // opens on.
    QCOMPARE(screen->panel()->key(), QStringLiteral("nearadd#0"));
    QCOMPARE(screen->rail()->selectedItem()->info().id, QStringLiteral("nearadd"));
  }

  void shouldKeepTheCalculatorOnEnterWithoutAMatch() {
    const auto screen = hub({.initialId = QStringLiteral("k")});
    // Kept to compare the widget itself: the same id could also belong to a calculator that was
    // built again.
    const QWidget* shown = screen->panel()->calculator();
    search(*screen, QStringLiteral("zzz"));
    QTest::keyClick(searchBox(*screen), Qt::Key_Return);
    QCOMPARE(screen->selected(), QStringLiteral("k"));
    QCOMPARE(screen->panel()->calculator(), shown);
  }

  // The panel keeps the chosen calculator even when the search no longer lists it.
  void shouldKeepTheSelectionWhenTheSearchHidesIt() {
    const auto screen = hub();
    // Selects directly, without a click or a search, so the query typed next is the only thing
    // that changes the rail.
    screen->_select(QStringLiteral("pricing"));
    search(*screen, QStringLiteral("vertex"));
    QCOMPARE(screen->selected(), QStringLiteral("pricing"));
    // The rail knows a selected item only among those it lists, so it gives null while the screen
    // still holds "pricing".
    QVERIFY(!screen->rail()->selectedItem());
    QCOMPARE(searchBox(*screen)->text(), QStringLiteral("vertex"));
  }

  void shouldSelectByClickingARailItem() {
    const auto screen = hub();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    // The first three groups hold 4 + 7 + 3 = 14 entries, so the fourth starts at index 14 and its
    // third entry, "wd", is at 16.
    CalcRailItem* wd = screen->rail()->items().at(16);
    QCOMPARE(wd->info().id, QStringLiteral("wd"));
    QTest::mouseClick(wd, Qt::LeftButton);
    QCOMPARE(screen->selected(), QStringLiteral("wd"));
    QCOMPARE(screen->panel()->key(), QStringLiteral("wd#0"));
  }

  void shouldEmptyTheSearchOnEscapeOnlyWhileItHasTheFocus() {
    const auto screen = hub();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    search(*screen, QStringLiteral("vertex"));
    NumField* field = calculatorField(*screen);
    field->input()->setFocus();
    // Escape in a calculator's field must not reach the search: the query and its single match
    // stay.
    QTest::keyClick(field->input(), Qt::Key_Escape);
    QCOMPARE(searchBox(*screen)->text(), QStringLiteral("vertex"));
    QCOMPARE(railIds(*screen).size(), 1);
    searchBox(*screen)->setFocus();
    // The same key in the search box empties it, and the full list of 19 comes back.
    QTest::keyClick(searchBox(*screen), Qt::Key_Escape);
    QVERIFY(searchBox(*screen)->text().isEmpty());
    QCOMPARE(railIds(*screen).size(), 19);
  }

  void shouldMoveTheFocusToTheSearchOnCtrlFFromACalculatorsField() {
    const auto screen = hub();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    // A widget has the keyboard focus only in the active window, and a test run may have no window
    // manager to activate this one.
    QApplication::setActiveWindow(screen.get());
    NumField* field = calculatorField(*screen);
    field->input()->setFocus();
    QTRY_VERIFY(field->input()->hasFocus());
    // The key goes to the calculator's field and not to the search, so the shortcut has to work
    // from inside the panel.
    QTest::keyClick(field->input(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(searchBox(*screen)->hasFocus());
  }

  void shouldTakeTheFocusWhenItOpens() {
    const auto screen = hub();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    QApplication::setActiveWindow(screen.get());
    // The screen itself takes the focus, not one of its fields, so that Ctrl+F works before
    // anything has been clicked.
    QTRY_VERIFY(screen->hasFocus());
    QTest::keyClick(screen.get(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(searchBox(*screen)->hasFocus());
  }

  // Each reset builds the calculator anew, even when nothing was changed before it.
  void shouldBuildTheCalculatorAnewOnEachReset() {
    const auto screen = hub({.initialId = QStringLiteral("nearpd")});
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    NumField* field = calculatorField(*screen);
    // Read before typing, as the value each new calculator must come back to.
    const QString defaultText = field->text();
    field->input()->selectAll();
    QTest::keyClicks(field->input(), QStringLiteral("70"));
    QCOMPARE(field->text(), QStringLiteral("70"));
    // The first round resets a calculator that was edited to 70, the second one that was left
    // alone; the number goes up both times.
    for (const QString& key : {QStringLiteral("nearpd#1"), QStringLiteral("nearpd#2")}) {
      // A QPointer turns null once its widget is destroyed, which lets the end of the round check
      // that the old calculator is really gone.
      const QPointer<QWidget> before = screen->panel()->calculator();
      static_cast<CalcScreen*>(before.data())->body()->header()->resetButton()->click();
      QCOMPARE(screen->panel()->key(), key);
      QVERIFY(screen->panel()->calculator() != before);
      // calculatorField() sees visible fields only, and the new calculator may be shown a little
      // after the click.
      QTRY_VERIFY(calculatorField(*screen));
      QCOMPARE(calculatorField(*screen)->text(), defaultText);
      // The old calculator may outlive the click, since its own button is what started the reset;
      // polling gives the event loop time to delete it.
      QTRY_VERIFY(!before);
    }
    QCOMPARE(screen->selected(), QStringLiteral("nearpd"));
  }

  void shouldOfferTheWayBackOnlyWhenPushed_data() {
    QTest::addColumn<bool>("pushed");
    QTest::newRow("sidebar page") << false;
    QTest::newRow("pushed from the dashboard") << true;
  }

  void shouldOfferTheWayBackOnlyWhenPushed() {
    QFETCH(bool, pushed);
    const auto screen = hub({.pushed = pushed});
    // Without `pushed` there is no button at all, rather than a hidden or disabled one.
    QCOMPARE(screen->hero()->backButton() != nullptr, pushed);
    if (pushed) {
      QSignalSpy back(screen.get(), &VisionToolsScreen::backRequested);
      screen->hero()->backButton()->click();
      QCOMPARE(back.count(), 1);
    }
  }

  void shouldWidenTheRailFromA1200PixelBody_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("railWidth");
    // 1199 and 1200 lie on the two sides of the switch; 1400 shows that the rail then keeps 318
    // and does not grow with the window.
    QTest::newRow("1199") << 1199 << 280;
    QTest::newRow("1200") << 1200 << 318;
    QTest::newRow("1400") << 1400 << 318;
  }

  void shouldWidenTheRailFromA1200PixelBody() {
    QFETCH(int, width);
    QFETCH(int, railWidth);
    const auto screen = hub({}, {width, 800});
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    QCOMPARE(screen->rail()->width(), railWidth);
  }

  void shouldTakeScreenshotsInEnglishAndArabic_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("pushed");
    QTest::addColumn<QString>("name");
    // Two languages with four states each make eight rows, and each row has a file name of its
    // own.
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ar")}) {
      QTest::addRow("%s opened", qPrintable(language)) << language << QString() << false << "opened";
      QTest::addRow("%s search", qPrintable(language)) << language << QStringLiteral("cl") << false << "search";
      QTest::addRow("%s no match", qPrintable(language)) << language << QStringLiteral("zzz") << false << "no_match";
      QTest::addRow("%s pushed", qPrintable(language)) << language << QString() << true << "pushed";
    }
  }

  void shouldTakeScreenshotsInEnglishAndArabic() {
    QFETCH(QString, language);
    QFETCH(QString, query);
    QFETCH(bool, pushed);
    QFETCH(QString, name);
    // Loaded before the screen is built, so that its texts and layout are made in this language
    // from the start.
    QVERIFY(Localizer::instance().load(language));
    const auto screen = hub({.pushed = pushed, .initialId = QStringLiteral("pricing")});
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    if (!query.isEmpty()) {
      search(*screen, query);
    }
    // Gives the event loop time for what follows the first frame, such as the rail's scroll to
    // "pricing", the last entry.
    QTest::qWait(300);
    // No image is compared with another; the check asks only for a result that is not empty.
    QVERIFY(!saveScreenshot(screen.get(), QStringLiteral("vision_tools_%1_%2").arg(name, language)).isEmpty());
  }
};

ZZ_TEST_ENTRY(vision_tools_test) {
  // The application has to exist before any test builds a widget.
  QApplication app(argc, argv);
  VisionToolsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "vision_tools_test.moc"
