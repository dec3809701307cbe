/*
 * Drives the sale form's model and the helpers around it directly: texts go in as the fields would
 * hand them over, and amounts come out as integers in minor units, so 1000 in a field is 100000
 * here. Most cases fill the first row, edit the discount or the net payable, and compare both the
 * text kept for the field and the amount used for the bill. The tax settings are shared by the
 * process and read by the model, so each test starts with tax off and a test that needs tax sets
 * it before building its model. The later tests cover stock labels, discount approval, the posted
 * record and the search helpers.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "l10n/localizer.h"
#include "application_look.h"
#include "build_paths.h"
#include "screens/sales/sale_form/inventory_search.h"
#include "screens/sales/sale_form/sale_approval.h"
#include "screens/sales/sale_form/sale_form_model.h"
#include "screens/sales/sale_form/sale_option_tiles.h"
#include "screens/sales/sale_form/sale_record.h"
#include "screens/sales/till/override_result.h"
#include "services/pos/pos_session.h"
#include "services/settings/tax_service.h"
#include "l10n/typed_money.h"
#include "test_entries.h"
#include "../till/till_session.h"

using Json = nlohmann::ordered_json;

namespace {

// Replaces the process-wide tax settings that the model reads. Percentage and inclusive have
// defaults, so a test that only wants tax off passes a single argument.
void useTax(bool enabled, double percentage = 15, bool inclusive = false) {
  TaxSettings::Values values;
  values.isTaxEnabled = enabled;
  values.taxPercentage = percentage;
  values.isTaxInclusive = inclusive;
  TaxService::settings().set(values);
}

// A model whose first row holds `price` × `quantity` of a named item.
void fillFirstRow(SaleFormModel& model, const QString& price, const QString& quantity = QStringLiteral("1")) {
  // Rows are addressed by id, not by position. The model must still have a row here, as a new or
  // reset one does; after the only row is removed there is no first one to take.
  const int id = model.rows().first().id;
  model.setName(id, QStringLiteral("Frame"));
  model.setQuantity(id, quantity);
  model.setPrice(id, price);
}

}  // namespace

// The sale form's rules without its widgets: the bill and the two-way footer, the item
// rule, picking and merging, the stepper, the approval rule and the record.
class SaleFormModelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    // Several checks compare whole English texts, such as the stock label and the approval reason,
    // so the language is fixed before any of them run.
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }
  void init() { useTax(false); }

  void shouldStartWithAnEmptyNetAndNoDiscount() {
    SaleFormModel model;
    QCOMPARE(model.rows().size(), 1);
    QCOMPARE(model.discountText(), QStringLiteral("0.00"));
    // A new model leaves the net text empty, whereas reset() writes "0.00" into it; the two
    // starting states differ and both are pinned by tests.
    QCOMPARE(model.netText(), QString());
  }

  // The discount typed is kept as typed but used only up to the bill.
  void shouldClampATypedDiscountToTheBill_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("gross");
    QTest::addColumn<qint64>("discount");
    QTest::addColumn<QString>("net");
    // 500 × 2 is 1000.00, or 100000 minor units; taking off 150.00 leaves 850.00.
    QTest::newRow("within the bill") << "500" << "2" << "150" << qint64(100000) << qint64(15000) << "850.00";
    // The typed 1500 exceeds the bill of 1000.00, so only 100000 minor units are used and the net
    // stops at 0.00 instead of going negative.
    QTest::newRow("above the bill") << "500" << "2" << "1500" << qint64(100000) << qint64(100000) << "0.00";
    // The bill multiplies by 1.5 and gives 150.00, although a row with such a quantity is not
    // accepted as an item when the sale is saved.
    QTest::newRow("a fractional quantity counts") << "100" << "1.5" << "0" << qint64(15000) << qint64(0) << "150.00";
    QTest::newRow("unreadable text is no discount") << "100" << "1" << "." << qint64(10000) << qint64(0) << "100.00";
    QTest::newRow("unreadable price is nothing") << "1.2.3" << "4" << "0" << qint64(0) << qint64(0) << "0.00";
  }
  void shouldClampATypedDiscountToTheBill() {
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, typed);
    QFETCH(qint64, gross);
    QFETCH(qint64, discount);
    QFETCH(QString, net);
    SaleFormModel model;
    fillFirstRow(model, price, quantity);
    model.editDiscount(typed);
    QCOMPARE(model.gross(), gross);
    QCOMPARE(model.discount(), discount);
    // The text must stay exactly as typed even when the amount used is smaller: "1500" remains in
    // the field while discount() gives 100000. Rewriting it would change the field under the
    // cashier's hands.
    QCOMPARE(model.discountText(), typed);
    QCOMPARE(model.netText(), net);
  }

  // A net payable typed gives the discount that reaches it, rounded to the minor unit
  // halves away from zero; an amount no discount reaches is kept as typed.
  void shouldDeriveTheDiscountFromATypedNet_data() {
    QTest::addColumn<bool>("taxOn");
    QTest::addColumn<double>("percentage");
    QTest::addColumn<bool>("inclusive");
    QTest::addColumn<QString>("typedNet");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<qint64>("net");
    // The tax is charged after the discount, so the net is divided by 1.15 first: 920 / 1.15 =
    // 800, and 1000 - 800 = 200.00.
    QTest::newRow("15 % on top") << true << 15.0 << false << "920" << "200.00" << qint64(92000);
    QTest::newRow("no tax") << false << 0.0 << false << "920" << "80.00" << qint64(92000);
    // With prices that include tax the net is compared with the bill directly: 1000 - 920 = 80.00,
    // the same as without tax.
    QTest::newRow("tax included") << true << 15.0 << true << "920" << "80.00" << qint64(92000);
    // At 100 % the taxable part is 1000.03 / 2 = 500.015, which leaves a discount of 499.985. That
    // is exactly half a minor unit, and it goes up to 499.99.
    QTest::newRow("a half rounds away from zero") << true << 100.0 << false << "1000.03" << "499.99" << qint64(100003);
    // A discount cannot raise the bill, so it stays at 0.00 while the net keeps the typed 1200.00.
    QTest::newRow("above the bill") << false << 0.0 << false << "1200" << "0.00" << qint64(120000);
    // An empty net counts as 0, so the discount becomes the whole bill of 1000.00 while the field
    // stays empty.
    QTest::newRow("nothing") << false << 0.0 << false << "" << "1000.00" << qint64(0);
  }
  void shouldDeriveTheDiscountFromATypedNet() {
    QFETCH(bool, taxOn);
    QFETCH(double, percentage);
    QFETCH(bool, inclusive);
    QFETCH(QString, typedNet);
    QFETCH(QString, discount);
    QFETCH(qint64, net);
    useTax(taxOn, percentage, inclusive);
    SaleFormModel model;
    fillFirstRow(model, QStringLiteral("1000"));
    model.editNet(typedNet);
    QCOMPARE(model.discountText(), discount);
    QCOMPARE(model.netText(), typedNet);
    QCOMPARE(model.net(), net);
  }

  // What the form writes into its own fields is not taken for the cashier's edit.
  void shouldIgnoreItsOwnWritesToTheFooter() {
    SaleFormModel model;
    fillFirstRow(model, QStringLiteral("1000"));
    // Stands in for a form whose fields report a change when the model writes to them: both edits
    // arrive while totalsChanged is being emitted. If the model took them, the discount would end
    // at 999 instead of 100, or the two fields would keep setting each other off.
    connect(&model, &SaleFormModel::totalsChanged, &model, [&model] {
      model.editNet(model.netText());
      model.editDiscount(QStringLiteral("999"));
    });
    model.editDiscount(QStringLiteral("100"));
    QCOMPARE(model.discount(), qint64(10000));
    QCOMPARE(model.net(), qint64(90000));
    QCOMPARE(model.discountText(), QStringLiteral("100"));
  }

  void shouldRewriteBothFieldsWhenARowChanges() {
    SaleFormModel model;
    fillFirstRow(model, QStringLiteral("1000"));
    model.editDiscount(QStringLiteral("300"));
    // The later edit wins: 650 typed as net replaces the discount of 300 with 350.00.
    model.editNet(QStringLiteral("650"));
    // The bill falls to 200.00, below the discount of 350.00 in force, so the discount is cut to
    // 200.00 and the net is 0.00. Unlike a typed discount, both texts are rewritten here.
    model.setPrice(model.rows().first().id, QStringLiteral("200"));
    QCOMPARE(model.discountText(), QStringLiteral("200.00"));
    QCOMPARE(model.netText(), QStringLiteral("0.00"));
  }

  void shouldResetToOneEmptyRowAndZeroes() {
    SaleFormModel model;
    fillFirstRow(model, QStringLiteral("1000"));
    model.addRow();
    model.editDiscount(QStringLiteral("10"));
    model.reset();
    QCOMPARE(model.rows().size(), 1);
    QCOMPARE(model.rows().first().name, QString());
    QCOMPARE(model.rows().first().quantity, QStringLiteral("1"));
    QCOMPARE(model.discountText(), QStringLiteral("0.00"));
    QCOMPARE(model.netText(), QStringLiteral("0.00"));
    QCOMPARE(model.gross(), qint64(0));
  }

  // A row is an item with a name, a price above 0 and a whole quantity above 0. A row
  // charged in the bill that is not one stops the save; one that charges nothing does not.
  void shouldTellItemsFromChargedRowsThatAreNone_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("isItem");
    QTest::addColumn<SaleRow::Mark>("mark");
    QTest::addColumn<qint64>("gross");
    const SaleRow::Mark none = SaleRow::Mark::None;
    const SaleRow::Mark incomplete = SaleRow::Mark::Incomplete;
    // Every gross in this table includes the 10.00 of the sound first row: 100 × 2 + 10 = 210.00,
    // or 21000. The blanks around the name are there to show that the item carries it trimmed.
    QTest::newRow("item") << " Frame " << "100" << "2" << true << none << qint64(21000);
    QTest::newRow("no name") << "" << "100" << "1" << false << incomplete << qint64(11000);
    QTest::newRow("blank name") << "  " << "100" << "1" << false << incomplete << qint64(11000);
    QTest::newRow("fractional quantity") << "Frame" << "100" << "1.5" << false << incomplete << qint64(16000);
    // A negative quantity is still charged, 10 - 100 = -90.00, so the row must be marked; if it
    // were passed over in silence, the bill would include a row that the items leave out.
    QTest::newRow("negative quantity") << "Frame" << "100" << "-1" << false << incomplete << qint64(-9000);
    // With nothing charged, the row can be left out of the items without changing the bill, so it
    // gets no mark.
    QTest::newRow("no price") << "Frame" << "" << "1" << false << none << qint64(1000);
    QTest::newRow("zero quantity") << "Frame" << "100" << "0" << false << none << qint64(1000);
    QTest::newRow("empty row") << "" << "" << "1" << false << none << qint64(1000);
    // The product runs to more than ten million million, so the row is left out of the bill
    // altogether and the gross stays at the first row's 1000.
    QTest::newRow("a barcode scanned into the quantity")
        << "Cloth" << "1.25" << "8901234567890" << false << SaleRow::Mark::TooLarge << qint64(1000);
    // 500000000 × 2 is 1000000000.00, one minor unit above the largest amount accepted,
    // 999999999.99.
    QTest::newRow("just above the largest amount")
        << "Implant" << "500000000" << "2" << false << SaleRow::Mark::TooLarge << qint64(1000);
    QTest::newRow("the largest amount") << "Implant" << "999999999.99" << "1" << true << none
                                        << qint64(99'999'999'999 + 1000);
  }
  void shouldTellItemsFromChargedRowsThatAreNone() {
    QFETCH(QString, name);
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(bool, isItem);
    QFETCH(SaleRow::Mark, mark);
    SaleFormModel model;
    const int first = model.rows().first().id;
    model.setName(first, QStringLiteral("Case"));
    model.setPrice(first, QStringLiteral("10"));
    const int tested = model.addRow();
    model.setName(tested, name);
    model.setPrice(tested, price);
    model.setQuantity(tested, quantity);
    // The bill is read before items() is called, so it has to be right without the check that a
    // save makes.
    QTEST(model.gross(), "gross");
    const SaleFormModel::Items items = model.items();
    QCOMPARE(items.items.size(), isItem ? 2 : 1);
    // Faulty rows are reported by id, and only the tested row may appear: the first row is
    // complete in every case.
    QCOMPARE(items.faultyRows, mark != SaleRow::Mark::None ? QList<int>{tested} : QList<int>{});
    QCOMPARE(model.row(tested)->mark, mark);
    if (isItem) {
      QCOMPARE(items.items.last().name, name.trimmed());
    }
    // An edit of the marked row takes the mark away.
    model.setName(tested, QStringLiteral("Lens"));
    QCOMPARE(model.row(tested)->mark, SaleRow::Mark::None);
  }

  // Whatever net payable is typed, the parts the sale posts add up to it: the bill less
  // the discount is what the tax is charged on (or, where prices include tax, what the
  // customer pays), and that with the tax is the amount. At 15 % on top about one typed
  // amount in eight is one no discount reaches to the minor unit.
  void shouldPostPartsThatAddUpToATypedNet_data() {
    QTest::addColumn<bool>("taxOn");
    QTest::addColumn<double>("percentage");
    QTest::addColumn<bool>("inclusive");
    QTest::newRow("15 % on top") << true << 15.0 << false;
    QTest::newRow("8.25 % on top") << true << 8.25 << false;
    QTest::newRow("15 % inside") << true << 15.0 << true;
    QTest::newRow("8.25 % inside") << true << 8.25 << true;
    QTest::newRow("no tax") << false << 0.0 << false;
  }
  void shouldPostPartsThatAddUpToATypedNet() {
    QFETCH(bool, taxOn);
    QFETCH(double, percentage);
    QFETCH(bool, inclusive);
    useTax(taxOn, percentage, inclusive);
    SaleFormModel model;
    fillFirstRow(model, QStringLiteral("1000"));
    // Turns a double in currency units into whole minor units, so that the sums below are compared
    // exactly and not through floating point. The result is dereferenced unchecked, which needs an
    // amount that converts.
    const auto minor = [](double units) { return *TypedMoney::fromUnits(units); };
    // Walks every minor unit from 850.00 to 950.00, 10001 amounts for each tax setup, because
    // rounding trouble shows only at some of them. The whole range lies below the bill of 1000.00,
    // so netAboveBill() must stay false throughout.
    for (qint64 typed = 85000; typed <= 95000; ++typed) {
      model.editNet(SaleFormModel::fieldText(typed));
      const TaxCalculationResult tax = model.tax();
      const qint64 taxable = minor(tax.subtotal);
      const qint64 charged = minor(tax.taxAmount);
      QVERIFY(!model.netAboveBill());
      QCOMPARE(model.net(), typed);
      // Tax on top is added to what the discount leaves, while included tax is already inside it.
      // For 920 at 15 % on top: 1000 - 200 + 120 = 920; with tax inside: 1000 - 80 = 920.
      QCOMPARE(model.gross() - model.discount() + (taxOn && !inclusive ? charged : 0), typed);
      if (taxOn) {
        QCOMPARE(taxable + charged, typed);
        // Within a minor unit of the rate's tax on what it is charged on.
        QVERIFY(std::abs(double(charged) - double(taxable) * percentage / 100) <= 1);
      }
      SaleRecord::Inputs inputs;
      inputs.gross = model.gross();
      inputs.discount = model.discount();
      inputs.net = model.net();
      inputs.tax = tax;
      // The record holds its amounts as doubles, so the parts are checked again after that
      // conversion: subtotal and tax must still add up to the amount once read back as minor
      // units.
      const Json record = SaleRecord::build(Json::object(), inputs);
      if (taxOn) {
        QCOMPARE(minor(record.at("subtotal").get<double>()) + minor(record.at("tax_amount").get<double>()),
                 minor(record.at("amount").get<double>()));
      }
    }
  }

  // 900.10 typed at 15 % on 1000: no discount gives 900.10 with the rounded tax, so the
  // tax is what the amount holds over its taxable part.
  void shouldTakeTheTaxOfATypedNetFromTheAmount() {
    useTax(true, 15, false);
    SaleFormModel model;
    fillFirstRow(model, QStringLiteral("1000"));
    model.editNet(QStringLiteral("900.10"));
    // 900.10 / 1.15 is about 782.696, so the discount rounds to 217.30 and leaves 782.70. The rate
    // alone would give 117.405 of tax, which rounds half up to 900.11 in total; taking 900.10 -
    // 782.70 gives 117.40 and keeps the typed amount.
    QCOMPARE(model.discountText(), QStringLiteral("217.30"));
    const TaxCalculationResult tax = model.tax();
    QCOMPARE(tax.subtotal, 782.7);
    QCOMPARE(tax.taxAmount, 117.4);
    QCOMPARE(tax.total, 900.1);
  }

  void shouldFindATypedNetAboveTheBillWithItsTax_data() {
    QTest::addColumn<bool>("inclusive");
    QTest::addColumn<QString>("typedNet");
    QTest::addColumn<bool>("above");
    // The highest net a sale can reach with no discount is the bill plus its tax, 1000 + 150 =
    // 1150.00, and that amount itself still counts as within the bill.
    QTest::newRow("the bill with its tax") << false << "1150" << false;
    QTest::newRow("a minor unit more") << false << "1150.01" << true;
    // Included tax adds nothing to the bill, so here the limit is 1000.00.
    QTest::newRow("inside: the bill") << true << "1000" << false;
    QTest::newRow("inside: a minor unit more") << true << "1000.01" << true;
  }
  void shouldFindATypedNetAboveTheBillWithItsTax() {
    QFETCH(bool, inclusive);
    QFETCH(QString, typedNet);
    useTax(true, 15, inclusive);
    SaleFormModel model;
    fillFirstRow(model, QStringLiteral("1000"));
    model.editNet(typedNet);
    QTEST(model.netAboveBill(), "above");
  }

  void shouldMergeAPickHeldByAnotherRow() {
    SaleFormModel model;
    const int first = model.rows().first().id;
    const SaleFormModel::Pick frame{QStringLiteral("f-1"), QStringLiteral("frame"), QStringLiteral("Ray-Ban RB1"),
                                    QStringLiteral("1500")};
    QCOMPARE(model.pick(first, frame), SaleFormModel::Placed::IntoRow);
    QCOMPARE(model.rows().size(), 2);  // the last row was filled: a new one follows
    const int second = model.rows().last().id;
    model.setName(second, QStringLiteral("Ray"));
    // The first row already holds this id and kind, so its quantity rises to 2 and the second row
    // is emptied, with the typed "Ray" gone too. No row is appended, and the gross becomes 2 ×
    // 1500.00 = 300000 minor units.
    QCOMPARE(model.pick(second, frame), SaleFormModel::Placed::MergedIntoOther);
    QCOMPARE(model.rows().size(), 2);
    QCOMPARE(model.row(first)->quantity, QStringLiteral("2"));
    QCOMPARE(model.row(second)->name, QString());
    QCOMPARE(model.row(second)->itemId, std::nullopt);
    QCOMPARE(model.gross(), qint64(300000));
    // The same id of another kind is another item.
    QCOMPARE(model.pick(second, {frame.itemId, QStringLiteral("lens"), QStringLiteral("Lens"), QStringLiteral("9")}),
             SaleFormModel::Placed::IntoRow);
    QCOMPARE(model.rows().size(), 3);
    // A pick into a row above the last appends nothing.
    QCOMPARE(model.pick(first, {QStringLiteral("p-9"), QStringLiteral("product"), QStringLiteral("Cloth"),
                                QStringLiteral("5")}),
             SaleFormModel::Placed::IntoRow);
    QCOMPARE(model.rows().size(), 3);
    QCOMPARE(model.row(first)->price, QStringLiteral("5"));
  }

  void shouldStepTheQuantity_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("afterMinus");
    QTest::addColumn<QString>("afterPlus");
    // The minus button stops at 1: it neither reaches 0 nor removes the row.
    QTest::newRow("1") << "1" << "1" << "2";
    QTest::newRow("3") << "3" << "2" << "4";
    // A quantity that is not a whole number has nothing to step from: minus leaves the text alone,
    // and plus starts over at 1. The fractional 2.5 below is treated the same way.
    QTest::newRow("unreadable") << "abc" << "abc" << "1";
    QTest::newRow("fractional") << "2.5" << "2.5" << "1";
  }
  void shouldStepTheQuantity() {
    QFETCH(QString, quantity);
    QFETCH(QString, afterMinus);
    QFETCH(QString, afterPlus);
    SaleFormModel model;
    const int id = model.rows().first().id;
    model.setQuantity(id, quantity);
    model.stepDown(id);
    QCOMPARE(model.row(id)->quantity, afterMinus);
    // The starting text is put back so that the step up is measured from it and not from the
    // result of the step down.
    model.setQuantity(id, quantity);
    model.stepUp(id);
    QCOMPARE(model.row(id)->quantity, afterPlus);
  }

  void shouldLeaveNoRowsAfterTheOnlyOneIsBinned() {
    SaleFormModel model;
    fillFirstRow(model, QStringLiteral("10"));
    model.removeRow(model.rows().first().id);
    // The model does not put an empty row back after the last removal, unlike reset(), so callers
    // must cope with an empty list before asking for the first row.
    QVERIFY(model.rows().isEmpty());
    QCOMPARE(model.gross(), qint64(0));
  }

  void shouldColourTheStock_data() {
    QTest::addColumn<Json>("quantity");
    QTest::addColumn<QString>("tone");
    QTest::addColumn<bool>("low");
    // Tone and the "(Low!)" note are separate rules: 3 and 5 both get the warning tone, but only 3
    // gets the note. From 6 on this table expects the success tone.
    QTest::newRow("3") << Json(3) << "warning" << true;
    QTest::newRow("5") << Json(5) << "warning" << false;
    QTest::newRow("6") << Json(6) << "success" << false;
    QTest::newRow("0") << Json(0) << "danger" << false;
    // A null quantity is shown like a stock of 0 and must not make the label fail.
    QTest::newRow("none") << Json(nullptr) << "danger" << false;
  }
  void shouldColourTheStock() {
    QFETCH(Json, quantity);
    QFETCH(QString, tone);
    QFETCH(bool, low);
    // The label has no parent to delete it, so the test owns it.
    const std::unique_ptr<QLabel> label(SaleOptionTiles::stockLabel(Json{{"quantity", quantity}}));
    QCOMPARE(label->property("tone").toString(), tone);
    QCOMPARE(label->text().contains(QStringLiteral("(Low!)")), low);
    QVERIFY(label->text().startsWith(QStringLiteral("Stock: ")));
  }

  void shouldAskForApprovalAboveTheLimitOnly_data() {
    QTest::addColumn<qint64>("discount");
    QTest::addColumn<std::optional<PosSession>>("session");
    QTest::addColumn<bool>("needed");
    // The column holds an optional session: a row's value must be of that very type.
    const auto session = [](const char* accountType, const Json& policy = Json::object()) {
      return std::optional<PosSession>(tillSession(QString::fromLatin1(accountType), policy));
    };
    const std::optional<PosSession> staff = session("staff");
    // The discounts are measured against a bill of 100000 minor units, so 10000 is exactly 10 %,
    // the limit for staff whose policy sets none of its own. Reaching the limit needs no approval;
    // 10001 does.
    QTest::newRow("exactly the limit") << qint64(10000) << staff << false;
    QTest::newRow("a minor unit above") << qint64(10001) << staff << true;
    QTest::newRow("owner") << qint64(90000) << session("owner") << false;
    QTest::newRow("admin") << qint64(90000) << session("admin") << false;
    // Without a till session there is no limit to compare with, so even 90 % passes without
    // approval.
    QTest::newRow("no till session") << qint64(90000) << std::optional<PosSession>() << false;
    QTest::newRow("fractional limit, at it")
        << qint64(12500) << session("staff", {{"max_discount_pct", 12.5}}) << false;
    // 12600 of 100000 is 12.6 %, just over 12.5. Were the limit cut to a whole number, the case
    // above at exactly 12.5 % would ask for approval as well.
    QTest::newRow("fractional limit, above")
        << qint64(12600) << session("staff", {{"max_discount_pct", 12.5}}) << true;
  }
  void shouldAskForApprovalAboveTheLimitOnly() {
    QFETCH(qint64, discount);
    QFETCH(std::optional<PosSession>, session);
    QFETCH(bool, needed);
    QCOMPARE(SaleApproval::percentAboveLimit(discount, 100000, session).has_value(), needed);
  }

  void shouldWriteTheApprovalReasonAndFields() {
    // The discount is written with one decimal in each case, 20 as "20.0%", while the limit drops
    // a trailing zero, 10 as "10%".
    QCOMPARE(SaleApproval::reason(12.6, 12.5), QStringLiteral("A discount of 12.6% is above the staff limit of 12.5%"));
    QCOMPARE(SaleApproval::reason(20, 10), QStringLiteral("A discount of 20.0% is above the staff limit of 10%"));
    // A pending approval writes its state alone; a granted one also names who approved it and the
    // approval's id, and its state reads "online".
    QCOMPARE(SaleApproval::fields({.approved = false, .pending = true}), (Json{{"discount_approval", "pending"}}));
    QCOMPARE(SaleApproval::fields({.approved = true, .approvedBy = QStringLiteral("erin"),
                                   .approvalId = QStringLiteral("apr-1")}),
             (Json{{"discount_approved_by", "erin"}, {"discount_approval_id", "apr-1"}, {"discount_approval", "online"}}));
  }

  void shouldWriteTheRecordInItsOrder() {
    SaleRecord::Inputs inputs{.shopId = QStringLiteral("shop-1"),
                              .name = QStringLiteral(" Amina "),
                              .phone = QStringLiteral("0300 "),
                              .serial = QStringLiteral("S-0042"),
                              .remarks = QString(),
                              .paymentMethod = QStringLiteral("Card"),
                              .gross = 115050,
                              .discount = 5050,
                              .net = 110000,
                              .tax = {1100.0, 0, 1100.0, 0},
                              .time = QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7, 42)),
                              .items = {{QStringLiteral("f-1"), QStringLiteral("frame"), QStringLiteral("Frame"), 115050, 1},
                                        {std::nullopt, std::nullopt, QStringLiteral("Cleaning"), 1, 2}}};
    // The approval fields passed in come first and the sale's own follow. Json is the ordered
    // kind, so keysOf() sees the order of insertion and the check below fails if a field moves.
    const Json record = SaleRecord::build(Json{{"discount_approval", "pending"}}, inputs);
    QCOMPARE(keysOf(record), QStringList({"discount_approval", "gross_amount", "user_id", "name", "contact_number",
                                          "serial", "remarks", "type", "subtotal", "discount", "tax_rate",
                                          "tax_amount", "amount", "payment_method", "date", "products_json"}));
    QCOMPARE(record["gross_amount"], Json(1150.5));
    QCOMPARE(record["name"], Json("Amina"));
    QCOMPARE(record["discount"], Json(50.5));
    QCOMPARE(record["amount"], Json(1100.0));
    // The milliseconds are padded to three digits, 42 as ".042", and no time zone is written.
    QCOMPARE(record["date"], Json("2026-03-14T09:05:07.042"));
    // The items are stored as a JSON string inside the record, so they are parsed before
    // comparing. Amounts turn from minor units into units, 1 into 0.01, and an item typed by hand
    // keeps its id and kind as null instead of dropping the keys.
    QCOMPARE(Json::parse(record["products_json"].get<std::string>()),
             Json::parse(R"([{"id":"f-1","inventory_type":"frame","product":"Frame","amount":1150.5,"quantity":1},
                             {"id":null,"inventory_type":null,"product":"Cleaning","amount":0.01,"quantity":2}])"));
    // The receipt's copy puts the cashier's name and role in front, leaves out the approval state
    // and the gross amount, and carries the items as a real array under "products" instead of the
    // string.
    const Json copy = SaleRecord::receiptCopy(record, tillSession(QStringLiteral("staff")));
    QCOMPARE(keysOf(copy), QStringList({"actor_name", "actor_role", "user_id", "name", "contact_number", "serial",
                                        "remarks", "type", "subtotal", "discount", "tax_rate", "tax_amount", "amount",
                                        "payment_method", "date", "products"}));
    QCOMPARE(copy["products"].size(), std::size_t(2));
    // Without gross, shop or session.
    inputs.gross = 0;
    inputs.shopId.reset();
    const Json bare = SaleRecord::build(Json::object(), inputs);
    // A gross of 0 leaves its key out, whereas a missing shop id is written as null.
    QVERIFY(!bare.contains("gross_amount"));
    QCOMPARE(bare["user_id"], Json(nullptr));
    // With no session there is no cashier to name, so the copy starts directly with the shop's
    // field.
    QCOMPARE(keysOf(SaleRecord::receiptCopy(bare, std::nullopt)).first(), QStringLiteral("user_id"));
  }

  void shouldNumberSerialsByTheMillisecondClock() {
    // The serial is made of the last four digits of the millisecond count, padded with zeros: a
    // count ending in 0042 gives "S-0042", not "S-42".
    QCOMPARE(SaleRecord::serial(1'700'000'000'042), QStringLiteral("S-0042"));
    QCOMPARE(SaleRecord::serial(1'700'000'019'999), QStringLiteral("S-9999"));
  }

  void shouldReadEachListsRecordAsAnOption_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Json>("record");
    QTest::addColumn<Json>("name");
    QTest::addColumn<Json>("price");
    QTest::addColumn<Json>("brand");
    // selling_price goes before price when both are there, and its value is passed on as it
    // stands: the text "7.50" stays text. The contact lens below has only price and falls back to
    // it.
    QTest::newRow("product") << "product" << Json{{"name", "Cloth"}, {"price", 5}, {"selling_price", "7.50"}}
                             << Json("Cloth") << Json("7.50") << Json(nullptr);
    QTest::newRow("contact lens") << "contact_lens" << Json{{"brand", "Acuvue"}, {"lens_type", "Daily"}, {"price", 40}}
                                  << Json("Acuvue Daily") << Json(40) << Json("Acuvue");
    // A null brand becomes an empty text, so the name is the model number alone with no blank in
    // front, and a record without either price gets 0.
    QTest::newRow("frame without brand") << "frame" << Json{{"brand", nullptr}, {"model_number", "RB1"}}
                                         << Json("RB1") << Json(0) << Json("");
    QTest::newRow("lens named") << "lens" << Json{{"name", "Blue cut"}, {"selling_price", 12.5}}
                                << Json("Blue cut") << Json(12.5) << Json("");
  }
  void shouldReadEachListsRecordAsAnOption() {
    QFETCH(QString, kind);
    QFETCH(Json, record);
    QFETCH(Json, name);
    QFETCH(Json, price);
    QFETCH(Json, brand);
    const Json option = InventorySearch::optionOf(kind, record);
    QCOMPARE(option["inventory_type"], Json(kind.toStdString()));
    QCOMPARE(option["display_name"], name);
    QCOMPARE(option["display_price"], price);
    // Reading with a default lets the product case pass, whose record names no brand: a missing
    // key counts as null here instead of throwing.
    QCOMPARE(option.value("brand", Json(nullptr)), brand);
  }

  void shouldFindRecentCustomersByNameOrPhone() {
    const QList<Json> recent{Json{{"name", "Amina Khan"}, {"contact_number", "0300111"}},
                             Json{{"name", "Bilal"}, {"contact_number", "0321999"}}};
    // The search ignores case and matches anywhere in the name or the phone number: "am" finds
    // "Amina Khan", "99" finds the end of 0321999, and "03" finds both numbers.
    QCOMPARE(SaleFormModel::matchingCustomers(recent, QStringLiteral("am")).size(), 1);
    QCOMPARE(SaleFormModel::matchingCustomers(recent, QStringLiteral("99")).size(), 1);
    QCOMPARE(SaleFormModel::matchingCustomers(recent, QStringLiteral("03")).size(), 2);
    QCOMPARE(SaleFormModel::matchingCustomers(recent, QStringLiteral("zz")).size(), 0);
  }
};

ZZ_TEST_MAIN(sale_form_model_test, SaleFormModelTest)

#include "sale_form_model_test.moc"
