/*
 * Feeds JSON sales to SaleReceipt::read and compares the fields it fills with table rows, with no
 * PDF involved. receiptOf() passes a fixed shop and time, but tax settings reach the code through
 * the shared TaxService, so a test that depends on them sets them before reading a sale, and
 * cleanup() restores the defaults. The marker table calls SaleAdvanceMarkers directly. QTEST
 * compares a value with the named column of the current row. Totals are in minor units, 20000
 * being 200.00.
 */
#include <QGuiApplication>
#include <QTest>

#include <nlohmann/json.hpp>

#include "build_paths.h"

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "services/receipts/sale_advance_markers.h"
#include "services/receipts/sale_receipt.h"
#include "services/settings/tax_service.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;

namespace {

// A shop that prints only its name.
const ShopService::Details kNamedShop{.shopName = QStringLiteral("Acme Optics"), .shopAddress = {}, .shopContactNumber = {}};
// Passed to read() as the current time. It becomes the receipt's date when a sale has no readable
// created_at.
const QDateTime kSaleTime(QDate(2026, 12, 16), QTime(18, 0));

// By default the shop adds 15 % on top of its prices; inclusive means that the prices already
// contain the tax.
TaxSettings::Values tax(bool enabled, double percent = 15, bool inclusive = false) {
  TaxSettings::Values values;
  values.isTaxEnabled = enabled;
  values.taxPercentage = percent;
  values.isTaxInclusive = inclusive;
  values.taxQrCodeType = QStringLiteral("none");
  return values;
}

// Two frames at 100 each.
Json twoFrames() { return Json::array({{{"product", "Frame"}, {"amount", 100}, {"quantity", 2}}}); }

// Keeps shop and time the same, so a test varies the sale and, where needed, the staff switch. Tax
// settings must already be in place when this is called.
SaleReceipt receiptOf(const Json& sale, bool showStaff = true) {
  return SaleReceipt::read(sale, kNamedShop, showStaff, kSaleTime);
}

}  // namespace

