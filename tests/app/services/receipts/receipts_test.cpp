/*
 * Runs table-driven checks on the receipt helpers with plain values, with no page drawn. A _data
 * method declares the columns and fills the rows; Qt Test then calls the method of the same name
 * once per row, where QFETCH finds values by column name, so names and types must agree between
 * the two. English is loaded before each row. Rules that depend on the current day get a fixed one
 * passed in, while the stored-date rows count on local time being UTC+5. Money is mostly compared
 * in minor units, 50000 being 500.00.
 */
#include "receipts_test.h"

#include <cmath>
#include <limits>

#include <QTest>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "l10n/localizer.h"
#include "services/receipts/receipt_dates.h"
#include "services/receipts/receipt_file_name.h"
#include "services/receipts/receipt_layout_style.h"
#include "services/receipts/receipt_paper.h"
#include "services/receipts/receipt_whatsapp_text.h"
#include "services/receipts/receipt_money.h"
#include "pdf_probe.h"

using Json = nlohmann::ordered_json;

namespace {

// A roll has no fixed length, so its page height is infinite. The value is used both as an
// expected result and as input for a roll made by hand.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

bool near(double actual, double expected) {
  return std::isinf(expected) ? std::isinf(actual) : std::abs(actual - expected) < 0.01;
}

// Makes a page from millimetres with default margins, for sizes that are not taken from
// ReceiptPaper::all(). An infinite height stays infinite when scaled, so a roll can be built this
// way too.
ReceiptPageFormat pageOf(double widthMillimetres, double heightMillimetres) {
  return {{widthMillimetres * kPointsPerMillimetre, heightMillimetres * kPointsPerMillimetre}, {}};
}

}  // namespace

// Qt Test calls this ahead of each row. If the language fails to load, the row fails here and its
// body is not run, which is clearer than a mismatch in some expected English text.
void ReceiptsTest::init() { QVERIFY(Localizer::instance().load(QStringLiteral("en"))); }

// The index is a position in ReceiptPaper::all(), so these rows depend on the order of that list.
// Sizes are in points: the 80 mm roll is as wide as its printed 73 mm, 73 * 72 / 25.4 = 206.93.
// Both rolls keep 3 mm above (8.50) and 4 mm below (11.34).
void ReceiptsTest::shouldGiveEachPaperItsPage_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<double>("width");
  QTest::addColumn<double>("height");
  QTest::addColumn<double>("side");
  QTest::addColumn<double>("top");
  QTest::addColumn<double>("bottom");

  QTest::newRow("57 mm roll, 2.5 mm sides") << 0 << 161.57 << kUnbounded << 7.09 << 8.50 << 11.34;
  QTest::newRow("80 mm roll printing 73 mm, 3.5 mm sides") << 1 << 206.93 << kUnbounded << 9.92 << 8.50 << 11.34;
  QTest::newRow("A4 with 15 mm margins") << 2 << 595.28 << 841.89 << 42.52 << 42.52 << 42.52;
  QTest::newRow("A5 with 10 mm margins") << 3 << 419.53 << 595.28 << 28.35 << 28.35 << 28.35;
}

void ReceiptsTest::shouldGiveEachPaperItsPage() {
  QFETCH(int, index);
  QFETCH(double, width);
  QFETCH(double, height);
  QFETCH(double, side);
  QFETCH(double, top);
  QFETCH(double, bottom);

  const ReceiptPageFormat format = ReceiptPaper::all().at(index).pageFormat();

  // near() yields just a bool, so the measured size is added to the message; without it a failure
  // would not tell how far off the page was.
  QVERIFY2(near(format.points.width(), width), qPrintable(QString::number(format.points.width(), 'f', 3)));
  QVERIFY2(near(format.points.height(), height), qPrintable(QString::number(format.points.height(), 'f', 3)));
  // One expected value serves both edges, so a page with uneven sides fails even if its width is
  // right.
  QVERIFY(near(format.marginPoints.left(), side));
  QVERIFY(near(format.marginPoints.right(), side));
  QVERIFY(near(format.marginPoints.top(), top));
  QVERIFY(near(format.marginPoints.bottom(), bottom));
}

