/*
 * Puts each control in a small window after a line edit, sends it key events, and checks through
 * counters and captured images that it takes the focus, shows it and acts. A table of factories
 * feeds the button test by row index, while the other tests make their own widgets. Stage is the
 * common ground: constructing it leaves the focus in the field, and tabIn steps from there to the
 * widget, so nothing may move the focus in between. Counters and models are declared before the
 * Stage because the widgets in its window refer to them until it is destroyed.
 */
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "models/calc_registry.h"
#include "private_user_folders.h"
#include "screens/audit/widgets/audit_tab_bar.h"
#include "screens/customers/register/customers_table_header.h"
#include "screens/customers/register/customers_table_model.h"
#include "screens/customers/register/filter_pill.h"
#include "screens/customers/register/register_filters.h"
#include "screens/customers/register/type_segment.h"
#include "screens/dashboard/quick_action_card.h"
#include "screens/home/sidebar_tile.h"
#include "screens/inventory/inventory_report/perf_category_line.h"
#include "screens/sales/paper_tile.h"
#include "screens/sales/pos_note_chip.h"
#include "screens/tools/instructions/help_topic_row.h"
#include "screens/tools/calculators/screens/thickness_bar.h"
#include "screens/tools/vision_tools/calc_rail_item.h"
#include "test_entries.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "ui/toggle_switch.h"
#include "widgets/app_buttons.h"

namespace {

// Makes one clickable in `parent`; `activated` runs each time it acts.
using Make = std::function<QWidget*(QWidget* parent, std::function<void()> activated)>;

// Hands back the same button, so a factory can build, connect and return in one expression. The
// button is also the connection's context object, so the connection ends with it.
template <typename Button>
Button* counted(Button* button, const std::function<void()>& activated) {
  // clicked carries a checked flag; the callback takes no argument, and Qt drops the surplus one.
  QObject::connect(button, &QAbstractButton::clicked, button, activated);
  return button;
}

// One row of the table: the name labels the row in the test output, and make builds a fresh widget
// for each run.
struct Clickable {
  const char* name;
  Make make;
};

// Built on the first call and shared afterwards, so an index taken by the _data method names the
// same entry in the test method. It stores factories only: no widget exists until make is called,
// which must be after the application object is created.
const std::vector<Clickable>& clickables() {
  static const std::vector<Clickable> all{
      {"SidebarTile",
       [](QWidget* parent, auto activated) {
         return counted(new SidebarTile(ui::Icon::Users, QStringLiteral("Customers"), false, false, parent), activated);
       }},
      {"selected SidebarTile",
       [](QWidget* parent, auto activated) {
         // The flags differ between the three tile rows because the focus has to show on each of
         // these looks, not only on the plain one.
         return counted(new SidebarTile(ui::Icon::Users, QStringLiteral("Customers"), true, false, parent), activated);
       }},
      {"collapsed SidebarTile",
       [](QWidget* parent, auto activated) {
         return counted(new SidebarTile(ui::Icon::Users, QStringLiteral("Customers"), false, true, parent), activated);
       }},
      {"QuickActionCard",
       [](QWidget* parent, auto activated) {
         const QuickAction action{.title = "Add Customer", .subtitle = "New order", .icon = ui::Icon::Users,
                                  .accent = ui::colors::accent};
         return counted(new QuickActionCard(action, 3.2, parent), activated);
       }},
      {"FilterPill",
       [](QWidget* parent, auto activated) {
         return counted(new FilterPill(ui::Icon::Filter, QStringLiteral("cs_filter_status"),
                                       {QStringLiteral("All"), QStringLiteral("Pending")}, QStringLiteral("All"),
                                       [](const QString&) {}, parent),
                        activated);
       }},
      {"PaperTile",
       [](QWidget* parent, auto activated) {
         return counted(new PaperTile(80, QStringLiteral("Receipts"), parent), activated);
       }},
      {"HelpTopicRow",
       [](QWidget* parent, auto activated) {
         return counted(new HelpTopicRow(ui::Icon::Users, QStringLiteral("Customers"), false, parent), activated);
       }},
      {"PosNoteChip",
       [](QWidget* parent, auto activated) { return new PosNoteChip(2, 500, ui::colors::success, activated, parent); }},
      {"ToggleSwitch", [](QWidget* parent, auto activated) { return counted(new ToggleSwitch(parent), activated); }},
      {"PerfCategoryLine",
       [](QWidget* parent, auto activated) {
         // This one takes its callback in the constructor, so it does not go through counted.
         auto* line = new PerfCategoryLine(activated, parent);
         // A floor of 160 by 40 keeps the line from being laid out too small for its two captured
         // images to differ.
         line->setMinimumSize(160, 40);
         return line;
       }},
      {"CalcRailItem",
       [](QWidget* parent, auto activated) {
         // Any calculator would do; the first is taken, so the registry must not be empty.
         auto* item = new CalcRailItem(kCalculators().front(), false, parent);
         // The item reports through its own signal instead of clicked, so it is connected by hand,
         // again with itself as the context.
         QObject::connect(item, &CalcRailItem::activated, item, activated);
         return item;
       }},
      {"ThicknessBar",
       [](QWidget* parent, auto activated) {
         auto* bar = new ThicknessBar(1.5, QStringLiteral("CR-39"), parent);
         QObject::connect(bar, &ThicknessBar::tapped, bar, activated);
         return bar;
       }},
  };
  return all;
}

// A window with a field and the widget after it, the field holding the focus.
struct Stage {
  // Owns everything on the stage: the field is its child from the start and the widget becomes one
  // through the layout. It is declared first because the field's initializer uses it.
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QLineEdit* field = new QLineEdit(window.get());
  QWidget* widget = nullptr;