// What a sale receipt reads from its record before it is laid out: the totals block, the
// advance markers of the order and repair desks, the title and the staff line.
class SaleReceiptRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this after each row, failed ones included, so a row's tax settings cannot reach
  // the next row or a test that sets none.
  void cleanup() { TaxService::settings().set(TaxSettings::Values{}); }

  void shouldWorkOutTheTotalsBlock_data() {
    QTest::addColumn<Json>("sale");
    QTest::addColumn<TaxSettings::Values>("shop");
    QTest::addColumn<qint64>("gross");
    QTest::addColumn<qint64>("discount");
    QTest::addColumn<qint64>("taxAmount");
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("included");

    QTest::newRow("discount 25 on 200, stored subtotal 175, no tax")
        << Json{{"products", twoFrames()}, {"discount", 25}, {"subtotal", 175}, {"amount", 175}} << tax(false)
        << qint64(20000) << qint64(2500) << qint64(0) << 0.0 << false;
    // The stored 0 outranks the shop's 15 %. 200 was paid for goods worth 200, so a tax added now
    // would no longer match the money taken.
    QTest::newRow("a stored tax of 0 is none, though the shop taxes")
        << Json{{"products", twoFrames()}, {"tax_amount", 0}, {"amount", 200}} << tax(true) << qint64(20000)
        << qint64(0) << qint64(0) << 0.0 << false;
    // 200 + 11 = 211 is the amount, so the tax lies on top. It is taken as stored: 5 % of 200
    // would be 10, and the shop's 15 % would be 30.
    QTest::newRow("printed again: its own rate and tax, not the shop's 15 %")
        << Json{{"products", twoFrames()}, {"subtotal", 200}, {"tax_rate", 5}, {"tax_amount", 11}, {"amount", 211}}
        << tax(true) << qint64(20000) << qint64(0) << qint64(1100) << 5.0 << false;
    // The rate is stored as text here. With a tax of 0 it makes no difference, and nothing counts
    // as charged.
    QTest::newRow("printed again: a stored tax of 0 at its own rate is none")
        << Json{{"products", twoFrames()}, {"tax_rate", "5"}, {"tax_amount", 0}, {"amount", 200}} << tax(true)
        << qint64(20000) << qint64(0) << qint64(0) << 0.0 << false;
    QTest::newRow("printed again: sold with tax, though the shop has turned it off")
        << Json{{"products", twoFrames()}, {"tax_rate", 15}, {"tax_amount", 30}, {"amount", 230}} << tax(false)
        << qint64(20000) << qint64(0) << qint64(3000) << 15.0 << false;
    // 200 - 20 = 180 is what was paid, and 156.52 + 23.48 = 180 shows the tax already inside it,
    // as 180 * 15 / 115 = 23.48. The shop's settings say tax off and not inclusive, so this can
    // only come from the record.
    QTest::newRow("tax inside the prices: the discount is off the bill, the tax inside what is left")
        << Json{{"products", twoFrames()}, {"discount", 20}, {"subtotal", 156.52}, {"tax_rate", 15},
                {"tax_amount", 23.48}, {"amount", 180}}
        << tax(false) << qint64(20000) << qint64(2000) << qint64(2348) << 15.0 << true;
    // 1000 - 217.30 = 782.70, and 15 % of that is 117.405, rounded to 117.41. Together they make
    // 900.11, one minor unit above the 900.10 paid. The discount takes up the difference and
    // becomes 217.31, so the printed lines add up to the amount.
    QTest::newRow("a typed net payable whose tax the discount missed by a minor unit")
        << Json{{"products", Json::array({{{"product", "Frame"}, {"amount", 1000}, {"quantity", 1}}})},
                {"discount", 217.3}, {"subtotal", 782.7}, {"tax_rate", 15}, {"tax_amount", 117.41}, {"amount", 900.1}}
        << tax(true) << qint64(100000) << qint64(21731) << qint64(11741) << 15.0 << false;
    // 300 was handed over, so 300 is the whole bill. Adding the shop's 15 % would claim 345.
    QTest::newRow("an advance without tax of its own: none added on top")
        << Json{{"type", "prescription"}, {"remarks", "ADV_PAID:300"}, {"amount", 300}} << tax(true) << qint64(30000)
        << qint64(0) << qint64(0) << 0.0 << false;
    // With inclusive prices the tax is taken out of the advance: 300 * 15 / 115 = 39.13. The gross
    // stays 300, as nothing is added.
    QTest::newRow("an advance where prices include tax: the tax inside it")
        << Json{{"type", "prescription"}, {"remarks", "ADV_PAID:300"}, {"amount", 300}} << tax(true, 15, true)
        << qint64(30000) << qint64(0) << qint64(3913) << 15.0 << true;
    // The shop taxes and its prices include the tax, yet the type expense rules it out. 12.35 must
    // come out as 1235, without losing a minor unit in the conversion from a double.
    QTest::newRow("an expense never carries tax")
        << Json{{"type", "expense"}, {"amount", 12.35}, {"products_json", "[]"}} << tax(true, 8.25, true)
        << qint64(1235) << qint64(0) << qint64(0) << 0.0 << false;
    // With no items to add up, the stored subtotal of 300 is the bill before the discount: 300 -
    // 50 = 250.
    QTest::newRow("no items: the stored subtotal above the amount")
        << Json{{"subtotal", 300}, {"discount", 50}, {"amount", 250}} << tax(false) << qint64(30000) << qint64(5000)
        << qint64(0) << 0.0 << false;
    // With neither items nor subtotal the bill is worked out backwards, 175 + 25 = 200. Both
    // numbers are stored as text.
    QTest::newRow("no items, no subtotal: the amount and the discount")
        << Json{{"discount", "25"}, {"amount", "175"}} << tax(false) << qint64(20000) << qint64(2500) << qint64(0)
        << 0.0 << false;
    // Without an amount the two frames give the sum paid, and a discount that is no number counts
    // as 0.
    QTest::newRow("no amount: the items' total") << Json{{"products", twoFrames()}, {"discount", "oops"}} << tax(false)
                                                 << qint64(20000) << qint64(0) << qint64(0) << 0.0 << false;
    // The items come to 200 but 250 was paid. The gross is raised to 250, since a difference of
    // -50 must not turn into a negative discount.
    QTest::newRow("paid more than the items: no discount below zero")
        << Json{{"products", twoFrames()}, {"amount", 250}} << tax(false) << qint64(25000) << qint64(0) << qint64(0)
        << 0.0 << false;
  }

  void shouldWorkOutTheTotalsBlock() {
    QFETCH(Json, sale);
    QFETCH(TaxSettings::Values, shop);
    // Has to come before receiptOf(), which does not take the tax settings as an argument.
    TaxService::settings().set(shop);

    const SaleReceiptTotals totals = receiptOf(sale).totals;

    QTEST(totals.gross, "gross");
    QTEST(totals.discount, "discount");
    QTEST(totals.tax.amount, "taxAmount");
    // The rate is compared only when a tax is charged; without one its value is left open.
    if (totals.tax.charged()) {
      QTEST(totals.tax.rate, "rate");
    }
    QTEST(totals.tax.included, "included");
    // The rule behind the whole table: the printed lines must add up to what was paid. Tax inside
    // the prices adds nothing, 20000 - 2000 + 0 = 18000, while tax on top does, 100000 - 21731 +
    // 11741 = 90010.
    QCOMPARE(totals.gross - totals.discount + totals.tax.added(), totals.paid);
  }

  // Goods of 200 paid with 200 leave nothing to explain, so the block is empty. A discount of 1 is
  // enough to fill it.
  void shouldLeaveTheTotalsBlockEmptyWithoutDiscountAndTax() {
    TaxService::settings().set(tax(false));
    QVERIFY(receiptOf(Json{{"products", twoFrames()}, {"amount", 200}}).totals.isEmpty());
    QVERIFY(!receiptOf(Json{{"products", twoFrames()}, {"discount", 1}, {"amount", 199}}).totals.isEmpty());
  }

  // Decimals are kept as stored, without padding: 7.5 does not become 7.50, and 0.125 keeps all
  // three. The two rows at 15 differ just in the shop's inclusive setting, which decides the
  // wording here as the sale has no stored subtotal.
  void shouldLabelTheTaxWithItsRateAsStored_data() {
    QTest::addColumn<Json>("rate");
    QTest::addColumn<bool>("inclusive");
    QTest::addColumn<QString>("label");

    QTest::newRow("7.5 %") << Json(7.5) << false << "VAT (7.5%)";
    QTest::newRow("8.25 %") << Json(8.25) << false << "VAT (8.25%)";
    QTest::newRow("15 %") << Json(15) << false << "VAT (15%)";
    QTest::newRow("as text") << Json("0.125") << false << "VAT (0.125%)";
    QTest::newRow("inside the prices") << Json(15) << true << "VAT (15%) included";
  }

  void shouldLabelTheTaxWithItsRateAsStored() {
    QFETCH(Json, rate);
    QFETCH(bool, inclusive);
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
    TaxService::settings().set(tax(false, 15, inclusive));

    // A tax of 10 on 200 would be 5 %, a rate found in none of the rows, so a label worked out
    // from the amounts instead of the stored rate would fail.
    const SaleReceiptTotals totals =
        receiptOf(Json{{"products", twoFrames()}, {"tax_rate", rate}, {"tax_amount", 10}, {"amount", 210}}).totals;

    // The label may carry invisible left-to-right marks. They are removed first, or it would
    // differ from the plain text in the table.
    QTEST(l10n::withoutLeftToRightMarks(totals.tax.label()), "label");
  }

  // Remarks are split at the pipes. Marker segments are taken out and the rest is kept as the
  // note; without a marker the amount is 0 and the date N/A.
  void shouldReadTheAdvanceMarkers_data() {
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("date");

    QTest::newRow("a deposit with its note") << "Deliver Friday | ADV_PAID:500 | ADV_DATE:01/12/2026"
                                             << "Deliver Friday"
                                             << "500"
                                             << "01/12/2026";
    // ADV_AMT is read like ADV_PAID, and the blank after the colon is dropped. With nothing but
    // markers the note comes out empty.
    QTest::newRow("a balance clearance") << "ADV_AMT: 300 | ADV_DATE: 02/12/2026"
                                         << ""
                                         << "300"
                                         << "02/12/2026";
    QTest::newRow("a later segment wins") << "x | ADV_PAID:100 | ADV_PAID:200"
                                          << "x"
                                          << "200"
                                          << "N/A";
    // ADV_DATE counts only beside an amount marker. On its own it stays in the note, pipe
    // included, and its date is not read.
    QTest::newRow("a date alone is no marker") << "Call first | ADV_DATE:01/12/2026"
                                               << "Call first | ADV_DATE:01/12/2026"
                                               << "0"
                                               << "N/A";
    QTest::newRow("markers are case-sensitive") << "adv_paid:500"
                                                << "adv_paid:500"
                                                << "0"
                                                << "N/A";
  }

  void shouldReadTheAdvanceMarkers() {
    QFETCH(QString, remarks);

    const SaleAdvanceMarkers markers = SaleAdvanceMarkers::read(remarks);

    QTEST(markers.remarks, "shown");
    QTEST(markers.advanceAmount, "amount");
    QTEST(markers.advanceDate, "date");
  }

  // A deposit whose marker says 0 was posted before the amount was known: the sale's own
  // amount is the advance, dated with the receipt.
  void shouldTakeTheSaleAmountForAnAdvanceOfZero() {
    const SaleReceipt receipt = receiptOf(Json{
        {"type", "prescription"}, {"remarks", "ADV_PAID:0"}, {"amount", 300}, {"created_at", "2026-12-01T10:00:00"}});

    QVERIFY(receipt.advancePayment);
    // Comes from the amount of 300, as text like a marker read from remarks. The date in the next
    // check is the day of created_at, because the remarks have no ADV_DATE.
    QCOMPARE(receipt.markers.advanceAmount, QStringLiteral("300"));
    QCOMPARE(receipt.markers.advanceDate, QStringLiteral("01/12/2026"));
    QCOMPARE(receipt.markers.remarks, QString());
  }

  // The title is expected as a key and not as translated text, so no language has to be loaded.
  // The two flags are separate from it, as the repair rows show.
  void shouldTitleTheReceiptByItsKind_data() {
    QTest::addColumn<Json>("sale");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("advance");
    QTest::addColumn<bool>("balance");

    QTest::newRow("a cash sale") << Json{{"type", "product"}, {"payment_method", "Cash"}, {"products", twoFrames()}}
                                 << "counter_cash_invoice" << false << false;
    QTest::newRow("a card sale") << Json{{"type", "product"}, {"payment_method", "Card"}} << "counter_card_invoice"
                                 << false << false;
    QTest::newRow("a bank transfer") << Json{{"type", "product"}, {"payment_method", "Bank"}} << "counter_bank_invoice"
                                     << false << false;
    QTest::newRow("paid otherwise, or not said") << Json{{"type", "product"}, {"payment_method", "Others"}}
                                                 << "counter_sale_invoice" << false << false;
    // The note contains both final and balance, words that would make a prescription a final
    // delivery. The type expense is decided before the words are looked at.
    QTest::newRow("an expense, whatever its note says")
        << Json{{"type", "expense"}, {"remarks", "Final balance of the rent"}} << "expense_voucher" << false << false;
    // The type is matched in any letter case, unlike the markers in the remarks.
    QTest::newRow("an order's deposit") << Json{{"type", "Prescription"}, {"remarks", "ADV_PAID:500"}}
                                        << "advance_deposit_invoice" << true << false;
    // There is no marker here; the word in the item's text is enough to make this an advance.
    QTest::newRow("an advance named by an item")
        << Json{{"type", "prescription"}, {"products", Json::array({{{"product", "Advance for glasses"}}})}}
        << "advance_deposit_invoice" << true << false;
    // ADV_AMT tells of an advance paid earlier, so the sale is the balance and not a new deposit.
    QTest::newRow("an order's balance clearance")
        << Json{{"type", "prescription"},
                {"remarks", "ADV_AMT:500"},
                {"products", Json::array({{{"product", "Balance Clearance"}, {"amount", 700}}})}}
        << "final_delivery_invoice" << false << true;
    QTest::newRow("remarks that say final")
        << Json{{"type", "prescription"}, {"remarks", "Final payment"}} << "final_delivery_invoice" << false << true;
    // An item may have both fields, and name is read before product. Lens alone would not make
    // this a final delivery.
    QTest::newRow("an item's name before its product")
        << Json{{"type", "prescription"}, {"products", Json::array({{{"name", "final"}, {"product", "Lens"}}})}}
        << "final_delivery_invoice" << false << true;
    QTest::newRow("a repair") << Json{{"type", "repairing"}} << "repairing_job_voucher" << false << false;
    // A repair keeps its voucher title even when it clears a balance, and only the flag changes.
    // The leading pipe gives an empty segment, which must do no harm.
    QTest::newRow("a repair's charges cleared after its advance")
        << Json{{"type", "repairing"},
                {"remarks", "| ADV_AMT: 100 | ADV_DATE: 01/12/2026"},
                {"products", Json::array({{{"product", "Repairing Charges"}, {"amount", 400}}})}}
        << "repairing_job_voucher" << false << true;
  }

  void shouldTitleTheReceiptByItsKind() {
    QFETCH(Json, sale);

    const SaleReceipt receipt = receiptOf(sale);

    QTEST(receipt.titleKey, "title");
    QTEST(receipt.advancePayment, "advance");
    QTEST(receipt.balancePayment, "balance");
  }

  // A name is printed for the role staff in any letter case, with blanks trimmed. Without a role a
  // plain name passes but an e-mail address does not.
  void shouldNameOnlyStaff_data() {
    QTest::addColumn<Json>("sale");
    QTest::addColumn<bool>("showStaff");
    QTest::addColumn<QString>("staff");

    QTest::newRow("staff") << Json{{"actor_name", " Bilal "}, {"actor_role", "Staff"}} << true << "Bilal";
    QTest::newRow("no role, a name") << Json{{"created_by_name", "Bilal"}} << true << "Bilal";
    QTest::newRow("no role, an e-mail address") << Json{{"actor_name", "owner@acme.pk"}} << true << "";
    // The name is fine by itself; the role owner keeps it off the receipt.
    QTest::newRow("an owner") << Json{{"actor_name", "Ayesha"}, {"actor_role", "owner"}} << true << "";
    QTest::newRow("switched off") << Json{{"actor_name", "Bilal"}, {"actor_role", "staff"}} << false << "";
  }

  void shouldNameOnlyStaff() {
    QFETCH(Json, sale);
    QFETCH(bool, showStaff);

    QTEST(receiptOf(sale, showStaff).staffName, "staff");
  }

  // The time of day is dropped. A missing created_at and an unreadable one both lead to the day of
  // kSaleTime.
  void shouldDateTheReceiptWhenTheSaleWasMade_data() {
    QTest::addColumn<Json>("sale");
    QTest::addColumn<QString>("date");

    QTest::newRow("created_at") << Json{{"created_at", "2024-03-05T14:07:09"}} << "05/03/2024";
    QTest::newRow("none: today") << Json::object() << "16/12/2026";
    QTest::newRow("no date: today") << Json{{"created_at", "yesterday"}} << "16/12/2026";
  }

  void shouldDateTheReceiptWhenTheSaleWasMade() {
    QFETCH(Json, sale);

    QTEST(receiptOf(sale).dateText(), "date");
  }
};

// No time zone is set: the stored times in these rows have no UTC mark, so their days do not shift
// with the machine's zone. The assets path is needed by the label test, which loads English
// itself.
ZZ_TEST_ENTRY(sale_receipt_rules_test) {
  QGuiApplication app(argc, argv);
  Localizer::instance().setAssetsPath(build_paths::bundleAssetsDir());
  SaleReceiptRulesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "sale_receipt_rules_test.moc"