void ReceiptsTest::shouldChooseTheLayoutByThePage_data() {
  QTest::addColumn<ReceiptPageFormat>("format");
  QTest::addColumn<double>("side");
  QTest::addColumn<double>("top");
  QTest::addColumn<double>("basePoints");
  QTest::addColumn<double>("titlePoints");
  QTest::addColumn<double>("logoMillimetres");
  QTest::addColumn<bool>("roll");

  QTest::newRow("57 mm roll") << ReceiptPaper::all().at(0).pageFormat() << 2.0 << 4.0 << 7.5 << 11.0 << 15.0 << true;
  QTest::newRow("73 mm roll: wider sides, larger type")
      << ReceiptPaper::all().at(1).pageFormat() << 3.0 << 4.0 << 8.5 << 13.0 << 18.0 << true;
  // 62 mm gets the style of 57 mm while 73 mm gets the larger one, so the switch lies somewhere
  // above 62 mm and no higher than 73 mm.
  QTest::newRow("62 mm roll is still narrow") << pageOf(62, kUnbounded) << 2.0 << 4.0 << 7.5 << 11.0 << 15.0 << true;
  QTest::newRow("A4: the largest type")
      << ReceiptPaper::all().at(2).pageFormat() << 12.0 << 12.0 << 10.5 << 14.5 << 22.0 << false;
  QTest::newRow("A5: the larger roll type")
      << ReceiptPaper::all().at(3).pageFormat() << 12.0 << 12.0 << 8.5 << 13.0 << 18.0 << false;
  // 297 x 210 mm is wider than A4 but takes the 8.5 point type of A5 instead of 10.5, so width
  // alone does not earn the largest type.
  QTest::newRow("A4 turned sideways is another page")
      << pageOf(297, 210) << 12.0 << 12.0 << 8.5 << 13.0 << 18.0 << false;
}

void ReceiptsTest::shouldChooseTheLayoutByThePage() {
  QFETCH(ReceiptPageFormat, format);
  QFETCH(double, side);
  QFETCH(double, top);
  QFETCH(double, basePoints);
  QFETCH(double, titlePoints);
  QFETCH(double, logoMillimetres);
  QFETCH(bool, roll);

  const ReceiptLayoutStyle style = ReceiptLayoutStyle::forFormat(format);

  QCOMPARE(style.sideMillimetres, side);
  QCOMPARE(style.topMillimetres, top);
  // The table has no column for the bottom: a style is expected to leave the same space below as
  // above.
  QCOMPARE(style.bottomMillimetres, top);
  QCOMPARE(style.basePoints, basePoints);
  QCOMPARE(style.titlePoints, titlePoints);
  QCOMPARE(style.logoMillimetres, logoMillimetres);
  QCOMPARE(style.roll, roll);
}

void ReceiptsTest::shouldShowStoredDatesInLocalTime_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("shown");

  // The test runs in Asia/Karachi (UTC+5).
  QTest::newRow("nothing") << "" << "";
  // A day without a time is taken as local midnight. Read as UTC midnight it would show 05:00 AM
  // instead.
  QTest::newRow("a day, as repair jobs store it") << "2024-03-05" << "05/03/2024,\n12:00 AM";
  QTest::newRow("local time") << "2024-03-05T14:30:00" << "05/03/2024,\n02:30 PM";
  QTest::newRow("with a blank for the T") << "2024-03-05 10:00:00" << "05/03/2024,\n10:00 AM";
  // The Z marks UTC: 22:30 plus 5 hours passes midnight and becomes 03:30, so the day moves from
  // the 5th to the 6th as well.
  QTest::newRow("UTC into the next local day") << "2024-03-05T22:30:00.000Z" << "06/03/2024,\n03:30 AM";
  // Text that cannot be read as a date is returned unchanged.
  QTest::newRow("not a date") << "next Friday" << "next Friday";
}

void ReceiptsTest::shouldShowStoredDatesInLocalTime() {
  QFETCH(QString, stored);
  QFETCH(QString, shown);

  QCOMPARE(ReceiptDates::display(stored), shown);
}

// The input is the text ReceiptDates::display() produces, day first, and not the stored form. Text
// that does not read that way counts as not overdue.
void ReceiptsTest::shouldBeOverdueFromTheStartOfTheDueDay_data() {
  QTest::addColumn<QString>("displayed");
  QTest::addColumn<bool>("overdue");

  // It is 10 March 2024, 00:00:01.
  QTest::newRow("due today") << "10/03/2024,\n12:00 AM" << true;
  QTest::newRow("due yesterday") << "09/03/2024,\n11:59 PM" << true;
  QTest::newRow("due tomorrow") << "11/03/2024,\n12:00 AM" << false;
  // The time may be missing; the day alone is enough to decide.
  QTest::newRow("no comma") << "09/03/2024" << true;
  QTest::newRow("nothing") << "" << false;
  QTest::newRow("not a date") << "next Friday" << false;
  // 9 March is before the 10th, yet the answer is false because ISO order is not the displayed
  // form. Stored dates have to go through display() first.
  QTest::newRow("another order of day and month") << "2024-03-09" << false;
}

