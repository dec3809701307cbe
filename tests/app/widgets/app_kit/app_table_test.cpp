/*
 * Runs the table's model, view, heading and delegate together over small in-memory screens. Each
 * fixture owns its data and hands out columns whose lambdas read or change it by the screen's row
 * number, while the model maps shown rows to those numbers and reorders only the mapping. Sorting
 * tests read the mapping back; widget tests show a view, ask the delegate or header where
 * something is drawn, and click there. A fixture must outlive its model and stay in place, since
 * the lambdas hold its address. Language and zoom are shared by the whole program, so tests that
 * change them depend on their being restored.
 */
#include "app_table_test.h"

#include <algorithm>
#include <numeric>

#include <QCollator>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/look.h"
#include "widgets/app_pill.h"
#include "widgets/app_table.h"
#include "widgets/app_table_header.h"
#include "widgets/app_table_delegate.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"

namespace {

// A screen's rows: frames with a name and a price, and which are ticked.
struct Frames {
  // Chosen to tell sort rules apart: "Aviator" and "aviator" tie when case is ignored, and "Frame
  // 10" follows "frame 2" only when digits count as numbers.
  QStringList names{QStringLiteral("Frame 10"), QStringLiteral("frame 2"), QStringLiteral("Aviator"),
                    QStringLiteral("Frame 1"), QStringLiteral("aviator")};
  // Rows 1 and 2 share a price, so sorting by it shows what happens to ties.
  QList<double> prices{120, 80, 80, 300, 45};
  QList<bool> ticked{false, false, false, false, false};

  // Column numbers used by the tests: 0 ticks, 1 name, 2 price, 3 actions, with natural widths
  // adding up to 480. Price supplies a number beside its text because sorting the text would put
  // "120" and "300" before "45".
  QList<AppTableColumn> columns() {
    return {
        {.title = QStringLiteral("Ticked"),
         .kind = AppTableColumn::Kind::Check,
         .width = 60,
         .checked = [this](int row) { return ticked.at(row); },
         .setChecked = [this](int row, bool on) { ticked[row] = on; },
         .sortable = false},
        {.title = QStringLiteral("Name"), .width = 200, .text = [this](int row) { return names.at(row); }},
        {.title = QStringLiteral("Price"),
         .width = 100,
         .alignment = Qt::AlignTrailing | Qt::AlignVCenter,
         .text = [this](int row) { return QString::number(prices.at(row)); },
         .number = [this](int row) { return prices.at(row); }},
        {.title = QStringLiteral("Actions"),
         .kind = AppTableColumn::Kind::Actions,
         .width = 120,
         .actions = {{QStringLiteral("edit"), ui::Icon::Pencil, ui::colors::accent, QStringLiteral("Edit")},
                     {QStringLiteral("delete"), ui::Icon::Trash, ui::colors::danger, QStringLiteral("Delete")}},
         .sortable = false},
    };
  }
};

// A screen's rows with a badge and a status each; a row without a status colour shows
// its status plain.
struct Tagged {
  // The first brand is long enough to crowd its column, and the empty one makes the mark fall back
  // to "F".
  QStringList brands{QStringLiteral("Aurum Optical Works of the North"), QString()};
  QStringList statuses{QStringLiteral("12"), QStringLiteral("—")};
  QList<std::optional<QRgb>> colors{ui::colors::danger, std::nullopt};
  QList<bool> ticked{false, false};

  // The first column also answers for the box in the heading. An empty list contains no false, so
  // allChecked tests for emptiness first; otherwise a table without rows would show a ticked
  // heading.
  QList<AppTableColumn> columns() {
    return {
        {.kind = AppTableColumn::Kind::Check,
         .width = 48,
         .checked = [this](int row) { return ticked.at(row); },
         .setChecked = [this](int row, bool on) { ticked[row] = on; },
         .allChecked = [this] { return !ticked.isEmpty() && !ticked.contains(false); },
         .setAllChecked = [this](bool on) { ticked.fill(on); },
         .sortable = false},
        {.title = QStringLiteral("Brand"),
         .kind = AppTableColumn::Kind::Badge,
         .width = 160,
         .text = [this](int row) { return brands.at(row); },
         .mark = [this](int row) { return brands.at(row).isEmpty() ? QStringLiteral("F") : brands.at(row).left(1); }},
        {.title = QStringLiteral("Stock"),
         .kind = AppTableColumn::Kind::Pill,
         .width = 120,
         .text = [this](int row) { return statuses.at(row); },
         .color = [this](int row) { return colors.at(row); }},
    };
  }
};

// A screen's rows with a name each, counting how often the table reads a name.
struct Names {
  QStringList names;
  // Raised by the column's text lambda, so a test can tell whether a sort went back to the screen
  // or reused what it had.
  int reads = 0;