  // Takes over a widget made without a parent. The field joins the window before the widget does,
  // which puts the widget next in the tab order.
  explicit Stage(QWidget* made, Qt::LayoutDirection direction = Qt::LeftToRight) : widget(made) {
    window->setLayoutDirection(direction);
    auto* row = new QHBoxLayout(window.get());
    row->addWidget(field);
    // Adding it to the layout makes the window its parent, so the window deletes it and a test
    // must not. The stretch of 1 gives it the spare width.
    row->addWidget(widget, 1);
    window->resize(620, 110);
    window->show();
    // Only the active window has a focus widget; without this wait the setFocus below might not
    // have taken effect when the first key is sent.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    field->setFocus();
  }

  // The key goes to the window and not to the widget, so Qt routes it to whatever has the focus
  // and a Tab moves on as it would for a user. keyClick sends both press and release, which
  // matters for controls that act on the release.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    QTest::keyClick(window->windowHandle(), key, modifiers);
    // A list of choices that opened takes the keys: it goes, as Escape would make it.
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
    }
  }

  // Tabs from the field to the widget; what it showed before and after.
  std::pair<QImage, QImage> tabIn() const {
    // Captured before the key is sent, since the focus changes the painting. The widget keeps its
    // size in between, so a difference between the images comes from its look.
    const QImage before = widget->grab().toImage();
    press(Qt::Key_Tab);
    return {before, widget->grab().toImage()};
  }
};

}  // namespace