void ReceiptsTest::shouldBeOverdueFromTheStartOfTheDueDay() {
  QFETCH(QString, displayed);
  QFETCH(bool, overdue);

  // One second past midnight is just late enough for something due today at 12:00 AM to be
  // overdue, while tomorrow's is still 23:59:59 away. Passing the time in keeps the rows
  // independent of the real clock.
  const QDateTime now(QDate(2024, 3, 10), QTime(0, 0, 1));
  QCOMPARE(ReceiptDates::isOverdue(displayed, now), overdue);
}

void ReceiptsTest::shouldSuggestASafeFileName_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("infix");
  QTest::addColumn<QString>("date");
  QTest::addColumn<QString>("suggested");

  const QString repair = QStringLiteral("_repair_receipt_");
  // The slash, colon and question mark become one underscore apiece and the blank stays, giving
  // A_B_ C_. The infix starts with an underscore of its own, hence two in a row.
  QTest::newRow("slashes, colon and question mark") << "A/B: C?" << "_receipt_" << "2024-03-05 10:00:00"
                                                    << "A_B_ C__receipt_2024-03-05.pdf";
  // An empty name becomes customer, and an empty date becomes the day passed to fileDay(), here 10
  // March 2024.
  QTest::newRow("no name, no date: today") << "" << repair << "" << "customer_repair_receipt_2024-03-10.pdf";
  QTest::newRow("UTC date in local time") << "Ali" << repair << "2024-03-05T22:30:00Z"
                                          << "Ali_repair_receipt_2024-03-06.pdf";
  // Text that is no date is still used as the day part, so it needs the same replacing of
  // characters as the name.
  QTest::newRow("a date that is none, cleaned") << "Ali" << repair << "soon: 5/3"
                                                << "Ali_repair_receipt_soon_ 5_3.pdf";
  QTest::newRow("every unsafe character") << "a\\b*c\"d<e>f|g" << repair << "2024-03-05"
                                          << "a_b_c_d_e_f_g_repair_receipt_2024-03-05.pdf";
  QTest::newRow("control characters") << "Ali\tKhan\n" << repair << "2024-03-05"
                                      << "Ali_Khan__repair_receipt_2024-03-05.pdf";
  // Windows reserves names such as AUX and CON in any letter case and even with an extension, so
  // the part before the first dot decides. A leading underscore turns it into an ordinary name.
  QTest::newRow("device name up to the first dot") << "aux.x" << repair << "2024-03-05"
                                                   << "_aux.x_repair_receipt_2024-03-05.pdf";
  // The blank between Con and the dot must not hide the device name from the check.
  QTest::newRow("device name with blanks") << "Con . " << repair << "2024-03-05"
                                           << "_Con . _repair_receipt_2024-03-05.pdf";
  QTest::newRow("trailing dots and blanks") << "Ali" << repair << "later. ." << "Ali_repair_receipt_later.pdf";
  // The tail _repair_receipt_2024-03-05.pdf has 16 + 10 + 4 = 30 characters, leaving 90 of the 120
  // for the name. Cutting the finished text at 120 would lose the day and the suffix instead.
  QTest::newRow("a long name is cut, the day kept")
      << QString(200, u'x') << repair << "2024-03-05"
      << QString(120 - 30, u'x') + QStringLiteral("_repair_receipt_2024-03-05.pdf");
}

void ReceiptsTest::shouldSuggestASafeFileName() {
  QFETCH(QString, name);
  QFETCH(QString, infix);
  QFETCH(QString, date);
  QFETCH(QString, suggested);

  // The day is worked out first, as suggested() takes it as finished text. The UTC row rests on
  // this step: 22:30Z on the 5th is already the 6th in local time.
  const QString day = ReceiptDates::fileDay(date, QDate(2024, 3, 10));
  const QString actual = ReceiptFileName::suggested(name, infix, day);

  QCOMPARE(actual, suggested);
  QVERIFY(actual.size() <= ReceiptFileName::kMaxLength);
}

void ReceiptsTest::shouldEndTheChosenPathInPdf_data() {
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QString>("written");

  QTest::newRow("no suffix") << "/tmp/rec" << "/tmp/rec.pdf";
  QTest::newRow("capital suffix kept") << "/tmp/REC.PDF" << "/tmp/REC.PDF";
  QTest::newRow("another suffix") << "/tmp/rec.pdf.txt" << "/tmp/rec.pdf.txt.pdf";
}