  QList<AppTableColumn> columns() {
    return {{.title = QStringLiteral("Name"), .text = [this](int row) {
               ++reads;
               return names.at(row);
             }}};
  }
};

// Position in the result is the shown row and the value is the screen's row: a list starting with
// 4 means that the screen's row 4 is on top.
QList<int> shownOrder(const AppTableModel& model) {
  QList<int> order;
  for (int row = 0; row < model.rowCount(); ++row) {
    order << model.sourceRow(row);
  }
  return order;
}

// Rebuilds the kind of option a delegate is handed for a cell, so the delegate's geometry
// functions can be asked where they put things. The rectangle is in viewport coordinates, which is
// why clicks worked out from it go to the viewport.
QStyleOptionViewItem optionFor(const AppTableView& view, const QModelIndex& index) {
  QStyleOptionViewItem option;
  option.initFrom(view.viewport());
  option.rect = view.visualRect(index);
  option.widget = &view;
  // Reading direction decides which side a cell's content starts from, so it is taken from the
  // view under test.
  option.direction = view.layoutDirection();
  return option;
}

}  // namespace

void AppTableTest::shouldSortByTheColumnsKey_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<Qt::SortOrder>("order");
  QTest::addColumn<QList<int>>("rows");
  // Equal prices keep the screen's order, in either direction.
  QTest::newRow("price up") << 2 << Qt::AscendingOrder << QList<int>{4, 1, 2, 0, 3};
  // Simply reversing the ascending order would give 3, 0, 2, 1, 4 and swap the two rows priced 80.
  QTest::newRow("price down") << 2 << Qt::DescendingOrder << QList<int>{3, 0, 1, 2, 4};
  // Names by collation: case aside, and numbers by their value.
  QTest::newRow("name up") << 1 << Qt::AscendingOrder << QList<int>{2, 4, 3, 1, 0};
  QTest::newRow("name down") << 1 << Qt::DescendingOrder << QList<int>{0, 1, 3, 2, 4};
  // Asking for a sort by the tick column leaves the rows as the screen gave them.
  QTest::newRow("not sortable") << 0 << Qt::AscendingOrder << QList<int>{0, 1, 2, 3, 4};
}

void AppTableTest::shouldSortByTheColumnsKey() {
  QFETCH(int, column);
  QFETCH(Qt::SortOrder, order);
  QFETCH(QList<int>, rows);
  Frames frames;
  AppTableModel model(frames.columns());
  model.resetRows(static_cast<int>(frames.names.size()));
  model.sort(column, order);
  QCOMPARE(shownOrder(model), rows);
  // Cell data must go through the same mapping: the name on top belongs to the first row expected,
  // whichever column was sorted.
  QCOMPARE(model.index(0, 1).data().toString(), frames.names.at(rows.first()));
}

// Qt Test calls a slot of this name after every test function and data row, passed or failed, so a
// test that loads another language can't disturb the ones that expect English order.
void AppTableTest::cleanup() { QVERIFY(Localizer::instance().load(QStringLiteral("en"))); }

