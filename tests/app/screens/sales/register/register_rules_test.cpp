// The sales register's rules without a window: the paging bar, the table's cells, the
// register's sort columns, the statistics and the receipt card's differences from the
// paper.

#include <QDateTime>
#include <QTest>

#include <nlohmann/json.hpp>

#include "application_look.h"
#include "build_paths.h"
#include "json_qtest.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/sales/register/receipt_card_content.h"
#include "screens/sales/register/sales_paging.h"
#include "screens/sales/register/sales_row.h"
#include "screens/sales/register/sales_stats.h"
#include "services/receipts/sale_receipt.h"
#include "services/settings/tax_service.h"
#include "test_entries.h"

using Json = nlohmann::ordered_json;

namespace {

QString plain(const QString& text) { return l10n::withoutLeftToRightMarks(text); }

// The tax is never inclusive here, so the rate is added on top: 15 % on 1,000.00 is 150.00.
TaxSettings::Values taxAt(double percentage, bool enabled) {
  TaxSettings::Values tax;
  tax.isTaxEnabled = enabled;
  tax.taxPercentage = percentage;
  tax.isTaxInclusive = false;
  return tax;
}

}  // namespace

// A test named X runs once for each row that X_data() adds. QFETCH finds a value by the column's
// name, and its type must be the one given to addColumn, so a renamed or retyped column has to
// change in both places.
class RegisterRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    useApplicationAssets(build_paths::sourceAssetsDir());
    QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  }
  // Tax is off before every test and data row. shouldShareThePapersTotals() switches it on in the
  // shared settings, and this puts it back.
  void init() { TaxService::settings().set(taxAt(15, false)); }

  void shouldShowThePagesRangeAndButtons_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("range");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");

    // The range runs from page × limit + 1 up to the page's end or the total, whichever is
    // smaller. Page 2 by 10 of 25 starts at 21 and stops at 25, not 30.
    QTest::newRow("first of 25 by 10") << 0 << 10 << 25 << "Showing 1 to 10 of 25" << false << true;
    QTest::newRow("last of 25 by 10") << 2 << 10 << 25 << "Showing 21 to 25 of 25" << true << false;
    // An empty list starts at 0 as well, where the plain sum would give 1.
    QTest::newRow("nothing") << 0 << 20 << 0 << "Showing 0 to 0 of 0" << false << false;
    // The second page ends exactly on the total of 20, so there is no next page. A check for a
    // full page would wrongly offer an empty third one.
    QTest::newRow("exactly full") << 1 << 10 << 20 << "Showing 11 to 20 of 20" << true << false;
  }

  void shouldShowThePagesRangeAndButtons() {
    QFETCH(QString, range);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    QFETCH(int, page);
    QFETCH(int, limit);
    QFETCH(int, total);
    const SalesPaging paging{page, limit, total};

    QCOMPARE(plain(paging.rangeText()), range);
    QCOMPARE(paging.hasPrevious(), previous);
    QCOMPARE(paging.hasNext(), next);
    // Pages count from 0 inside and from 1 on screen: page 2 reads "Page 3".
    QCOMPARE(plain(paging.pageText()), QStringLiteral("Page %1").arg(page + 1));
  }

  void shouldAskForAnotherPageSizeOnly() {
    const SalesPaging paging{0, 20, 57};

    // Choosing the size already in use gives nothing, so a caller can tell that there is nothing
    // to fetch again.
    QCOMPARE(paging.chosenSize(20), std::nullopt);
    QCOMPARE(paging.chosenSize(50), std::optional(50));
    QCOMPARE(plain(SalesPaging::sizeText(50)), QStringLiteral("50 per page"));
  }

  void shouldNormalizeAPhoneForItsChat_data() {
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("number");

    // Without the dash there are 11 digits starting with 0, and that 0 is replaced by 92.
    QTest::newRow("11 digits from 0, with a dash") << "0300-1234567" << "923001234567";
    QTest::newRow("a plus, blanks and dashes") << "+92 300 123-4567" << "923001234567";
    // The same 11 digits after a plus keep their 0, as a plus marks the number as already
    // complete.
    QTest::newRow("a plus before an 11-digit 0 number") << "+03001234567" << "03001234567";
    QTest::newRow("10 digits") << "3001234567" << "3001234567";
    // The length counts too: 12 digits starting with 0 stay as they are, and so do 10 digits
    // without one.
    QTest::newRow("12 digits from 0") << "030012345678" << "030012345678";
    // Text without digits leaves an empty number, and the link is then the bare chat address.
    QTest::newRow("no digits") << "N/A" << "";
  }

  void shouldNormalizeAPhoneForItsChat() {
    QFETCH(QString, phone);
    QFETCH(QString, number);

    QCOMPARE(SalesRow::normalizePhone(phone), number);
    QCOMPARE(SalesRow::chatLink(phone).toString(), QStringLiteral("https://wa.me/") + number);
  }

  void shouldSortByTheRegistersColumns_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("sortBy");

    // The position in this list is the column's number, so a column put in between moves all the
    // later ones. The loop adds one data row for each name.
    const QStringList names{"name", "contact_number", "serial", "amount", "date", "type"};
    for (int column = 0; column < names.size(); ++column) {
      QTest::addRow("%d", column) << column << names.at(column);
    }
    // Any column outside 0 to 5 falls back to the time of creation.
    QTest::newRow("past the last") << 6 << "created_at";
    QTest::newRow("before the first") << -1 << "created_at";
  }

  void shouldSortByTheRegistersColumns() {
    QFETCH(int, column);
    QFETCH(QString, sortBy);

    QCOMPARE(SalesRow::sortColumn(column), sortBy);
  }

  void shouldShowARowsDateTypeAndSerial_data() {
    QTest::addColumn<Json>("sale");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("prescription");
    QTest::addColumn<QString>("line");

    // The expected day is converted to local time here too, so the test holds in every time zone:
    // 22:30 UTC on 1 March is already 2 March five hours further east.
    const QString lateEvening =
        QDateTime::fromString(QStringLiteral("2025-03-01T22:30:00Z"), Qt::ISODate).toLocalTime().toString("dd/MM/yyyy");
    // The type is matched in any case, and a marker after the bar is enough to make the row an
    // advance.
    QTest::newRow("UTC time in local time, advance marker")
        << Json{{"created_at", "2025-03-01T22:30:00Z"}, {"type", "Prescription"}, {"serial", "S-1"},
                {"remarks", "x | ADV_PAID: 500"}}
        << lateEvening << "#S-1" << true << "advance_cash";
    // "NULL" counts as no time whatever its case, and a missing serial shows as dashes. The word
    // "Advance" with a capital makes an advance without any marker.
    QTest::newRow("null as text, Advance in its case")
        << Json{{"created_at", "NULL"}, {"type", "prescription"}, {"remarks", "Advance taken"}} << "-"
        << "#----" << true << "advance_cash";
    // The lower-case word does not count for the row, so the sale reads as a cleared balance.
    QTest::newRow("no time, lower-case advance only")
        << Json{{"type", "prescription"}, {"remarks", "advance taken"}} << "-" << "#----" << true << "balance_clear";
    // A text that cannot be read as a time is shown as it stands, and a serial stored as a number
    // is accepted.
    QTest::newRow("a text that is no time") << Json{{"created_at", "yesterday"}, {"type", "product"}, {"serial", 42}}
                                            << "yesterday" << "#42" << false << "";
  }

  void shouldShowARowsDateTypeAndSerial() {
    QFETCH(QString, date);
    QFETCH(QString, serial);
    QFETCH(bool, prescription);
    QFETCH(QString, line);
    QFETCH(Json, sale);
    const SalesRow row = SalesRow::of(sale);

    QCOMPARE(row.date, date);
    QCOMPARE(row.serialCell(), serial);
    QCOMPARE(row.isPrescription(), prescription);
    // Only prescriptions have this line. The empty text given for the product row is a filler and
    // is not compared.
    if (row.isPrescription()) {
      QCOMPARE(row.prescriptionLineKey(), line);
    }
  }

  void shouldReadTheStatisticsLeniently() {
    // Mixes numbers, numbers as text and a text that is no number, and leaves the collected tax
    // out.
    const Json body{{"totalAmountSold", 1500.5},  {"totalRevenue", "1000.50"}, {"totalExpenses", "abc"},
                    {"netCashInHand", -20},       {"totalSalesCount", 12.9},   {"prescriptions", "15"}};

    const std::optional<SalesStats> stats = SalesStats::read(body);

    QVERIFY(stats);
    // Amounts are kept in hundredths: 1500.5 becomes 150050, and the text "1000.50" becomes
    // 100050. The unreadable "abc" counts as 0.
    QCOMPARE(stats->amountSold, 150050);
    QCOMPARE(stats->revenue, 100050);
    QCOMPARE(stats->expenses, 0);
    QCOMPARE(stats->netCashInHand, -2000);
    // A count loses its fraction instead of being rounded, so 12.9 is 12.
    QCOMPARE(stats->salesCount, 12);
    // 12 sales less 15 prescriptions gives -3. The difference is not raised to zero.
    QCOMPARE(stats->otherSales(), -3);
    // A missing tax stays missing, unlike the unreadable expenses, because taxShown() must tell it
    // from a zero.
    QCOMPARE(stats->taxCollected, std::nullopt);
  }

  // No figures is not zero figures.
  void shouldFindNoFiguresInAnAnswerWithoutThem_data() {
    QTest::addColumn<Json>("body");

    // This answer claims success, so read() cannot go by that flag. What counts is that none of
    // the figures are in it.
    QTest::newRow("the offline answer") << Json{{"data", Json::array()}, {"success", true}, {"offline", true},
                                                {"message", "Operating in offline mode"}};
    QTest::newRow("a list") << Json::array({1, 2});
    QTest::newRow("null") << Json();
  }

  void shouldFindNoFiguresInAnAnswerWithoutThem() {
    QFETCH(Json, body); QCOMPARE(SalesStats::read(body), std::nullopt); }

  void shouldShowTheServersTaxWheneverItSentOne_data() {
    QTest::addColumn<Json>("body");
    QTest::addColumn<qint64>("shown");

    // The zero is given as qint64 because a data value must have exactly its column's type. A
    // plain 0 would be an int.
    QTest::newRow("0.00 sent") << Json{{"totalRevenue", 1000}, {"totalTaxCollected", 0}} << qint64(0);
    QTest::newRow("a figure sent") << Json{{"totalRevenue", 1000}, {"totalTaxCollected", "12.34"}} << qint64(1234);
    // Nothing was sent, so the rate is applied to the revenue: 15 % of 1,000.00 is 150.00, or
    // 15000 hundredths.
    QTest::newRow("none sent: 15 % on the revenue") << Json{{"totalRevenue", 1000}} << qint64(15000);
  }

  void shouldShowTheServersTaxWheneverItSentOne() {
    QFETCH(Json, body);
    QFETCH(qint64, shown);
    const std::optional<SalesStats> stats = SalesStats::read(body);

    QVERIFY(stats);
    // The rate is handed in. The shared settings have tax switched off at this point, so the 15 %
    // can only come from the argument.
    QCOMPARE(stats->taxShown(taxAt(15, true)), shown);
  }

  void shouldHeadThePeriod_data() {
    QTest::addColumn<std::optional<QDateTime>>("from");
    QTest::addColumn<std::optional<QDateTime>>("to");
    QTest::addColumn<QString>("heading");

    const QDate today(2026, 3, 2);
    const QDateTime start(today, QTime(0, 0));
    const QDateTime end(today, QTime(23, 59, 59));
    QTest::newRow("today to today") << std::optional(start) << std::optional(end) << "Live cash register: today";
    // An open end still counts as today when the period starts today. The empty optional is
    // written with its type, since the column would not take a bare nullopt.
    QTest::newRow("today, open end") << std::optional(start) << std::optional<QDateTime>() << "Live cash register: today";
    QTest::newRow("yesterday to today") << std::optional(start.addDays(-1)) << std::optional(end)
                                        << "Sales statistics: 01 Mar 2026 – 02 Mar 2026";
    // Without a start the end is ignored, and the heading speaks of all time.
    QTest::newRow("no start") << std::optional<QDateTime>() << std::optional(end) << "Sales statistics: all time";
  }

  void shouldHeadThePeriod() {
    QFETCH(QString, heading);
    QFETCH(std::optional<QDateTime>, from);
    QFETCH(std::optional<QDateTime>, to);

    // Today is passed in as a fixed date, so the headings do not depend on the day the test runs.
    QCOMPARE(plain(SalesStats::heading(from, to, QDate(2026, 3, 2))), heading);
  }

  void shouldReadMarkersOnlyAfterTheBar_data() {
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<bool>("advance");
    QTest::addColumn<QString>("shownRemarks");
    QTest::addColumn<QString>("advanceAmount");

    // The note before the first bar is what remains as remarks, and the paid amount comes from the
    // marker.
    QTest::newRow("markers after a note") << "Deliver Friday | ADV_PAID: 500 | ADV_DATE: 01/12/2026" << true
                                          << "Deliver Friday" << "500";
    // With no bar before it, ADV_PAID is plain text: the remarks stay whole, the amount is "0" and
    // the sale is no advance.
    QTest::newRow("markers from the start") << "ADV_PAID: 500 | ADV_DATE: 01/12/2026" << false
                                            << "ADV_PAID: 500 | ADV_DATE: 01/12/2026" << "0";
    // The word "advance" alone makes the card an advance, even in lower case, which SalesRow does
    // not accept. The marker is still not read, so the amount is the sale's own 300 and not 500.
    QTest::newRow("from the start, the word advance") << "ADV_PAID: 500 advance" << true << "ADV_PAID: 500 advance"
                                                      << "300";
  }

  void shouldReadMarkersOnlyAfterTheBar() {
    QFETCH(bool, advance);
    QFETCH(QString, shownRemarks);
    QFETCH(QString, advanceAmount);
    QFETCH(QString, remarks);
    // The sale's amount differs from the 500 in the remarks, so the result shows which of the two
    // was used.
    const Json sale{{"type", "prescription"}, {"amount", 300}, {"remarks", remarks.toStdString()}};

    const ReceiptCardContent card = ReceiptCardContent::of(sale, QDateTime::currentDateTime());

    QCOMPARE(card.advancePayment, advance);
    QCOMPARE(card.markers.remarks, shownRemarks);
    QCOMPARE(card.markers.advanceAmount, advanceAmount);
    // The paper counts every one of them as an advance.
    QVERIFY(SaleReceipt::read(sale, {}, true, QDateTime::currentDateTime()).advancePayment);
  }

  void shouldDateTheCardWithTheSalesOwnTime_data() {
    QTest::addColumn<Json>("sale");
    QTest::addColumn<QString>("date");

    // The two fields name different days, so the result tells which one was taken.
    QTest::newRow("created_at first") << Json{{"created_at", "2026-03-05T10:00:00"}, {"date", "2026-03-01T10:00:00"}}
                                      << "05/03/2026";
    QTest::newRow("date without created_at") << Json{{"date", "2026-03-01T10:00:00"}} << "01/03/2026";
    QTest::newRow("neither") << Json{{"amount", 1}} << "";
  }

  void shouldDateTheCardWithTheSalesOwnTime() {
    QFETCH(QString, date);
    QFETCH(Json, sale);
    sale["type"] = "prescription";
    sale["amount"] = 250;

    // The clock is set to 2030, so a card that fell back on the present time would show 01/01/2030
    // instead of the sale's day or nothing.
    const ReceiptCardContent card = ReceiptCardContent::of(sale, QDateTime(QDate(2030, 1, 1), QTime(9, 0)));

    QCOMPARE(card.saleDate, date);
    // A prescription sale that is no advance: its final balance, dated with the sale.
    QVERIFY(card.showsFinalBalance);
    QCOMPARE(card.titleKey, QStringLiteral("final_delivery_invoice"));
  }

  void shouldShowTheFinalBalanceOnEveryPrescriptionSaleButAnAdvance_data() {
    QTest::addColumn<Json>("sale");
    QTest::addColumn<bool>("finalBalance");
    QTest::addColumn<QString>("paidLabel");

    QTest::newRow("no markers, no balance words") << Json{{"type", "prescription"}} << true << "amount_paid";
    // An item named "Balance" changes only the label of the paid amount. The final balance is
    // shown with or without it.
    QTest::newRow("a balance item") << Json{{"type", "prescription"}, {"products", {{{"product", "Balance"}}}}} << true
                                    << "current_paid_balance";
    QTest::newRow("an advance deposit") << Json{{"type", "prescription"}, {"remarks", "x | ADV_PAID: 10"}} << false
                                        << "current_paid_advance";
    QTest::newRow("a counter sale") << Json{{"type", "product"}} << false << "amount_paid";
  }

  void shouldShowTheFinalBalanceOnEveryPrescriptionSaleButAnAdvance() {
    QFETCH(Json, sale);
    QFETCH(bool, finalBalance);
    QFETCH(QString, paidLabel);
    const ReceiptCardContent card = ReceiptCardContent::of(sale, QDateTime::currentDateTime());

    QCOMPARE(card.showsFinalBalance, finalBalance);
    QCOMPARE(card.paidLabelKey, paidLabel);
  }

  // The card's totals are the paper's, whatever the tax settings and stored figures.
  void shouldShareThePapersTotals_data() {
    QTest::addColumn<Json>("sale");
    QTest::addColumn<bool>("taxEnabled");

    // Two frames at 100 make 200, and the discount of 25 leaves the 175 stored in the first sale.
    const Json items = Json::array({{{"product", "Frame"}, {"amount", 100}, {"quantity", 2}}});
    QTest::newRow("discount on items, no tax")
        << Json{{"products", items}, {"discount", 25}, {"subtotal", 175}, {"amount", 175}} << false;
    // Without items the totals have only the stored figures to go by. The discount comes as text,
    // and the stored tax is zero although tax is switched on.
    QTest::newRow("no items, stored figures, tax")
        << Json{{"amount", 115}, {"subtotal", 100}, {"discount", "5"}, {"tax_amount", 0}} << true;
    QTest::newRow("nothing to show") << Json{{"amount", 10}} << false;
  }

  void shouldShareThePapersTotals() {
    QFETCH(bool, taxEnabled);
    QFETCH(Json, sale);
    TaxService::settings().set(taxAt(15, taxEnabled));
    // Both readers get the same moment, so the clock cannot cause a difference between them.
    const QDateTime now = QDateTime::currentDateTime();

    const SaleReceiptTotals card = ReceiptCardContent::of(sale, now).receipt.totals;
    const SaleReceiptTotals paper = SaleReceipt::read(sale, {}, false, now).totals;

    // The card is compared with the paper and not with fixed numbers, so a change to how totals
    // are worked out must reach both.
    QCOMPARE(card.gross, paper.gross);
    QCOMPARE(card.discount, paper.discount);
    QCOMPARE(card.subtotal(), paper.subtotal());
    QCOMPARE(card.tax.amount, paper.tax.amount);
    QCOMPARE(card.paid, paper.paid);
    QCOMPARE(card.isEmpty(), paper.isEmpty());
  }

  // The paper hides the staff when its settings say so; the card never does.
  void shouldNameTheStaffWhateverTheReceiptSettings() {
    // One sale goes to both readers, so the name can only be missing through the way the paper is
    // read.
    const Json sale{{"actor_name", "Kim"}, {"actor_role", "staff"}};

    QCOMPARE(ReceiptCardContent::of(sale, QDateTime::currentDateTime()).receipt.staffName, QStringLiteral("Kim"));
    QCOMPARE(SaleReceipt::read(sale, {}, false, QDateTime::currentDateTime()).staffName, QString());
  }
};

ZZ_TEST_MAIN(register_rules_test, RegisterRulesTest)
#include "register_rules_test.moc"
