/*
 * Runs real widgets inside a GlobalZoomWrapper at three saved zoom levels and checks that their
 * fonts, row heights and card widths come out at the matching scale. Each data row carries the
 * level, which init() saves before it builds the page and its wrapper, and the scale, which the
 * test body multiplies natural sizes by. The body fills the page first and calls show()
 * afterwards, so the widgets are measured in an exposed window. One settings store serves all
 * rows, while page and wrapper are new for each.
 */
#include <cmath>
#include <memory>

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screenshot.h"
#include "ui/card.h"
#include "ui/look.h"
#include "ui/message_dialog.h"
#include "ui/type_scale.h"
#include "utils/global_zoom_wrapper.h"
#include "utils/zoom_level.h"
#include "test_entries.h"

namespace {

constexpr int kRows = 5000;

// A large list as the stock screens will show one: twelve text columns.
class StockRows final : public QAbstractTableModel {
 public:
  // The table is flat, so a valid parent, which is a cell, reports no children. Views rely on this
  // to tell a table from a tree.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kRows; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 12; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) {
      return {};
    }
    // Numbering starts at 1 for the reader, so row 0, column 0 reads "Frame 1 · 1".
    return QStringLiteral("Frame %1 · %2").arg(index.row() + 1).arg(index.column() + 1);
  }
};

// Expected sizes are rounded to the nearest whole pixel; a plain cast would cut 13.9 down to 13.
int pixels(double natural) { return static_cast<int>(std::lround(natural)); }

}  // namespace

// The widgets a drawn-to-scale view used to break, at the smallest, the default and the
// largest zoom: each takes the level's fonts and sizes, the screenshots show them whole.
class ZoomWidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    Look::install();
    store_ = std::make_unique<SettingsStore>(dir_.filePath(QStringLiteral("settings.json")));
  }

  // Runs before every data row, so each test needs a _data function that supplies a "level"
  // column. The level has to be in the store before the wrapper is built on it, because nothing
  // changes the zoom afterwards.
  void init() {
    QFETCH(double, level);
    QVERIFY(store_->set(keys::zoom, level));
    page_ = new QWidget;
    wrapper_ = std::make_unique<GlobalZoomWrapper>(page_, *store_);
    wrapper_->resize(1000, 700);
  }

  void cleanup() { wrapper_.reset(); }

  void shouldDrawALargeTableAtTheLevel_data() { addLevels(); }
  void shouldDrawALargeTableAtTheLevel() {
    QFETCH(double, scale);
    StockRows rows;
    auto* table = new QTableView(page_);
    // The model lives on the stack while the table belongs to the page and outlasts this function,
    // which is why the model is detached at the end.
    table->setModel(&rows);
    (new QVBoxLayout(page_))->addWidget(table);
    // The row height of the style at the natural size, before the zoom reaches it.
    QTableView natural;
    const int naturalRow = natural.verticalHeader()->defaultSectionSize();
    show();
    QCOMPARE(table->model()->rowCount(), kRows);
    QCOMPARE(table->font().pixelSize(), pixels(ui::kBodyPixelSize * scale));
    // A natural height of 30, for example, must become 20 at the level 0.5, where the scale is two
    // thirds, and 60 at 1.5.
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), pixels(naturalRow * scale));
    QVERIFY(table->rowHeight(0) >= table->fontMetrics().height());
    table->scrollToBottom();
    QVERIFY(!saveScreenshot(wrapper_.get(), QStringLiteral("zoom_table_") + QTest::currentDataTag()).isEmpty());
    table->setModel(nullptr);
  }

  void shouldOpenAComboListAtTheLevel_data() { addLevels(); }
  void shouldOpenAComboListAtTheLevel() {
    QFETCH(double, scale);
    auto* combo = new QComboBox(page_);
    combo->addItems({QStringLiteral("Frames"), QStringLiteral("Lenses"), QStringLiteral("Contact lenses")});
    auto* layout = new QVBoxLayout(page_);
    layout->addWidget(combo);
    layout->addStretch();
    show();
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    // The popup is a window of its own and may take a few event loop turns to appear, so this
    // polls instead of checking once.
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->font().pixelSize(), pixels(ui::kBodyPixelSize * scale));
    // Every item fits the list's width: nothing is cut off.
    QVERIFY(list->sizeHintForColumn(0) <= list->viewport()->width());
    QVERIFY(!saveScreenshot(list->window(), QStringLiteral("zoom_combo_") + QTest::currentDataTag()).isEmpty());
    combo->hidePopup();
  }

  void shouldOpenAModalDialogAtTheLevel_data() { addLevels(); }
  void shouldOpenAModalDialogAtTheLevel() {
    QFETCH(double, scale);
    show();
    MessageDialog dialog(ui::Icon::InfoCircle, QStringLiteral("Stock counted"),
                         QStringLiteral("All 5,000 frames are on the shelves.\nNothing is missing."),
                         QStringLiteral("Got it"), wrapper_.get());
    // open() makes the dialog modal but returns at once, whereas exec() would block here until the
    // dialog closed.
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(QApplication::activeModalWidget(), &dialog);
    QTRY_COMPARE(dialog.card()->width(), pixels(MessageDialog::kCardWidth * scale));
    QCOMPARE(dialog.titleLabel()->font().pixelSize(), pixels(20 * scale));
    QVERIFY(dialog.closeButton()->width() >= dialog.closeButton()->sizeHint().width());
    QVERIFY(dialog.height() >= dialog.card()->sizeHint().height());
    QVERIFY(!saveScreenshot(&dialog, QStringLiteral("zoom_dialog_") + QTest::currentDataTag()).isEmpty());
    QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }

 private:
  // The scale is the level divided by the default 0.75, since widgets have their natural size at
  // the default: 1.5 / 0.75 gives 2.0, and 0.5 / 0.75 about 0.667.
  static void addLevels() {
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("scale");
    QTest::newRow("50") << 0.5 << 0.5 / 0.75;
    QTest::newRow("75") << 0.75 << 1.0;
    QTest::newRow("150") << 1.5 << 2.0;
  }

  void show() {
    wrapper_->show();
    QVERIFY(QTest::qWaitForWindowExposed(wrapper_.get()));
  }

  // Members are destroyed in reverse order, so the wrapper goes before the store it was built on,
  // and the store before the directory that holds its file.
  QTemporaryDir dir_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<GlobalZoomWrapper> wrapper_;
  QWidget* page_ = nullptr;
};

ZZ_TEST_MAIN(zoom_widgets_test, ZoomWidgetsTest)
#include "zoom_widgets_test.moc"