void AppTableTest::shouldSortTextsInTheLanguagesOrder_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<Qt::SortOrder>("order");
  QTest::addColumn<QList<int>>("rows");
  const QStringList fruits{QStringLiteral("banana"), QStringLiteral("Apple"), QStringLiteral("apple"),
                           QStringLiteral("Cherry")};
  // "Apple" and "apple" are equal once case is ignored, so rows 1 and 2 stay in that order ahead
  // of "banana".
  QTest::newRow("case aside, equal names in the screen's order")
      << "en" << fruits << Qt::AscendingOrder << QList<int>{1, 2, 0, 3};
  QTest::newRow("equal names in the screen's order downwards too")
      << "en" << fruits << Qt::DescendingOrder << QList<int>{3, 0, 1, 2};
  // The accent counts only between words that are otherwise equal: "rester" comes first because t
  // precedes u, and "résumé" follows both spellings of "resume".
  QTest::newRow("accents after the bare letters")
      << "en" << QStringList{QStringLiteral("résumé"), QStringLiteral("resume"), QStringLiteral("Resume"),
                             QStringLiteral("rester")}
      << Qt::AscendingOrder << QList<int>{3, 1, 2, 0};
  QTest::newRow("digits inside a name by their value")
      << "en" << QStringList{QStringLiteral("Frame 10"), QStringLiteral("Frame 2"), QStringLiteral("frame 1")}
      << Qt::AscendingOrder << QList<int>{2, 1, 0};
  const QStringList someEmpty{QStringLiteral("b"), QString(), QStringLiteral("a"), QString()};
  QTest::newRow("empty cells first") << "en" << someEmpty << Qt::AscendingOrder << QList<int>{1, 3, 2, 0};
  // Direction moves the empty cells to the end, yet rows 1 and 3, equal to each other, keep their
  // order.
  QTest::newRow("empty cells last") << "en" << someEmpty << Qt::DescendingOrder << QList<int>{0, 2, 1, 3};
  // Long names share their first words of key: the rest decides.
  QTest::newRow("long names alike up to their end")
      << "en"
      << QStringList{QStringLiteral("Ray-Ban Aviator Classic Gold 58 mm green G-15"),
                     QStringLiteral("Ray-Ban Aviator Classic Gold 58 mm Green G-15"),
                     QStringLiteral("Ray-Ban Aviator Classic Gold 58 mm green G-14")}
      << Qt::AscendingOrder << QList<int>{2, 0, 1};
  // By first letter the order is alef, ain, mim, nun, which are rows 1, 2, 0 and 3.
  QTest::newRow("Arabic names in their alphabet")
      << "ar"
      << QStringList{QStringLiteral("مرآة"), QStringLiteral("إطار"), QStringLiteral("عدسة"), QStringLiteral("نظارة")}
      << Qt::AscendingOrder << QList<int>{1, 2, 0, 3};
  // One mixed list is sorted under two languages, so a difference in the result can come only from
  // the language.
  const QStringList scripts{QStringLiteral("Zeiss"), QStringLiteral("نظارة"), QStringLiteral("Aviator"),
                            QStringLiteral("إطار")};
  QTest::newRow("Arabic script first in Arabic") << "ar" << scripts << Qt::AscendingOrder << QList<int>{3, 1, 2, 0};
  QTest::newRow("Latin script first in English") << "en" << scripts << Qt::AscendingOrder << QList<int>{2, 0, 3, 1};
  const QStringList turkish{QStringLiteral("çorba"), QStringLiteral("cüzdan"), QStringLiteral("dolap")};
  // As a letter of its own, ç puts "çorba" after every word in c, so "cüzdan" leads. In English
  // the mark is secondary and the next letters decide, o before u, which turns the two around.
  QTest::newRow("Turkish ç a letter after c") << "tr" << turkish << Qt::AscendingOrder << QList<int>{1, 0, 2};
  QTest::newRow("ç a c with a mark in English") << "en" << turkish << Qt::AscendingOrder << QList<int>{0, 1, 2};
  // Read as an n with a mark, "ñandú" would come before "nube", because a precedes u.
  QTest::newRow("Spanish ñ a letter after n")
      << "es" << QStringList{QStringLiteral("ñandú"), QStringLiteral("nube"), QStringLiteral("oso")}
      << Qt::AscendingOrder << QList<int>{1, 0, 2};
}

void AppTableTest::shouldSortTextsInTheLanguagesOrder() {
  QFETCH(QString, language);
  QFETCH(QStringList, names);
  QFETCH(Qt::SortOrder, order);
  QFETCH(QList<int>, rows);
  // Loaded before the sort, since the model takes its text order from the current language.
  QVERIFY(Localizer::instance().load(language));
  Names screen{names};
  AppTableModel model(screen.columns());
  model.resetRows(static_cast<int>(names.size()));
  model.sort(0, order);
  QCOMPARE(shownOrder(model), rows);
}

