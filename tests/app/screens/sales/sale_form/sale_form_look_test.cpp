/*
 * Renders the sale form once per language against a local backend, saves a picture of it and
 * checks its layout and texts. Each run empties the till, stores three products, fills two rows
 * through the model and leaves the third row's item search open, so the footer and the option list
 * are both filled when the form is checked. The check walks the visible child widgets and collects
 * what it finds as text. Language and tax settings are shared by the whole process, so they are
 * put back after each test.
 */
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/customers/order/selectors/floating_dropdown.h"
#include "screens/sales/sale_form/add_sale_form.h"
#include "screens/sales/sale_form/sale_footer.h"
#include "screens/sales/sale_form/sale_item_row.h"
#include "screens/sales/sale_form/sale_option_list.h"
#include "screenshot.h"
#include "services/settings/tax_service.h"
#include "test_entries.h"
#include "till_testbed.h"

using Json = nlohmann::ordered_json;

namespace {

// What keeps the form from being whole: a child outside it, or a key shown in place of
// its translation.
QStringList faultsOf(QWidget* form) {
  QStringList faults;
  // The pattern must cover the whole text and needs at least one underscore between lowercase
  // words: "sale_print_title" counts as a key, while "Total" or "total" passes as ordinary text.
  static const QRegularExpression key(QStringLiteral("^[a-z]+(_[a-z]+)+$"));
  for (QWidget* child : form->findChildren<QWidget*>()) {
    // Children hidden within the form are skipped, since their geometry says nothing about what
    // the cashier sees.
    if (!child->isVisibleTo(form)) {
      continue;
    }
    // A child's own position is relative to its parent, so it is mapped to the form before the two
    // rectangles are compared.
    const QRect place(child->mapTo(form, QPoint(0, 0)), child->size());
    if (!form->rect().contains(place)) {
      faults << QStringLiteral("%1 outside at %2,%3 %4x%5")
                    .arg(QString::fromLatin1(child->metaObject()->className()))
                    .arg(place.x())
                    .arg(place.y())
                    .arg(place.width())
                    .arg(place.height());
    }
    if (auto* label = qobject_cast<QLabel*>(child); label != nullptr && key.match(label->text()).hasMatch()) {
      faults << QStringLiteral("untranslated: ") + label->text();
    }
  }
  return faults;
}

}  // namespace

// The sale form as the cashier sees it, in English and in Arabic: three rows, the tax
// lines and the item options open.
class SaleFormLookTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    till_ = std::make_unique<TillTestbed>();
  }
  void cleanup() {
    // Without this the Arabic texts and the enabled tax would carry over into whatever runs next
    // in the process.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    TaxService::settings().set({});
  }
  void cleanupTestCase() { till_.reset(); }

  void shouldShowTheFormWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << QStringLiteral("en");
    QTest::newRow("ar") << QStringLiteral("ar");
  }
  void shouldShowTheFormWhole() {
    QFETCH(QString, language);
    till_->reset();
    QVERIFY(Localizer::instance().load(language));
    TaxSettings::Values tax;
    tax.isTaxEnabled = true;
    TaxService::settings().set(tax);
    // All three names contain "Lens", so the search below must offer three options, the one with
    // no stock included.
    for (const auto& [id, name, price, stock] :
         {std::tuple{"p-1", "Lens Cleaner", 250, 3}, std::tuple{"p-2", "Lens Case", 120, 12},
          std::tuple{"p-3", "Lens Cloth", 40, 0}}) {
      const Json product{{"id", id},       {"user_id", "shop-1"}, {"name", name},  {"selling_price", price},
                         {"quantity", stock}, {"brand", "Zeiss"},  {"category", "Accessories"}};
      QCOMPARE(till_->owner.send("POST", QStringLiteral("/api/inventory/products"), product).status, 201);
    }
    AddSaleForm form(SaleFormServices{.api = *till_->api}, true, [] {});
    form.resize(1100, 760);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::keyClicks(form.nameField(), QStringLiteral("Amina Khan"));
    form.phoneField()->setText(QStringLiteral("0300 1234567"));
    SaleFormModel& model = form.model();
    // Picking into the last row appends an empty one, so the two picks turn one row into three and
    // index 2 below exists.
    model.pick(model.rows().first().id,
               {QStringLiteral("f-1"), QStringLiteral("frame"), QStringLiteral("Ray-Ban RB2140 (Black)"),
                QStringLiteral("1500")});
    model.setQuantity(model.rows().first().id, QStringLiteral("2"));
    model.pick(model.rows().at(1).id,
               {QStringLiteral("l-1"), QStringLiteral("lens"), QStringLiteral("Essilor Crizal"), QStringLiteral("800")});
    model.editDiscount(QStringLiteral("150"));
    SaleItemRow* third = form.rowWidgets().at(2);
    third->searchField()->setFocus();
    QTest::keyClicks(third->searchField(), QStringLiteral("Lens"));
    QTRY_COMPARE(third->options()->rows().size(), 3);
    QTRY_VERIFY(third->dropdown()->isOpen());
    QVERIFY(form.footer()->taxLines()->isVisible());
    // The marks are taken out first because one inside the text would break the plain substring
    // match, in Arabic above all.
    QCOMPARE(l10n::withoutLeftToRightMarks(form.footer()->taxLine()->text()).contains(QStringLiteral("(15%): +")),
             true);
    QTest::qWait(80);
    QVERIFY(!saveScreenshot(&form, QStringLiteral("sale_form_") + language).isEmpty());
    // The faults are gathered before the test fails, so one run reports them all, one to a line.
    const QStringList faults = faultsOf(&form);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
  }

 private:
  std::unique_ptr<TillTestbed> till_;
};

ZZ_TEST_MAIN(sale_form_look_test, SaleFormLookTest)

#include "sale_form_look_test.moc"