void ReceiptsTest::shouldEndTheChosenPathInPdf() {
  QFETCH(QString, chosen);
  QFETCH(QString, written);

  QCOMPARE(ReceiptFileName::withPdfSuffix(chosen), written);
}

void ReceiptsTest::shouldWriteTheWhatsAppSummaryExactly_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<QString>("message");

  // The opening stops after a lone asterisk, which starts the bold label that the rows continue
  // with Repair details:*.
  const QString opening = QStringLiteral(
      "Dear *Ali*,\n\nThank you for choosing Acme Optics. Here are the details of your order.\n\n*Serial no.:* #0042\n*");
  const QString closing = QStringLiteral("\n\nPlease visit us to collect it. Thank you!");
  // The balance is worked out as 1500.00 - 500.50 = 999.50; the stored balance of 1000 is not
  // used.
  QTest::newRow("amounts with their minor units, the balance what is left to pay")
      << Json{{"name", "Ali"}, {"serial", "0042"}, {"remarks", "Loose hinge"}, {"total_amount", "1500"},
              {"advance_amount", "500.5"}, {"balance", "1000"}}
      << opening + QStringLiteral("Repair details:* Loose hinge\n*Total:* 1500.00 PKR\n*Advance:* 500.50 PKR\n"
                                  "*Balance:* 999.50 PKR") +
             closing;
  QTest::newRow("camelCase amounts; a stale stored balance is not what is owed")
      << Json{{"name", "Ali"}, {"serial", "0042"}, {"remarks", "x"}, {"totalAmount", "800"},
              {"advanceAmount", "300"}, {"balance", "0"}}
      << opening +
             QStringLiteral("Repair details:* x\n*Total:* 800.00 PKR\n*Advance:* 300.00 PKR\n*Balance:* 500.00 PKR") +
             closing;
  // An empty remark and an absent one differ: the first leaves the label with nothing after it,
  // the second prints N/A.
  QTest::newRow("empty remarks stay empty, absent amounts are 0")
      << Json{{"name", "Ali"}, {"serial", "0042"}, {"remarks", ""}}
      << opening + QStringLiteral("Repair details:* \n*Total:* 0.00 PKR\n*Advance:* 0.00 PKR\n*Balance:* 0.00 PKR") +
             closing;
  QTest::newRow("absent remarks are N/A, numbers in JSON form")
      << Json{{"name", "Ali"}, {"serial", "0042"}, {"total_amount", 1200}, {"advance_amount", 0}, {"balance", 1200}}
      << opening +
             QStringLiteral("Repair details:* N/A\n*Total:* 1200.00 PKR\n*Advance:* 0.00 PKR\n*Balance:* 1200.00 PKR") +
             closing;
  // A missing name or serial gets no placeholder, so the greeting keeps two asterisks with nothing
  // between them and the number sign stands alone.
  QTest::newRow("no name, no serial")
      << Json{{"remarks", "x"}}
      << QStringLiteral("Dear **,\n\nThank you for choosing Acme Optics. Here are the details of your order.\n\n"
                        "*Serial no.:* #\n*Repair details:* x\n*Total:* 0.00 PKR\n*Advance:* 0.00 PKR\n*Balance:* "
                        "0.00 PKR") +
             closing;
}

void ReceiptsTest::shouldWriteTheWhatsAppSummaryExactly() {
  QFETCH(Json, record);
  QFETCH(QString, message);

  // forRepair() collects the values from the record and message() turns them into text. Shop name
  // and currency come from the caller, not from the record.
  const QString actual =
      ReceiptWhatsAppText::message(ReceiptWhatsAppText::forRepair(record, QStringLiteral("Acme Optics"), "PKR"));

  QCOMPARE(actual.toUtf8(), message.toUtf8());
}

void ReceiptsTest::shouldSendToTheWhatsAppNumberElseTheContact_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<QString>("phone");

  QTest::newRow("WhatsApp number first") << Json{{"whatsapp_number", "0300"}, {"contact_number", "0311"}} << "0300";
  // An empty string counts as no number, so the contact is used; checking just for the key would
  // return nothing.
  QTest::newRow("empty WhatsApp number") << Json{{"whatsapp_number", ""}, {"contact_number", "0311"}} << "0311";
  QTest::newRow("contact only") << Json{{"contact_number", "0311"}} << "0311";
  // 3001234567 is above 2147483647, the largest signed 32-bit integer, so it has to be read into a
  // wider type and written out as plain digits.
  QTest::newRow("a number stored as a number") << Json{{"contact_number", 3001234567}} << "3001234567";
  QTest::newRow("neither") << Json{{"name", "Ali"}} << "";
}