void AppTableTest::shouldKeyEachRowOnceForSortsByTheSameColumn() {
  Names screen{{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")}};
  AppTableModel model(screen.columns());
  model.resetRows(3);
  model.sort(0, Qt::AscendingOrder);
  // One read for each of the three rows: a sort takes a key per row instead of reading names again
  // at each comparison.
  QCOMPARE(screen.reads, 3);
  model.sort(0, Qt::DescendingOrder);
  model.sort(0, Qt::AscendingOrder);
  // Still three, so turning the direction around twice worked from the keys already made.
  QCOMPARE(screen.reads, 3);
  QCOMPARE(shownOrder(model), QList<int>({2, 0, 1}));
}

void AppTableTest::shouldKeyTheNewRowsAfterAReset() {
  Names screen{{QStringLiteral("b"), QStringLiteral("a")}};
  AppTableModel model(screen.columns());
  model.resetRows(2);
  model.sort(0, Qt::AscendingOrder);
  // The second set differs in both length and content, so keys left over from the first would give
  // a wrong order or miss a row.
  screen.names = {QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")};
  model.resetRows(3);
  // A reset goes back to the screen's order: "a", "c", "b" stands unsorted until the next sort.
  QCOMPARE(shownOrder(model), QList<int>({0, 1, 2}));
  // Same column and direction as before the reset, and it must still do the work instead of being
  // taken as already done.
  model.sort(0, Qt::AscendingOrder);
  QCOMPARE(shownOrder(model), QList<int>({0, 2, 1}));
}

// Long lists are keyed and sorted on several threads at once: the order is still the one a
// plain collator of the language gives, case aside and numbers by their value, with equal
// names, keyed on different threads, in the screen's order.
void AppTableTest::shouldSortALongListAsACollatorOrdersIt_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<Qt::SortOrder>("order");
  QTest::newRow("Turkish up") << "tr" << Qt::AscendingOrder;
  QTest::newRow("Turkish down") << "tr" << Qt::DescendingOrder;
  QTest::newRow("English up") << "en" << Qt::AscendingOrder;
  QTest::newRow("Arabic up") << "ar" << Qt::AscendingOrder;
}

void AppTableTest::shouldSortALongListAsACollatorOrdersIt() {
  QFETCH(QString, language);
  QFETCH(Qt::SortOrder, order);
  QVERIFY(Localizer::instance().load(language));
  // Pairs that languages treat differently: c and ç, dotted and dotless i, accented and bare e,
  // upper and lower case, and two scripts.
  const QStringList words{QStringLiteral("çorba"),  QStringLiteral("Çorba"),  QStringLiteral("corba"),
                          QStringLiteral("Cüzdan"), QStringLiteral("ılık"),   QStringLiteral("Ilık"),
                          QStringLiteral("İnce"),   QStringLiteral("ince"),   QStringLiteral("résumé"),
                          QStringLiteral("Resume"), QStringLiteral("resume"), QStringLiteral("نظارة"),
                          QStringLiteral("إطار"),   QStringLiteral("عدسة"),   QStringLiteral("Frame")};
  QStringList names;
  constexpr int kLongList = 20000;
  for (int row = 0; row < kLongList; ++row) {
    // 7919 shares no factor with 20000, so the keys take each value from 0 to 19999 once, in
    // scattered order: rows 1, 2 and 3 get 7919, 15838 and 3757. The product stays below 160
    // million and fits an int.
    const int key = (row * 7919) % kLongList;
    // Numbers of one to four digits, each name many times over; some names without one.
    const QString word = words.at(key % words.size());
    // Row 1 has key 7919: the remainder by 15 is 14, which picks "Frame", the remainder by 11 is
    // 10, so it gets a number, and that number is 7919 % 1500 = 419, giving "Frame 419".
    names << (key % 11 == 0 ? word : QStringLiteral("%1 %2").arg(word).arg(key % 1500));
  }
  // The expected order comes from Qt's collator directly, set to ignore case and read digits as
  // numbers, so it doesn't lean on the model's keys.
  QCollator collator{QLocale(language)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  collator.setNumericMode(true);
  QList<int> expected(kLongList);
  std::iota(expected.begin(), expected.end(), 0);
  std::sort(expected.begin(), expected.end(), [&](int a, int b) {
    const int compared = collator.compare(names.at(a), names.at(b));
    // std::sort doesn't keep equal elements in order, so ties are settled by row number. This
    // comes before the direction is looked at, so ties run upwards in a descending sort too.
    if (compared == 0) {
      return a < b;
    }
    return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
  });
  Names screen{names};
  AppTableModel model(screen.columns());
  model.resetRows(kLongList);

  model.sort(0, order);

  QCOMPARE(shownOrder(model), expected);
}

void AppTableTest::shouldSortAgainInANewLanguage() {
  Names screen{
      {QStringLiteral("Zeiss"), QStringLiteral("نظارة"), QStringLiteral("Aviator"), QStringLiteral("إطار")}};
  AppTableModel model(screen.columns());
  model.resetRows(4);
  model.sort(0, Qt::AscendingOrder);
  QCOMPARE(shownOrder(model), QList<int>({2, 0, 3, 1}));
  QVERIFY(Localizer::instance().load(QStringLiteral("ar")));
  // No second call to sort(): loading the language alone has to reorder a table that is already
  // sorted.
  QCOMPARE(shownOrder(model), QList<int>({3, 1, 2, 0}));
}

void AppTableTest::shouldKeepTheSelectedRowThroughASort() {
  Frames frames;
  AppTableModel model(frames.columns());
  model.resetRows(static_cast<int>(frames.names.size()));
  AppTableView view;
  view.setModel(&model);
  // The model is still unsorted here, so shown row 3 is also the screen's row 3.
  view.selectRow(3);  // "Frame 1", 300
  model.sort(2, Qt::AscendingOrder);
  const QModelIndexList selected = view.selectionModel()->selectedRows();
  QCOMPARE(selected.size(), 1);
  QCOMPARE(model.sourceRow(selected.first().row()), 3);
  // At 300 this is the highest price, so the ascending sort moves it to the last place, shown row
  // 4; the current cell has to move with the selection.
  QCOMPARE(view.currentIndex().row(), 4);
}

void AppTableTest::shouldSortWhenAHeadingIsClicked() {
  Frames frames;
  AppTableModel model(frames.columns());
  model.resetRows(static_cast<int>(frames.names.size()));
  AppTableView view;
  view.setModel(&model);
  // Wider than the 480 pixels the columns naturally take, so the heading to be clicked lies in
  // view.
  view.resize(700, 400);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  // Nothing is sorted before the user asks.
  QCOMPARE(shownOrder(model), QList<int>({0, 1, 2, 3, 4}));
  QHeaderView* header = view.horizontalHeader();
  // The section position is the column's edge in viewport coordinates; 20 pixels further in lands
  // on the heading, away from the edge where a drag would resize it.
  const QPoint price(header->sectionViewportPosition(2) + 20, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, price);
  QCOMPARE(header->sortIndicatorSection(), 2);
  QCOMPARE(shownOrder(model), QList<int>({4, 1, 2, 0, 3}));
}

void AppTableTest::shouldToggleACheckBoxThroughTheScreen() {
  Frames frames;
  AppTableModel model(frames.columns());
  model.resetRows(static_cast<int>(frames.names.size()));
  AppTableView view;
  view.setModel(&model);
  view.resize(700, 400);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  model.sort(2, Qt::DescendingOrder);  // shown first: the screen's row 3
  const QModelIndex box = model.index(0, 0);
  // Worked out after the sort and after the window is up, because both decide what lies under the
  // point.
  const QPoint centre = AppTableDelegate::checkBox(optionFor(view, box), box).center().toPoint();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre);
  // The click on the top row has to tick the screen's row 3, not its row 0.
  QCOMPARE(frames.ticked, QList<bool>({false, false, false, true, false}));
  QCOMPARE(box.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
  // Beside the box, the click ticks nothing.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(1, 1)).center());
  // The second click fell on a name cell, so the one tick from before is still the only one.
  QCOMPARE(frames.ticked.count(true), 1);
}

void AppTableTest::shouldReportTheActionClickedWithTheScreensRow() {
  Frames frames;
  AppTableModel model(frames.columns());
  model.resetRows(static_cast<int>(frames.names.size()));
  AppTableView view;
  view.setModel(&model);
  view.resize(700, 400);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  model.sort(2, Qt::AscendingOrder);  // shown second: the screen's row 1
  // The signal carries the screen's row first and the action's name second, and the checks below
  // read them by those positions.
  QSignalSpy triggered(&view, &AppTableView::actionTriggered);
  const QModelIndex actions = model.index(1, 3);
  // Boxes come in the order in which the column lists its actions, so index 1 is "delete".
  const QList<QRectF> boxes = AppTableDelegate::actionBoxes(optionFor(view, actions), actions);
  QCOMPARE(boxes.size(), 2);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, boxes.at(1).center().toPoint());
  QCOMPARE(triggered.size(), 1);
  QCOMPARE(triggered.first().at(0).toInt(), 1);
  QCOMPARE(triggered.first().at(1).toString(), QStringLiteral("delete"));
}

void AppTableTest::shouldTriggerARowActionFromTheKeyboard_data() {
  QTest::addColumn<Qt::LayoutDirection>("direction");
  QTest::newRow("left to right") << Qt::LeftToRight;
  QTest::newRow("right to left") << Qt::RightToLeft;
}

// In the actions cell the arrow toward the second action (as drawn) rings it, Space or
// Enter triggers the ringed one, and past the actions the arrows move to the next cell.
void AppTableTest::shouldTriggerARowActionFromTheKeyboard() {
  QFETCH(Qt::LayoutDirection, direction);
  Frames frames;
  AppTableModel model(frames.columns());
  model.resetRows(static_cast<int>(frames.names.size()));
  AppTableView view;
  view.setLayoutDirection(direction);
  view.setModel(&model);
  view.resize(700, 400);
  view.show();
  // Key presses need a focused widget, and focus needs an active window; being exposed, which is
  // enough for the mouse tests, isn't enough here.
  view.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&view));
  model.sort(2, Qt::AscendingOrder);  // shown second: the screen's row 1
  const QModelIndex actions = model.index(1, 3);
  view.setCurrentIndex(actions);
  view.setFocus();
  QTRY_VERIFY(view.hasFocus());
  QSignalSpy triggered(&view, &AppTableView::actionTriggered);
  const QList<QRectF> boxes = AppTableDelegate::actionBoxes(optionFor(view, actions), actions);
  // The key is chosen from where the boxes are drawn, so the same steps serve both reading
  // directions.
  const Qt::Key towardDelete = boxes.at(1).x() > boxes.at(0).x() ? Qt::Key_Right : Qt::Key_Left;
  const Qt::Key towardEdit = towardDelete == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right;
  // The area is widened by two pixels on each side to take in a ring drawn around the box.
  const auto ringedPicture = [&view, &boxes](int action) {
    return view.viewport()->grab(boxes.at(action).toAlignedRect().adjusted(-2, -2, 2, 2)).toImage();
  };
  // Taken while the second action has no ring, to compare with the picture after the arrow key.
  const QImage deleteUnringed = ringedPicture(1);

  // Pressed before any arrow key: the first action is already the ringed one when the cell becomes
  // current, so this reports "edit".
  QTest::keyClick(&view, Qt::Key_Space);
  QTest::keyClick(&view, towardDelete);
  QVERIFY(ringedPicture(1) != deleteUnringed);
  QTest::keyClick(&view, Qt::Key_Return);
  QTest::keyClick(&view, towardDelete);  // no third action: the last column stays current
  QTest::keyClick(&view, Qt::Key_Enter);
  QCOMPARE(view.currentIndex(), actions);
  // Space, Return and the keypad's Enter each trigger once; the arrow keys between them trigger
  // nothing.
  QCOMPARE(triggered.size(), 3);
  const QStringList reported{triggered.at(0).at(1).toString(), triggered.at(1).at(1).toString(),
                             triggered.at(2).at(1).toString()};
  QCOMPARE(reported, QStringList({QStringLiteral("edit"), QStringLiteral("delete"), QStringLiteral("delete")}));
  QCOMPARE(triggered.at(0).at(0).toInt(), 1);

  // The first press moves the ring from "delete" back to "edit"; the second finds no action
  // further on and moves to the price cell of the same row.
  QTest::keyClick(&view, towardEdit);
  QTest::keyClick(&view, towardEdit);
  QCOMPARE(view.currentIndex(), model.index(1, 2));
}