// Every painted clickable of the sidebar's pages works from the keyboard as a button
// does: Tab reaches it, it then looks focused, and Return, Enter and Space act on it
// once per press. The ones that hold a row of choices move between them by the arrows,
// toward the row's end in the reading direction.
class ClickableKeysTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, ahead of the tests, so that widgets built later find the assets and the English
  // texts in place.
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }

  void shouldActLikeAButtonFromTheKeyboard_data() {
    // The row number stands in for the factory, as a test column needs a type known to Qt's
    // meta-object system and int already is one.
    QTest::addColumn<int>("row");
    for (std::size_t row = 0; row < clickables().size(); ++row) {
      QTest::newRow(clickables()[row].name) << static_cast<int>(row);
    }
  }

  void shouldActLikeAButtonFromTheKeyboard() {
    QFETCH(int, row);
    int activations = 0;
    // The callback holds a reference to the counter, so the counter has to outlive the stage. The
    // widget is made with no parent because Stage gives it one.
    Stage stage(clickables()[static_cast<std::size_t>(row)].make(nullptr, [&activations] { ++activations; }));
    // TabFocus is one bit of the stronger policies too, so a widget that also takes the focus by
    // click passes.
    QVERIFY(stage.widget->focusPolicy() & Qt::TabFocus);
    const auto [unfocused, focused] = stage.tabIn();
    QCOMPARE(QApplication::focusWidget(), stage.widget);
    QVERIFY2(focused != unfocused, "the focus does not show");

    stage.press(Qt::Key_Return);
    QCOMPARE(activations, 1);
    // The Enter key of the number pad arrives with the keypad modifier set. It must still act,
    // unlike Return with Control below, so a control cannot simply refuse every modifier.
    stage.press(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(activations, 2);
    stage.press(Qt::Key_Space);
    QCOMPARE(activations, 3);
    // A key held down acts once, not once per repeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    // Sent straight to the widget because keyClick cannot mark an event as a repeat. The count
    // stays at 3 from the three real presses.
    QApplication::sendEvent(stage.widget, &repeat);
    QCOMPARE(activations, 3);
    // Another key with Return is not a press of the control.
    stage.press(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(activations, 3);
  }

  // The kit's buttons are lit under the focus as under the pointer; reached by Tab they
  // are ringed too, so that the focus shows on a dark button as well.
  void shouldRingAKitButtonReachedByTab() {
    // A dark fill is chosen because the lit look alone is hard to see on it. The empty callback
    // will do, since this test compares only images.
    KitButton* button = AppButtons::primary(QStringLiteral("View"), [] {}, {.color = ui::colors::ink});
    Stage stage(button);
    // The reason given decides the look: with the mouse as the reason the button is lit but not
    // ringed, which gives the image to compare the ring against.
    button->setFocus(Qt::MouseFocusReason);
    const QImage clicked = button->grab().toImage();
    // Back to the field, or the Tab in tabIn would start from the button and leave it.
    stage.field->setFocus();
    const auto [unfocused, tabbed] = stage.tabIn();
    QCOMPARE(QApplication::focusWidget(), button);
    // The first check isolates the ring, as both images have the focus; the second shows that
    // focus by Tab differs from no focus at all.
    QVERIFY(tabbed != clicked);
    QVERIFY(tabbed != unfocused);
  }

  // Forward means toward the end of the row. Read from right to left the first choice lies at the
  // right, so there forward is the Left key.
  void shouldChooseTheNeighbourByTheArrows_data() {
    QTest::addColumn<bool>("audit");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<Qt::Key>("forward");
    QTest::newRow("type switch, left to right") << false << Qt::LeftToRight << Qt::Key_Right;
    QTest::newRow("type switch, right to left") << false << Qt::RightToLeft << Qt::Key_Left;
    QTest::newRow("audit tabs, left to right") << true << Qt::LeftToRight << Qt::Key_Right;
    QTest::newRow("audit tabs, right to left") << true << Qt::RightToLeft << Qt::Key_Left;
  }

  void shouldChooseTheNeighbourByTheArrows() {
    QFETCH(bool, audit);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(Qt::Key, forward);
    const Qt::Key back = forward == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right;
    // Collects each reported choice as an index in the order it came, so a surplus or missing
    // report fails the comparison as well as a wrong one.
    std::vector<int> chosen;
    QWidget* widget = nullptr;
    TypeSegment* segment = nullptr;
    if (audit) {
      auto* bar = new AuditTabBar({{ui::Icon::Users, QStringLiteral("One")}, {ui::Icon::Users, QStringLiteral("Two")}});
      QObject::connect(bar, &AuditTabBar::tabChosen, bar, [&chosen](int index) { chosen.push_back(index); });
      widget = bar;
    } else {
      const QStringList types = RegisterFilters::customerTypes();
      // segment is captured by reference because the callback is created before the constructor
      // has returned the pointer; it is set by the time a key is pressed. The list is captured by
      // value.
      segment = new TypeSegment(types, [&chosen, &segment, types](const QString& type) {
        // The segment reports a text and the tab bar an index; turning the text into its position
        // lets both share the expectations below.
        chosen.push_back(static_cast<int>(types.indexOf(type)));
        // Moves the segment's current choice to the reported one, from which the later step back
        // starts.
        segment->setCurrent(type);
      });
      widget = segment;
    }
    Stage stage(widget, direction);
    QVERIFY(widget->focusPolicy() & Qt::TabFocus);
    const auto [unfocused, focused] = stage.tabIn();
    QCOMPARE(QApplication::focusWidget(), widget);
    QVERIFY2(focused != unfocused, "the focus does not show");
    // Expected to report nothing. If it wrapped round to the last choice, chosen would start with
    // an extra entry and the comparison with {1} would fail.
    stage.press(back);  // nothing before the first
    stage.press(forward);
    // Retries while events are processed, so a choice that is reported a little after the key
    // still counts.
    QTRY_COMPARE(chosen, std::vector<int>{1});
    stage.press(back);
    QCOMPARE(chosen, (std::vector<int>{1, 0}));
  }

  void shouldSortAndSelectFromTheHeadingsByTheKeys_data() {
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<Qt::Key>("forward");
    QTest::newRow("left to right") << Qt::LeftToRight << Qt::Key_Right;
    QTest::newRow("right to left") << Qt::RightToLeft << Qt::Key_Left;
  }

  void shouldSortAndSelectFromTheHeadingsByTheKeys() {
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(Qt::Key, forward);
    // Declared before the stage, so it is destroyed after the header that reads from it.
    CustomersTableModel model;
    auto* header = new CustomersTableHeader(model);
    header->setModel(&model);
    int selectAll = 0;
    std::vector<int> sorts;
    connect(header, &CustomersTableHeader::selectAllToggled, header, [&selectAll] { ++selectAll; });
    connect(header, &CustomersTableHeader::sortClicked, header, [&sorts](int key) { sorts.push_back(key); });
    Stage stage(header, direction);
    const auto [unfocused, focused] = stage.tabIn();
    QCOMPARE(QApplication::focusWidget(), header);
    QVERIFY2(focused != unfocused, "the focus does not show");
    // The first Tab lands on the selection column. The section number goes through columnAt, so
    // the check names the column and not a fixed index.
    QCOMPARE(model.columnAt(header->focusedSection()), CustomersTableModel::Column::Select);
    stage.press(Qt::Key_Space);
    QCOMPARE(selectAll, 1);
    // One step forward leads from the selection column to the name column, so Return now sorts by
    // name.
    stage.press(forward);
    stage.press(Qt::Key_Return);
    QCOMPARE(sorts, std::vector<int>{CustomersTableModel::sortKeyOf(CustomersTableModel::Column::Name)});
    // Return on the name heading must not have toggled the selection too: the count is still the 1
    // from Space.
    QCOMPARE(selectAll, 1);
  }
};

// The folders are set up before the application and released after it, so its whole life falls
// within theirs. The exit code is the number of failed tests.
ZZ_TEST_ENTRY(clickable_keys_test) {
  const PrivateUserFolders userFolders;
  QApplication app(argc, argv);
  ClickableKeysTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "clickable_keys_test.moc"