void ReceiptsTest::shouldSendToTheWhatsAppNumberElseTheContact() {
  QFETCH(Json, record);
  QFETCH(QString, phone);

  QCOMPARE(ReceiptWhatsAppText::phone(record), phone);
}

void ReceiptsTest::shouldReadTheMoneyLeniently_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<qint64>("total");  // minor units
  QTest::addColumn<qint64>("advance");
  QTest::addColumn<qint64>("balance");

  // Qt Test requires the type streamed into a row to match its column, so the amounts are wrapped
  // in qint64; a bare 80000 would be an int.
  QTest::newRow("camelCase only") << Json{{"totalAmount", "800"}, {"advanceAmount", "300"}} << qint64(80000)
                                  << qint64(30000) << qint64(50000);
  // 500 - 800 would be -300, but the balance stops at 0 while the advance keeps its full 800.00.
  QTest::newRow("advance above the total") << Json{{"total_amount", "500"}, {"advance_amount", "800"}}
                                           << qint64(50000) << qint64(80000) << qint64(0);
  QTest::newRow("snake_case first") << Json{{"total_amount", "900"}, {"totalAmount", "100"}} << qint64(90000)
                                    << qint64(0) << qint64(90000);
  // The snake_case key comes first only when its value can be read as a number; abc cannot, so the
  // 700 of the camelCase key is used.
  QTest::newRow("an unreadable snake_case falls to its twin")
      << Json{{"total_amount", "abc"}, {"totalAmount", "700"}} << qint64(70000) << qint64(0) << qint64(70000);
  // The boolean true is not taken as 1: it is unreadable as money and gives 0.
  QTest::newRow("neither reads") << Json{{"total_amount", "abc"}, {"advance_amount", true}} << qint64(0) << qint64(0)
                                 << qint64(0);
  QTest::newRow("numbers and decimals") << Json{{"total_amount", 1250.5}, {"advance_amount", " 250.25 "}}
                                        << qint64(125050) << qint64(25025) << qint64(100025);
  // 0.125 is 12.5 minor units and rounds to 13, -0.125 to -13. A negative advance raises what is
  // owed: 13 - (-13) = 26.
  QTest::newRow("half a cent, away from zero") << Json{{"total_amount", "0.125"}, {"advance_amount", "-0.125"}}
                                               << qint64(13) << qint64(-13) << qint64(26);
}

void ReceiptsTest::shouldReadTheMoneyLeniently() {
  QFETCH(Json, record);
  QFETCH(qint64, total);
  QFETCH(qint64, advance);
  QFETCH(qint64, balance);

  const ReceiptMoney money = ReceiptMoney::ofRepair(record);

  QCOMPARE(money.netTotal, total);
  QCOMPARE(money.advance, advance);
  QCOMPARE(money.balance, balance);
}

void ReceiptsTest::shouldWriteAmountsWithTwoDecimals_data() {
  QTest::addColumn<qint64>("minorUnits");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("printed");  // grouped, as on paper

  QTest::newRow("whole") << qint64(50000) << "500.00 PKR" << "500.00 PKR";
  QTest::newRow("cents") << qint64(13) << "0.13 PKR" << "0.13 PKR";
  // Dividing integers gives -13 / 100 = 0, which has lost the sign, so the minus has to be handled
  // apart from the whole part.
  QTest::newRow("negative cents") << qint64(-13) << "-0.13 PKR" << "-0.13 PKR";
  QTest::newRow("a thousand") << qint64(100000) << "1000.00 PKR" << "1,000.00 PKR";
  QTest::newRow("millions") << qint64(123456700) << "1234567.00 PKR" << "1,234,567.00 PKR";
  QTest::newRow("negative thousands") << qint64(-123456) << "-1234.56 PKR" << "-1,234.56 PKR";
}

void ReceiptsTest::shouldWriteAmountsWithTwoDecimals() {
  QFETCH(qint64, minorUnits);
  QFETCH(QString, shown);
  QFETCH(QString, printed);

  // amount() and printed() differ in the thousands separators alone: -123456 gives -1234.56 from
  // the first and -1,234.56 from the second.
  QCOMPARE(ReceiptMoney::amount(minorUnits, QStringLiteral("PKR")), shown);
  QCOMPARE(ReceiptMoney::printed(minorUnits, QStringLiteral("PKR")), printed);
}