void AppTableTest::shouldStartPillsAndBadgesAtTheReadingStart_data() {
  QTest::addColumn<Qt::LayoutDirection>("direction");
  QTest::newRow("left to right") << Qt::LeftToRight;
  QTest::newRow("right to left") << Qt::RightToLeft;
}

void AppTableTest::shouldStartPillsAndBadgesAtTheReadingStart() {
  QFETCH(Qt::LayoutDirection, direction);
  Tagged tagged;
  AppTableModel model(tagged.columns());
  model.resetRows(2);
  AppTableView view;
  view.setLayoutDirection(direction);
  view.setModel(&model);
  view.resize(500, 300);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  const bool rightToLeft = direction == Qt::RightToLeft;
  // The reading start of a rectangle, and how far a point lies past it in reading order.
  const auto start = [rightToLeft](const QRectF& box) { return rightToLeft ? box.right() : box.left(); };
  // Positive when the second point comes later in reading order: right to left, going from 150 to
  // 110 gives 40. One check can then serve both directions.
  const auto onward = [rightToLeft](double from, double to) { return rightToLeft ? from - to : to - from; };

  const QModelIndex brand = model.index(0, 1);
  const QStyleOptionViewItem brandOption = optionFor(view, brand);
  const QRectF brandContent = AppTable::cellContent(&view, brandOption.rect, 1, model.columnCount());
  const QRectF badge = AppTableDelegate::badgeBox(brandOption, brand);
  const QRectF brandText = AppTableDelegate::badgeTextArea(brandOption, brand);
  QCOMPARE(start(badge), start(brandContent));
  QCOMPARE(badge.width(), badge.height());
  // Measured from start to start, more than the badge's width means that there is a gap between
  // badge and text.
  QVERIFY(onward(start(badge), start(brandText)) > badge.width());
  // The long brand name is confined to the cell's content area, and the tooltip checked below
  // carries it in full.
  QVERIFY(brandContent.contains(brandText));
  QCOMPARE(brand.data(AppTableModel::MarkRole).toString(), QStringLiteral("A"));
  QCOMPARE(brand.data(Qt::ToolTipRole).toString(), tagged.brands.at(0));
  // The empty brand still gets a mark, from the fixture's fallback.
  QCOMPARE(model.index(1, 1).data(AppTableModel::MarkRole).toString(), QStringLiteral("F"));

  // The cell's pill is the status pill of the kit: the same size as the widget.
  const QModelIndex stock = model.index(0, 2);
  const QStyleOptionViewItem stockOption = optionFor(view, stock);
  const QRectF stockContent = AppTable::cellContent(&view, stockOption.rect, 2, model.columnCount());
  const QRectF pill = AppTableDelegate::pillBox(stockOption, stock);
  AppPill widget(tagged.statuses.at(0), ui::colors::danger);
  widget.setLayoutDirection(direction);
  QCOMPARE(start(pill), start(stockContent));
  // The cell's pill may have a fractional size while a widget's size hint is in whole pixels, so
  // the pill is rounded up before comparing.
  QCOMPARE(std::ceil(pill.width()), widget.sizeHint().width());
  QCOMPARE(std::ceil(pill.height()), widget.sizeHint().height());
  QVERIFY(std::abs(pill.center().y() - stockContent.center().y()) <= 1);

  // Painted tinted with the row's colour at both ends; a row without one stays plain.
  const QImage shot = view.viewport()->grab().toImage();
  // Sampling four pixels inside both ends catches a pill that is painted over only part of its
  // width.
  for (const double x : {pill.left() + 4, pill.right() - 4}) {
    const QColor tint = shot.pixelColor(QPointF(x, pill.center().y()).toPoint());
    // On a neutral grey, red and green are equal; a lead of more than 8 shows the tint without
    // fixing its exact shade.
    QVERIFY2(tint.red() > tint.green() + 8, qPrintable(tint.name()));
  }
  // A row without a colour gives an invalid variant, not some default colour.
  QVERIFY(!model.index(1, 2).data(AppTableModel::ColorRole).isValid());
  const QRectF plain = AppTableDelegate::pillBox(optionFor(view, model.index(1, 2)), model.index(1, 2));
  // The sample is taken just inside the reading start and near the top edge, to stay clear of the
  // text.
  const QColor untinted = shot.pixelColor(QPointF(start(plain) + (rightToLeft ? -3 : 3), plain.top() + 2).toPoint());
  QCOMPARE(untinted.red(), untinted.green());
}

