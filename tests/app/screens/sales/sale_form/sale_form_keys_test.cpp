// The sale form by keyboard against the local backend, keys typed as a cashier types
// them: a whole sale from the first key to the printed receipt, the item picker's
// prefixes against the items they find, and Escape in the owner's sale dialog.

#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/localizer.h"
#include "sale_form_testbed.h"
#include "screens/customers/order/selectors/floating_dropdown.h"
#include "screens/sales/sale_form/add_sale_form.h"
#include "screens/sales/sale_form/sale_customer_field.h"
#include "screens/sales/sale_form/sale_footer.h"
#include "screens/sales/sale_form/sale_item_row.h"
#include "screens/sales/sale_form/sale_option_list.h"
#include "screens/sales/sale_form/sale_print_question.h"
#include "screenshot.h"
#include "test_entries.h"
#include "ui/card.h"
#include "ui/card_dialog.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "widgets/app_dialog.h"
#include "backend_paths.h"

using Json = nlohmann::ordered_json;

namespace {

QStringList optionNames(const SaleOptionList* list) {
  QStringList names;
  for (const QPushButton* row : list->rows()) {
    names << row->accessibleName();
  }
  return names;
}

// Rows a cashier can see whole: in the open panel, not squeezed, none cut off by its edge.
QStringList shownNames(const SaleItemRow* row) {
  QStringList names;
  const FloatingDropdown* panel = row->dropdown();
  if (!panel->isVisible()) {
    return names;
  }
  for (QPushButton* option : row->options()->rows()) {
    const QRect place(option->mapTo(panel, QPoint(0, 0)), option->size());
    if (option->isVisible() && option->height() >= option->minimumSizeHint().height() &&
        panel->rect().contains(place)) {
      names << option->accessibleName();
    }
  }
  return names;
}

AppDialog* shownDialog(const char* name) {
  auto* dialog = qobject_cast<AppDialog*>(QApplication::activeModalWidget());
  return dialog != nullptr && dialog->objectName() == QLatin1String(name) ? dialog : nullptr;
}

}  // namespace

// Tab from where the focus is lands on `next`; the test stops where it does not.
#define EXPECT_TAB_TO(next)                         \
  do {                                              \
    const QString missed = missedTab(next);         \
    QVERIFY2(missed.isEmpty(), qPrintable(missed)); \
  } while (false)

class SaleFormKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    sale_ = std::make_unique<SaleFormTestbed>();
  }
  void init() { sale_->reset(); }
  void cleanup() { sale_->closeAll(); }
  void cleanupTestCase() { sale_.reset(); }

  // Customer picked from the suggestions, an item found by its name, a quantity, a remark,
  // then the save and the receipt: Tab walks the fields in reading order and leaves the
  // remarks, the arrow keys and Enter pick, Enter answers the printing question yes.
  void shouldMakeAWholeSaleByKeyboard() {
    postProduct("p-1", "Lubricating Eye Drops 10 ml", "Systane", 450);
    QCOMPARE(sale_->till.owner.send("POST", QStringLiteral("/api/prescriptions"),
                                    Json{{"user_id", "shop-1"}, {"name", "Ayesha Khan"}, {"serial", "O-1"},
                                         {"contact_number", "03001234567"}})
                 .status,
             201);
    sale_->openForm();
    QLineEdit* name = sale_->form->nameField();
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QTest::keyClicks(name, QStringLiteral("Ayes"));
    QTRY_COMPARE(optionNames(sale_->form->customerField()->options()), QStringList{QStringLiteral("Ayesha Khan")});
    QTest::keyClick(name, Qt::Key_Down);
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(name->text(), QStringLiteral("Ayesha Khan"));
    QCOMPARE(sale_->form->phoneField()->text(), QStringLiteral("03001234567"));

    EXPECT_TAB_TO(sale_->form->phoneField());
    SaleItemRow* first = sale_->form->rowWidgets().first();
    EXPECT_TAB_TO(first->searchField());
    QTest::keyClicks(first->searchField(), QStringLiteral("Lub"));
    QTRY_COMPARE(shownNames(first), QStringList{QStringLiteral("Lubricating Eye Drops 10 ml")});
    QTest::keyClick(first->searchField(), Qt::Key_Down);
    QTest::keyClick(first->searchField(), Qt::Key_Return);
    QVERIFY(!first->dropdown()->isVisible());
    QCOMPARE(sale_->form->model().rows().first().itemId, std::optional<QString>(QStringLiteral("p-1")));
    QCOMPARE(sale_->form->rowWidgets().size(), 2);
    SaleItemRow* second = sale_->form->rowWidgets().at(1);
    QTRY_VERIFY(second->searchField()->isVisible());
    EXPECT_TAB_TO(first->quantityField());
    QTest::keyClicks(first->quantityField(), QStringLiteral("2"));
    QCOMPARE(sale_->form->model().rows().first().quantity, QStringLiteral("2"));
    EXPECT_TAB_TO(first->priceField());
    EXPECT_TAB_TO(first->binButton());
    for (QWidget* stop : second->tabStops()) {
      EXPECT_TAB_TO(stop);
    }
    EXPECT_TAB_TO(sale_->form->addRowButton());
    EXPECT_TAB_TO(sale_->form->remarksField());
    QTest::keyClicks(sale_->form->remarksField(), QStringLiteral("Paid at the counter"));
    EXPECT_TAB_TO(sale_->form->paymentBox());
    EXPECT_TAB_TO(sale_->form->footer()->discountField());
    EXPECT_TAB_TO(sale_->form->footer()->netField());
    EXPECT_TAB_TO(sale_->form->footer()->saveButton());
    QCOMPARE(sale_->form->remarksField()->toPlainText(), QStringLiteral("Paid at the counter"));

    QTest::keyClick(sale_->form->footer()->saveButton(), Qt::Key_Return);
    AppDialog* question = nullptr;
    QTRY_VERIFY((question = shownDialog(SalePrintQuestion::kObjectName)) != nullptr);
    QTRY_VERIFY(QApplication::focusWidget() != nullptr && question->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(sale_->saved, 1);
    QTRY_COMPARE(sale_->printer->jobs().size(), 1);
    const Json body = Json::parse(sale_->till.owner.requests("POST", kSales)[0]["body"].get<std::string>());
    QCOMPARE(body["name"], Json("Ayesha Khan"));
    QCOMPARE(body["amount"], Json(900.0));
    QCOMPARE(body["remarks"], Json("Paid at the counter"));
    // Ready for the next customer: the name takes the keys once the window has them again.
    QTRY_COMPARE(sale_->form->focusWidget(), sale_->form->nameField());
  }

  // What the item picker shows for each text typed, key by key: every item that holds
  // it, all of them in sight, whatever answers for the shorter texts came meanwhile.
  void shouldShowTheItemsATypedTextFinds_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    // As in the demo shop: the drops twice, from two batches.
    const QString drops = QStringLiteral("Lubricating Eye Drops 10 ml");
    const QString otherDrops = QStringLiteral("Lubricating Eye Drops 10 ml (B)");
    const QString solution = QStringLiteral("Multipurpose Solution 360 ml");
    const QString gel = QStringLiteral("Lubricant Gel 5 g");
    QTest::newRow("Eye") << "Eye" << QStringList{drops, otherDrops};
    QTest::newRow("Lub") << "Lub" << QStringList{drops, otherDrops, gel};
    QTest::newRow("Lubr") << "Lubr" << QStringList{drops, otherDrops, gel};
    QTest::newRow("Lubri") << "Lubri" << QStringList{drops, otherDrops, gel};
    QTest::newRow("Lubrica") << "Lubrica" << QStringList{drops, otherDrops, gel};
    QTest::newRow("Drops") << "Drops" << QStringList{drops, otherDrops};
    QTest::newRow("drops, in small letters") << "drops" << QStringList{drops, otherDrops};
    QTest::newRow("a brand") << "Renu" << QStringList{solution};
    QTest::newRow("one of a kind") << "Lubricant" << QStringList{gel};
    QTest::newRow("nothing") << "Xyz" << QStringList{};
  }
  void shouldShowTheItemsATypedTextFinds() {
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    postProduct("p-1", "Lubricating Eye Drops 10 ml", "Systane", 450);
    postProduct("p-2", "Lubricating Eye Drops 10 ml (B)", "Systane", 450);
    postProduct("p-3", "Multipurpose Solution 360 ml", "Renu", 1150);
    postProduct("p-4", "Lubricant Gel 5 g", "Refresh", 600);
    sale_->openForm();
    SaleItemRow* row = sale_->form->rowWidgets().first();
    row->searchField()->setFocus();
    // At a cashier's pace: the answer for each shorter text is shown before the next key.
    QTest::keyClicks(row->searchField(), typed, Qt::NoModifier, 250);
    QTRY_COMPARE(shownNames(row), shown);
    QCOMPARE(optionNames(row->options()), shown);
    // And all at once, as a scanner types: only the answer for the whole text counts.
    row->searchField()->clear();
    QTest::keyClicks(row->searchField(), typed);
    QTRY_COMPARE(shownNames(row), shown);
    QTest::qWait(300);  // the answers for the shorter texts have come by now
    QCOMPARE(shownNames(row), shown);
  }

  // The item picker at the zooms' ends, in both directions of writing: each row shows its
  // name, kind, price and stock inside the panel, which follows the zoom.
  void shouldShowThePickerRowsWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("zoom");
    for (const char* language : {"en", "ar"}) {
      for (const double zoom : {0.75, 1.25}) {
        QTest::addRow("%s_%d", language, static_cast<int>(zoom * 100)) << QString::fromLatin1(language) << zoom;
      }
    }
  }
  void shouldShowThePickerRowsWhole() {
    QFETCH(QString, language);
    QFETCH(double, zoom);
    QVERIFY(Localizer::instance().load(language));
    Look::setZoom(zoom);
    const auto natural = qScopeGuard([] { Look::setZoom(1.0); });
    postProduct("p-1", "Lubricating Eye Drops 10 ml", "Systane", 450);
    postProduct("p-2", "Lubricating Eye Drops 10 ml (B)", "Systane", 450);
    sale_->openForm();
    SaleItemRow* row = sale_->form->rowWidgets().first();
    row->searchField()->setFocus();
    QTest::keyClicks(row->searchField(), QStringLiteral("Drops"), Qt::NoModifier, 100);
    QTRY_COMPARE(shownNames(row).size(), 2);
    QTest::qWait(100);
    const FloatingDropdown* panel = row->dropdown();
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
      if (!label->isVisibleTo(panel) || label->text().isEmpty()) {
        continue;
      }
      const QRect place(label->mapTo(panel, QPoint(0, 0)), label->size());
      QVERIFY2(panel->rect().contains(place), qPrintable(QStringLiteral("outside the panel: ") + label->text()));
    }
    QVERIFY(!saveScreenshot(sale_->form.get(), QStringLiteral("sale_form_item_picker_%1_%2")
                                                   .arg(language)
                                                   .arg(static_cast<int>(zoom * 100)))
                 .isEmpty());
  }

  // The question before the save in the user's language, whole, "Yes, Print" the default.
  void shouldAskToPrintInTheUsersLanguage_data() {
    QTest::addColumn<QString>("language");
    for (const char* language : {"en", "ar", "ur"}) {
      QTest::newRow(language) << QString::fromLatin1(language);
    }
  }
  void shouldAskToPrintInTheUsersLanguage() {
    QFETCH(QString, language);
    QVERIFY(Localizer::instance().load(language));
    QWidget page;
    page.show();
    QCoro::connect(SalePrintQuestion::ask(&page), &page, [](bool) {});
    AppDialog* question = nullptr;
    QTRY_VERIFY((question = shownDialog(SalePrintQuestion::kObjectName)) != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(question));
    QCOMPARE(question->windowTitle(), l10n::text("sale_print_title"));
    if (language != QLatin1String("en")) {
      QVERIFY(!question->windowTitle().contains(QStringLiteral("Print")));
    }
    auto* yes = question->findChild<KitButton*>(SalePrintQuestion::kYesName);
    QCOMPARE(question->confirmButton(), yes);
    for (const KitButton* button : question->findChildren<KitButton*>()) {
      QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(QStringLiteral("cut short: ") + button->text()));
    }
    QVERIFY(!saveScreenshot(question, QStringLiteral("sale_print_question_") + language).isEmpty());
    question->reject();
  }

  // The owner's sale dialog with a customer typed: Escape asks first; Escape again keeps
  // editing with what was typed, Enter throws it away and closes the dialog.
  void shouldAskBeforeEscapeThrowsTypedInputAway() {
    CardDialog dialog(1100);
    AddSaleForm* form = showInDialog(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(QApplication::focusWidget(), form->nameField());
    QTest::keyClicks(form->nameField(), QStringLiteral("Walk-in"));
    QTest::keyClick(form->nameField(), Qt::Key_Escape);
    AppDialog* asking = nullptr;
    QTRY_VERIFY((asking = shownDialog("confirmDeleteDialog")) != nullptr);
    QVERIFY(dialog.isVisible());
    QTest::keyClick(asking, Qt::Key_Escape);
    QTRY_VERIFY(shownDialog("confirmDeleteDialog") == nullptr);
    QVERIFY(dialog.isVisible());
    QCOMPARE(form->nameField()->text(), QStringLiteral("Walk-in"));

    form->nameField()->setFocus();
    QTest::keyClick(form->nameField(), Qt::Key_Escape);
    QTRY_VERIFY((asking = shownDialog("confirmDeleteDialog")) != nullptr);
    QTest::keyClick(asking, Qt::Key_Return);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }

  void shouldCloseAnUntouchedSaleDialogOnEscape() {
    CardDialog dialog(1100);
    AddSaleForm* form = showInDialog(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(QApplication::focusWidget(), form->nameField());
    QTest::keyClick(form->nameField(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog.isVisible());
    QVERIFY(shownDialog("confirmDeleteDialog") == nullptr);
  }

 private:
  // The form as the owner's register shows it when narrow: in a dialog, closed after a save.
  AddSaleForm* showInDialog(CardDialog& dialog) {
    auto* form =
        new AddSaleForm(SaleFormServices{.api = *sale_->till.api, .printer = sale_->printer.get()}, false, [] {});
    (new QVBoxLayout(dialog.card()))->addWidget(form);
    dialog.open();
    return form;
  }

  // Where Tab from the focus went, when not to `next`.
  static QString missedTab(QWidget* next) {
    QWidget* from = QApplication::focusWidget();
    if (from == nullptr) {
      return QStringLiteral("nothing has the focus");
    }
    QTest::keyClick(from, Qt::Key_Tab);
    const QWidget* to = QApplication::focusWidget();
    if (to == next) {
      return {};
    }
    return QStringLiteral("Tab from a %1 went to a %2 (%3)")
        .arg(QString::fromLatin1(from->metaObject()->className()),
             to != nullptr ? QString::fromLatin1(to->metaObject()->className()) : QStringLiteral("nothing"),
             to != nullptr ? to->accessibleName() : QString());
  }

  void postProduct(const char* id, const char* name, const char* brand, int price) {
    const Json product{{"id", id},           {"user_id", "shop-1"}, {"name", name},  {"brand", brand},
                       {"selling_price", price}, {"quantity", 8},   {"category", "Medicine/Drops"}};
    QCOMPARE(sale_->till.owner.send("POST", QStringLiteral("/api/inventory/products"), product).status, 201);
  }

  std::unique_ptr<SaleFormTestbed> sale_;
};

ZZ_TEST_MAIN(sale_form_keys_test, SaleFormKeysTest)

#include "sale_form_keys_test.moc"