void AppTableTest::shouldTintATextCellAndTagItBelowItsText() {
  constexpr QRgb kViolet = 0xFF7C3AED;
  // Row 0 has both a colour and a tag and row 1 has neither, so the second row serves as the
  // comparison for the first.
  AppTableModel model({{.title = QStringLiteral("NOTE"),
                        .width = 260,
                        .text = [](int) { return QStringLiteral("Lens order"); },
                        .color = [](int row) { return row == 0 ? std::optional(ui::colors::danger) : std::nullopt; },
                        .tag = [](int row) { return row == 0 ? QStringLiteral("Linked order") : QString(); },
                        .tagColor = kViolet,
                        .tagIcon = ui::Icon::Link}});
  model.resetRows(2);
  QCOMPARE(model.index(0, 0).data(AppTableModel::ColorRole).value<QRgb>(), ui::colors::danger);
  QCOMPARE(model.index(0, 0).data(AppTableModel::TagRole).toString(), QStringLiteral("Linked order"));
  QVERIFY(!model.index(1, 0).data(AppTableModel::ColorRole).isValid());
  AppTableView view;
  view.setModel(&model);
  view.resize(400, 200);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  const QImage shot = view.viewport()->grab().toImage();
  // What is painted in each half of a row: reddish text, violet tag, ink.
  const auto count = [&shot](const QRect& area, auto matches) {
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        found += matches(shot.pixelColor(x, y)) ? 1 : 0;
      }
    }
    return found;
  };
  const auto red = [](const QColor& c) { return c.red() > 150 && c.green() < 120; };
  // kViolet has red 124, green 58 and blue 237, so it passes here: 237 > 98 and 124 > 78. It fails
  // the red test above, which wants red over 150, so the tag can't be counted as coloured text.
  const auto violet = [](const QColor& c) { return c.blue() > c.green() + 40 && c.red() > c.green() + 20; };
  const QRect tagged = view.visualRect(model.index(0, 0));
  const QRect plain = view.visualRect(model.index(1, 0));
  // Splitting the row in two checks the placing as well as the colours: text in the upper half,
  // tag in the lower.
  const QRect taggedTop(tagged.left(), tagged.top(), tagged.width(), tagged.height() / 2);
  const QRect taggedBottom(tagged.left(), tagged.center().y(), tagged.width(), tagged.height() / 2);
  // A low threshold, since the number of coloured pixels depends on the font and its smoothing.
  QVERIFY(count(taggedTop, red) > 10);
  QVERIFY(count(taggedBottom, violet) > 10);
  // Zero in the plain row shows that the matches above come from the colour and the tag, not from
  // the row's ordinary painting.
  QCOMPARE(count(plain, red), 0);
  QCOMPARE(count(plain, violet), 0);
}

void AppTableTest::shouldTickOrClearEveryRowFromTheHeadingBox_data() {
  QTest::addColumn<QList<bool>>("before");
  QTest::addColumn<QList<bool>>("after");
  QTest::newRow("none ticked: ticks all") << QList<bool>{false, false} << QList<bool>{true, true};
  // A partly ticked list is completed, not cleared; clearing takes a list that is already fully
  // ticked.
  QTest::newRow("some ticked: ticks all") << QList<bool>{true, false} << QList<bool>{true, true};
  QTest::newRow("all ticked: clears") << QList<bool>{true, true} << QList<bool>{false, false};
  QTest::newRow("no rows: stays clear") << QList<bool>{} << QList<bool>{};
}

void AppTableTest::shouldTickOrClearEveryRowFromTheHeadingBox() {
  QFETCH(QList<bool>, before);
  QFETCH(QList<bool>, after);
  Tagged tagged;
  // Set before the model is told its row count, so that there is one tick value for each row.
  tagged.ticked = before;
  AppTableModel model(tagged.columns());
  model.resetRows(int(before.size()));
  AppTableView view;
  view.setModel(&model);
  view.resize(500, 300);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  auto* header = qobject_cast<AppTableHeader*>(view.horizontalHeader());
  QVERIFY(header != nullptr);
  const auto headingState = [&model] {
    return model.headerData(0, Qt::Horizontal, Qt::CheckStateRole).value<Qt::CheckState>();
  };
  // There is no in-between state: with some rows ticked the heading shows as unticked, just as
  // with none or with no rows.
  QCOMPARE(headingState(), before.isEmpty() || before.contains(false) ? Qt::Unchecked : Qt::Checked);
  QVERIFY(QRectF(header->rect()).contains(header->checkBox(0)));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->checkBox(0).center().toPoint());
  // The click goes through the fixture's setAllChecked, so the screen's own list has changed and
  // not just the picture.
  QCOMPARE(tagged.ticked, after);
  QCOMPARE(headingState(), after.isEmpty() || after.contains(false) ? Qt::Unchecked : Qt::Checked);
  // The emptiness test comes first because first() may not be called on an empty list; a table
  // without rows is expected to answer unticked.
  QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(),
           !after.isEmpty() && after.first() ? Qt::Checked : Qt::Unchecked);
}

void AppTableTest::shouldSizeRowsHeadingAndColumnsByTheZoom_data() {
  QTest::addColumn<double>("zoom");
  QTest::newRow("natural") << 1.0;
  QTest::newRow("one and a half") << 1.5;
}

void AppTableTest::shouldSizeRowsHeadingAndColumnsByTheZoom() {
  QFETCH(double, zoom);
  Look::setZoom(zoom);
  Frames frames;
  AppTableModel model(frames.columns());
  model.resetRows(static_cast<int>(frames.names.size()));
  AppTableView view;
  view.setModel(&model);
  view.resize(1000, 500);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  // Natural sizes are scaled and rounded to whole pixels, halves upwards: at 1.5 a 52-pixel row
  // becomes 78, and the 13-pixel font 19.5 and so 20.
  const auto at = [zoom](double natural) { return static_cast<int>(std::lround(natural * zoom)); };
  QCOMPARE(view.rowHeight(0), at(52));
  QCOMPARE(view.horizontalHeader()->height(), at(46));
  QCOMPARE(view.columnWidth(1), at(200));
  QCOMPARE(view.columnWidth(2), at(100));
  QCOMPARE(view.font().pixelSize(), at(13));
  // A zoom change reaches a table already shown.
  Look::setZoom(zoom * 2);
  // Polled, as the view may take up the new zoom after this call returns. Starting from 1.5 the
  // zoom is now 3, so the row should reach 156.
  QTRY_COMPARE(view.rowHeight(0), at(52 * 2));
  QTRY_COMPARE(view.columnWidth(1), at(200 * 2));
  // The zoom outlives this view, and cleanup() resets the language only.
  Look::setZoom(1.0);
}

void AppTableTest::shouldShareTheWidthByTheNaturalWidths_data() {
  QTest::addColumn<int>("width");
  QTest::newRow("wider than natural") << 960;
  QTest::newRow("narrower than natural") << 380;
}

void AppTableTest::shouldShareTheWidthByTheNaturalWidths() {
  QFETCH(int, width);
  Frames frames;
  AppTableModel model(frames.columns());
  model.resetRows(static_cast<int>(frames.names.size()));
  AppTableView view;
  view.setModel(&model);
  view.setColumnsFillWidth(true);
  // With the scroll bar off, the viewport's width doesn't depend on whether the rows happen to
  // need one.
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.resize(width, 400);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  // Natural widths 60, 200, 100 and 120: each keeps its share of the table.
  const double share = double(view.viewport()->width()) / 480;
  // Shares are cut to whole pixels. Were the viewport 960 wide, the share would be 2 and the name
  // column 400; at 380 it would be about 0.79 and the column 158.
  QTRY_COMPARE(view.columnWidth(1), int(200 * share));
  QCOMPARE(view.columnWidth(0), int(60 * share));
  QCOMPARE(view.columnWidth(2), int(100 * share));
}

void AppTableTest::shouldTintATextCellWithItsRowsColour() {
  const QStringList names{QStringLiteral("Gain"), QStringLiteral("Loss")};
  // The text lambda holds a reference to names, so the list is declared before the model and
  // outlives it.
  AppTableModel model({{.title = QStringLiteral("Profit"),
                        .text = [&names](int row) { return names.at(row); },
                        .color = [](int row) -> std::optional<QRgb> {
                          return row == 1 ? std::optional(ui::colors::danger) : std::nullopt;
                        },
                        .bold = true}});
  model.resetRows(2);
  QVERIFY(!model.index(0, 0).data(AppTableModel::ColorRole).isValid());
  QCOMPARE(model.index(1, 0).data(AppTableModel::ColorRole).value<QRgb>(), ui::colors::danger);
  // Bold is a property of the whole column, read back from the column itself, while the colour is
  // asked for row by row.
  QVERIFY(model.column(0).bold);
}
