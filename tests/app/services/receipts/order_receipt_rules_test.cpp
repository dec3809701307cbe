/*
 * Checks the rules behind an order's receipt without drawing anything: JSON records go in, and
 * figures, lists and texts come out. Each function ending in _data fills a table, and the function
 * of the same name runs once per row, fetches the columns, calls the rule and compares. The tax
 * settings sit in a shared service, so init() resets them and loads English before each row, and
 * the money test then sets those of its row. Expected texts are therefore English, and invisible
 * left-to-right marks are stripped where they would spoil a comparison. The last test has no table
 * and compares one whole WhatsApp message.
 */
#include "order_receipt_rules_test.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include "json_qtest.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "services/receipts/eye_exam_table.h"
#include "services/receipts/order_glasses.h"
#include "services/receipts/order_receipt_texts.h"
#include "services/receipts/receipt_money.h"
#include "services/receipts/receipt_whatsapp_text.h"
#include "services/settings/tax_service.h"

using Json = nlohmann::ordered_json;

namespace {

// The shop's tax settings of a case.
TaxSettings::Values taxOff() { return TaxSettings::Values{}; }
// percent is in per cent, so 8.25 means 8.25 %, not a fraction. inclusive is true when the prices
// already hold the tax and false when the tax comes on top of them.
TaxSettings::Values taxAt(double percent, bool inclusive, const QString& label = QStringLiteral("VAT")) {
  TaxSettings::Values values;
  values.isTaxEnabled = true;
  values.taxLabel = label;
  values.taxPercentage = percent;
  values.isTaxInclusive = inclusive;
  return values;
}

}  // namespace

// Qt Test calls this before each data row, not once per function, so tax turned on by one row
// cannot reach the next. If English does not load, the row is not run, as its expected texts could
// not match.
void OrderReceiptRulesTest::init() {
  QVERIFY(Localizer::instance().load(QStringLiteral("en")));
  TaxService::settings().set(TaxSettings::Values{});
}

// init() clears the tax only ahead of a row, so what the last row set would otherwise stay in the
// service after this class is done.
void OrderReceiptRulesTest::cleanupTestCase() { TaxService::settings().set(TaxSettings::Values{}); }

// The stored "discount" is the net amount left after the discount, not the amount taken off.
// Amounts may be numbers or text.
void OrderReceiptRulesTest::shouldCountTheOrdersMoney_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<TaxSettings::Values>("tax");
  // subtotal, discount, tax, net total, balance, in minor units
  QTest::addColumn<QList<qint64>>("figures");
  QTest::addColumn<QString>("discountLabel");  // empty: no discount row
  QTest::addColumn<QString>("taxLabel");       // empty: no tax row

  using Figures = QList<qint64>;
  // 1000 - 900 = 100 off, which is 10 %. Of the 900 that remain, 500 are paid, so 400 are owed, or
  // 40000 in minor units.
  const Json tenPercentOff{{"total_amount", "1000"}, {"discount", "900"}, {"advance_amount", "500"}};
  QTest::newRow("10 % off: the net amount is stored as the discount")
      << tenPercentOff << taxOff() << Figures{100000, 10000, 0, 90000, 40000} << "Discount (10%)" << "";
  // A stored 0 is a real net amount: 1000 - 0 = 1000 off. It must not be taken for a missing
  // discount, which leaves the full 1000 owed.
  QTest::newRow("discount 0 is all of it off: a fully discounted order prints nothing owed")
      << Json{{"total_amount", 1000}, {"discount", 0}} << taxOff() << Figures{100000, 100000, 0, 0, 0}
      << "Discount (100%)" << "";
  // Taken literally, 1000 - (-50) would be 1050 off, more than the order costs.
  QTest::newRow("a negative stored net is no discount")
      << Json{{"total_amount", 1000}, {"discount", -50}} << taxOff() << Figures{100000, 0, 0, 100000, 100000} << ""
      << "";
  QTest::newRow("no discount stored") << Json{{"total_amount", 1000}} << taxOff()
                                      << Figures{100000, 0, 0, 100000, 100000} << "" << "";
  QTest::newRow("discount equal to the total") << Json{{"total_amount", 1000}, {"discount", 1000}} << taxOff()
                                               << Figures{100000, 0, 0, 100000, 100000} << "" << "";
  // 1000 - 1200 would be a discount of -200 and would raise the bill, so it counts as none.
  QTest::newRow("discount above the total") << Json{{"total_amount", 1000}, {"discount", 1200}} << taxOff()
                                            << Figures{100000, 0, 0, 100000, 100000} << "" << "";
  // If "ten" were read as 0, this would be the fully discounted order above and nothing would be
  // owed.
  QTest::newRow("a discount that is no number counts as the total")
      << Json{{"total_amount", "1000"}, {"discount", "ten"}} << taxOff() << Figures{100000, 0, 0, 100000, 100000}
      << "" << "";
  // 100 - 90 = 10 off, and 90 + 13.50 tax = 103.50. The advance of 120 is 16.50 more than that,
  // and the balance stops at 0 instead of going negative.
  QTest::newRow("stored VAT on a discounted order; the advance above what is owed leaves 0.00")
      << Json{{"total_amount", 100}, {"discount", 90}, {"subtotal", 90}, {"tax_amount", 13.5}, {"advance_amount", 120}}
      << taxAt(15, false) << Figures{10000, 1000, 1350, 10350, 0} << "Discount (10%)" << "VAT (15%)";
  // The subtotal equals the total, so the 30 are not yet in the 200 and are added. Neither the
  // record nor the shop gives a rate, so the label has no percentage.
  QTest::newRow("stored tax added on top, its rate unknown")
      << Json{{"total_amount", 200}, {"subtotal", 200}, {"tax_amount", 30}} << taxOff()
      << Figures{20000, 0, 3000, 23000, 23000} << "" << "VAT";
  // 173.91 + 26.09 = 200 shows that the tax is already in the total. The stored figures win over
  // the shop's setting, which here says on top.
  QTest::newRow("stored tax inside the prices: part of the total, not added")
      << Json{{"total_amount", 200}, {"subtotal", 173.91}, {"tax_amount", 26.09}, {"tax_rate", 15}} << taxAt(15, false)
      << Figures{20000, 0, 2609, 20000, 20000} << "" << "VAT (15%) included";
  // With no subtotal, nothing shows the tax to be inside the prices, so it is added. The 17 % goes
  // into the label only: the stored 30 is kept and not worked out again from the rate.
  QTest::newRow("stored tax without its rate or subtotal takes the shop's rate, on top")
      << Json{{"total_amount", "200"}, {"tax_amount", "30"}} << taxAt(17, false, QStringLiteral("GST"))
      << Figures{20000, 0, 3000, 23000, 23000} << "" << "GST (17%)";
  // The subtotal of 900 is the amount after the discount, so the 135 come on top of that: 1035.
  QTest::newRow("stored tax with a discount is on the net amount")
      << Json{{"total_amount", 1000}, {"discount", 900}, {"subtotal", 900}, {"tax_amount", 135}} << taxOff()
      << Figures{100000, 10000, 13500, 103500, 103500} << "Discount (10%)" << "VAT";
  // 10 / 130 = 7.692 %, shown as 7.69. 8.25 % of 120 is 9.90, which makes 129.90 in all.
  QTest::newRow("order 1013: 130 less 10, 8.25 % tax")
      << Json{{"total_amount", 130}, {"discount", 120}, {"subtotal", 120}, {"tax_amount", 9.9}, {"tax_rate", 8.25}}
      << taxAt(8.25, false) << Figures{13000, 1000, 990, 12990, 12990} << "Discount (7.69%)" << "VAT (8.25%)";
  // 2999 - 2549.15 = 449.85 off, and 2549.15 + 382.37 = 2931.52. Such amounts have no exact binary
  // form, so cutting off decimals instead of rounding could lose a cent.
  QTest::newRow("2999 with 15 % off and 15 % tax")
      << Json{{"total_amount", 2999}, {"discount", 2549.15}, {"subtotal", 2549.15}, {"tax_amount", 382.37},
              {"tax_rate", 15}}
      << taxAt(15, false) << Figures{299900, 44985, 38237, 293152, 293152} << "Discount (15%)" << "VAT (15%)";
  // The shop's 15 % is not applied to a record that states no tax; it would turn 500 into 575.
  QTest::newRow("a stored subtotal alone: no tax charged, no tax row")
      << Json{{"total_amount", 500}, {"subtotal", 500}} << taxAt(15, false) << Figures{50000, 0, 0, 50000, 50000}
      << "" << "";
  // 900 - 35 = 865 owed, without the 135 that 15 % of 900 would add.
  QTest::newRow("an order without tax figures was charged none on top")
      << Json{{"total_amount", 1000}, {"discount", 900}, {"advance_amount", 35}} << taxAt(15, false)
      << Figures{100000, 10000, 0, 90000, 86500} << "Discount (10%)" << "";
  QTest::newRow("a repair job of 500 where tax is added on top: none invented")
      << Json{{"total_amount", "500"}} << taxAt(15, false) << Figures{50000, 0, 0, 50000, 50000} << "" << "";
  QTest::newRow("a repair job of 500 without tax") << Json{{"total_amount", "500"}} << taxOff()
                                                   << Figures{50000, 0, 0, 50000, 50000} << "" << "";
  // Tax inside the prices can be shown without changing what is owed: 1150 x 15 / 115 = 150. That
  // is why this record gets a tax row and the same kind of record with tax on top gets none.
  QTest::newRow("a repair job where prices include tax: the tax taken out of its total")
      << Json{{"total_amount", 1150}} << taxAt(15, true) << Figures{115000, 0, 15000, 115000, 115000} << ""
      << "VAT (15%) included";
  QTest::newRow("tax on at 0 %: no tax row") << Json{{"total_amount", 1000}} << taxAt(0, false)
                                             << Figures{100000, 0, 0, 100000, 100000} << "" << "";
  QTest::newRow("a blank tax label reads VAT")
      << Json{{"total_amount", 100}, {"subtotal", 100}, {"tax_amount", 10}, {"tax_rate", 10}}
      << taxAt(10, false, QStringLiteral("  ")) << Figures{10000, 0, 1000, 11000, 11000} << "" << "VAT (10%)";
  QTest::newRow("an advance above the net total owes nothing")
      << Json{{"total_amount", 500}, {"advance_amount", "800"}} << taxOff() << Figures{50000, 0, 0, 50000, 0} << ""
      << "";
  // 100 / 300 = 33.333 %. Together with "10%" and "15%" above, this fixes the format: at most two
  // decimals and no trailing zeros.
  QTest::newRow("a third off shows the percentage to two decimals")
      << Json{{"total_amount", 300}, {"discount", 200}} << taxOff() << Figures{30000, 10000, 0, 20000, 20000}
      << "Discount (33.33%)" << "";
  // 0.125 is 12.5 minor units, a true tie since it is exact in binary. Rounding half to even would
  // give 12 instead of 13.
  QTest::newRow("half a cent read to the nearest cent, away from zero")
      << Json{{"total_amount", "0.125"}} << taxOff() << Figures{13, 0, 0, 13, 13} << "" << "";
  QTest::newRow("nothing readable") << Json{{"total_amount", "abc"}, {"advance_amount", true}} << taxOff()
                                    << Figures{0, 0, 0, 0, 0} << "" << "";
}

void OrderReceiptRulesTest::shouldCountTheOrdersMoney() {
  QFETCH(Json, record);
  QFETCH(TaxSettings::Values, tax);
  QFETCH(QList<qint64>, figures);
  QFETCH(QString, discountLabel);
  QFETCH(QString, taxLabel);
  // ReceiptMoney::of() is given the record alone, so the row's tax has to be in the service before
  // the call.
  TaxService::settings().set(tax);

  const ReceiptMoney money = ReceiptMoney::of(record);

  // The outer parentheses keep the preprocessor from taking the commas in the braces as further
  // macro arguments.
  QCOMPARE((QList<qint64>{money.subtotal, money.discount, money.tax.amount, money.netTotal, money.balance}), figures);
  // Must hold for every row. added() is only the part put on top of the prices: for tax inside
  // them, amount may be 2609 while added() is 0.
  QCOMPARE(money.subtotal - money.discount + money.tax.added(), money.netTotal);
  // A label is asked for only when its row would be printed, so an empty expected text also checks
  // that there is no such row.
  QCOMPARE(l10n::withoutLeftToRightMarks(money.discount > 0 ? money.discountLabel() : QString()), discountLabel);
  QCOMPARE(l10n::withoutLeftToRightMarks(money.tax.charged() ? money.tax.label() : QString()), taxLabel);
}

// A run of three or more hyphens separates two pairs, wherever it stands in the text.
void OrderReceiptRulesTest::shouldSplitTheGlassesIntoPairs_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<QStringList>("frames");
  QTest::addColumn<QStringList>("lenses");
  QTest::addColumn<int>("pairs");

  // Frames and lenses are split apart from each other and the longer list sets the count: 3 frames
  // and 2 lenses make 3 pairs.
  QTest::newRow("three frames and two lenses, as the order form joins them")
      << Json{{"frame_details", "Ray-Ban 3025\n---\nOakley 9208\n---\nCustom rimless"},
              {"lens_details", "Right: Essilor 1.6\nLeft: Essilor 1.6\n---\nRight: Hoya 1.5\nLeft: Hoya 1.5"}}
      << QStringList{"Ray-Ban 3025", "Oakley 9208", "Custom rimless"}
      << QStringList{"Right: Essilor 1.6\nLeft: Essilor 1.6", "Right: Hoya 1.5\nLeft: Hoya 1.5"} << 3;
  // The five hyphens are one separator. Taking just three of them would leave "--B" as the second
  // frame.
  QTest::newRow("a long run of hyphens inside a line")
      << Json{{"frame_details", "A-----B"}} << QStringList{"A", "B"} << QStringList{} << 2;
  // Between the last two separators there are only line breaks, so that piece is dropped and the
  // count is 3, not 4. Spare breaks around A and B are gone from the results too.
  QTest::newRow("only one line break taken on each side; blank pieces dropped")
      << Json{{"frame_details", "A\n\n----\n\nB\n---\n\n---\nC"}} << QStringList{"A", "B", "C"} << QStringList{} << 3;
  QTest::newRow("two hyphens part nothing") << Json{{"frame_details", "Left--Right"}} << QStringList{"Left--Right"}
                                            << QStringList{} << 1;
  // Both lists are empty but the field has text, so the count is still 1. A record with neither
  // field gives 0, as the last row shows.
  QTest::newRow("only a run of hyphens is still one pair")
      << Json{{"frame_details", "-----"}} << QStringList{} << QStringList{} << 1;
  QTest::newRow("the lenses alone decide") << Json{{"lens_details", "R\n---\nS"}} << QStringList{}
                                           << QStringList{"R", "S"} << 2;
  QTest::newRow("a separator at the end leaves one pair")
      << Json{{"frame_details", "Ray-Ban\n---\n"}} << QStringList{"Ray-Ban"} << QStringList{} << 1;
  QTest::newRow("no glasses") << Json{{"name", "Ali"}} << QStringList{} << QStringList{} << 0;
}

void OrderReceiptRulesTest::shouldSplitTheGlassesIntoPairs() {
  QFETCH(Json, record);
  QFETCH(QStringList, frames);
  QFETCH(QStringList, lenses);
  QFETCH(int, pairs);

  const OrderGlasses glasses = OrderGlasses::of(record);

  QCOMPARE(glasses.frameBlocks, frames);
  QCOMPARE(glasses.lensBlocks, lenses);
  QCOMPARE(glasses.pairCount(), pairs);
  QCOMPARE(glasses.showsPairs(), pairs > 1);
}

void OrderReceiptRulesTest::shouldReadTheEyeExaminationHoweverItWasStored_data() {
  QTest::addColumn<Json>("eyeData");  // null: no "eye_data"
  QTest::addColumn<QStringList>("right");
  QTest::addColumn<QStringList>("add");

  const Json map{{"RIGHT EYE SPH", "-1.25"}, {"RIGHT EYE CYL", "-0.50"}, {"RIGHT EYE AXIS", "90"},
                 {"RIGHT EYE VA", "6/6"},    {"ADD SPH", "+1.00 (Right)"}, {"ADD CYL", "+1.00 (Left)"}};
  // The cells stand in the order SPH, CYL, AXIS, VA, and a missing key gives an empty cell. The
  // map has no ADD AXIS or ADD VA, so the ADD row ends in two empty cells.
  const QStringList right{"-1.25", "-0.50", "90", "6/6"};
  const QStringList add{"+1.00 (Right)", "+1.00 (Left)", "", ""};
  const QStringList empty{"", "", "", ""};
  QTest::newRow("a map") << map << right << add;
  // Here the value is a string that holds JSON and has to be parsed once more. Each further dump()
  // in the next rows adds a layer of quotes, so a single fixed parse is not enough.
  QTest::newRow("its JSON text") << Json(map.dump()) << right << add;
  QTest::newRow("JSON text of its JSON text") << Json(Json(map.dump()).dump()) << right << add;
  QTest::newRow("encoded three times") << Json(Json(Json(map.dump()).dump()).dump()) << right << add;
  // Numbers must not gain or lose decimals on the way to text: 90 stays "90" and -1.25 stays
  // "-1.25".
  QTest::newRow("numbers kept as written") << Json{{"RIGHT EYE AXIS", 90}, {"RIGHT EYE SPH", -1.25}}
                                           << QStringList{"-1.25", "", "90", ""} << empty;
  // This is a string with the word null in it. It parses to a JSON null, which has no cells to
  // give.
  QTest::newRow("the text null") << Json("null") << empty << empty;
  QTest::newRow("empty text") << Json("") << empty << empty;
  // Keys without quotes are not JSON. The failed parse has to end in an empty table, not in an
  // exception.
  QTest::newRow("garbage") << Json("{RIGHT EYE SPH: -1") << empty << empty;
  // This is valid JSON but no object, so there are no names to look up.
  QTest::newRow("a list") << Json("[1, 2]") << empty << empty;
  QTest::newRow("absent") << Json() << empty << empty;
}

void OrderReceiptRulesTest::shouldReadTheEyeExaminationHoweverItWasStored() {
  QFETCH(Json, eyeData);
  QFETCH(QStringList, right);
  QFETCH(QStringList, add);
  Json record{{"name", "Ali"}};
  // The key is left out altogether instead of being stored as null, so the last row tests a record
  // without it.
  if (!eyeData.is_null()) {
    record["eye_data"] = eyeData;
  }

  const EyeExamTable table = EyeExamTable::of(record);

  const auto cells = [](const EyeExamTable::Row& row) { return QStringList(row.cells.cbegin(), row.cells.cend()); };
  QCOMPARE(table.rows[0].label, QStringLiteral("Right"));
  QCOMPARE(cells(table.rows[0]), right);
  // No row of the table has a LEFT EYE key, so a value here would mean that the right eye's keys
  // were read for the left one.
  QCOMPARE(cells(table.rows[1]), (QStringList{"", "", "", ""}));
  QCOMPARE(table.rows[2].label, QStringLiteral("ADD"));
  QCOMPARE(cells(table.rows[2]), add);
  QCOMPARE(table.rows[3].label, QStringLiteral("IPD"));
}

void OrderReceiptRulesTest::shouldWriteTheGenderLine_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<QString>("line");

  // The date goes on a line of its own. The space before the line break belongs to the text, and
  // the comparison is exact.
  QTest::newRow("gender, age and date of birth")
      << Json{{"gender", "Female"}, {"age", "34"}, {"dob", "1990-03-05"}} << "Female / 34 Yrs \n(05 Mar 1990)";
  QTest::newRow("no gender") << Json{{"age", 40}} << "Not specified / 40 Yrs";
  QTest::newRow("an empty age is left out") << Json{{"gender", "Male"}, {"age", ""}} << "Male";
  // The day is taken as written. Converted from UTC to a zone west of it, this midnight would fall
  // on 30 December.
  QTest::newRow("a date of birth with a time and zone keeps its day")
      << Json{{"gender", "Male"}, {"dob", "1985-12-31T00:00:00.000Z"}} << "Male \n(31 Dec 1985)";
  QTest::newRow("a date of birth that is no date, as stored")
      << Json{{"gender", "Male"}, {"dob", "spring 1990"}} << "Male \n(spring 1990)";
  QTest::newRow("an empty date of birth is left out") << Json{{"gender", "Male"}, {"dob", ""}} << "Male";
  // Only a missing gender becomes "Not specified". An empty one is kept, so the line begins with
  // the separator.
  QTest::newRow("an empty gender stays empty") << Json{{"gender", ""}, {"age", "7"}} << " / 7 Yrs";
}

void OrderReceiptRulesTest::shouldWriteTheGenderLine() {
  QFETCH(Json, record);
  QFETCH(QString, line);

  QCOMPARE(l10n::withoutLeftToRightMarks(OrderReceiptTexts::genderLine(record)), line);
}

void OrderReceiptRulesTest::shouldNameWhoBookedTheOrder_data() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<QString>("pill");  // empty: none

  QTest::newRow("a member of staff") << Json{{"created_by_name", "Sara"}} << "Booked by Sara";
  // The address is replaced by a word, so it does not appear on the receipt.
  QTest::newRow("the owner's e-mail address") << Json{{"created_by_name", "owner@lenshub.pk"}} << "Booked by Owner";
  QTest::newRow("blank") << Json{{"created_by_name", "   "}} << "";
  QTest::newRow("absent") << Json{{"name", "Ali"}} << "";
}

void OrderReceiptRulesTest::shouldNameWhoBookedTheOrder() {
  QFETCH(Json, record);
  QFETCH(QString, pill);

  // value_or() turns a missing result into the empty text by which the table means none.
  QCOMPARE(OrderReceiptTexts::bookedBy(record).value_or(QString()), pill);
}

void OrderReceiptRulesTest::shouldCountOnlyANumberOrTrueAsOutsourced_data() {
  QTest::addColumn<Json>("flag");  // null: absent
  QTest::addColumn<bool>("outsourced");

  QTest::newRow("1") << Json(1) << true;
  QTest::newRow("true") << Json(true) << true;
  // The type decides, not just the value: the number 1 counts and the text "1" does not.
  QTest::newRow("the text 1") << Json("1") << false;
  QTest::newRow("0") << Json(0) << false;
  QTest::newRow("absent") << Json() << false;
}

void OrderReceiptRulesTest::shouldCountOnlyANumberOrTrueAsOutsourced() {
  QFETCH(Json, flag);
  QFETCH(bool, outsourced);

  // The double braces make an object with one key; single braces would make a list of two values.
  QCOMPARE(OrderReceiptTexts::isOutsourced(Json{{"is_outsourced", flag}}), outsourced);
}

void OrderReceiptRulesTest::shouldSendTheOrdersReceiptFiguresWithoutARepairLine() {
  TaxService::settings().set(taxAt(8.25, false));
  // total_amount has to win over totalAmount, or the message would start from 999. The remarks are
  // there to show that an order's message leaves them out.
  const Json order{{"name", "Ali"},           {"serial", "0042"},        {"remarks", "Tinted"},
                   {"totalAmount", "999"},    {"total_amount", "130"},   {"discount", "120"},
                   {"subtotal", "120"},       {"tax_rate", 8.25},        {"tax_amount", 9.9},
                   {"advanceAmount", "79.9"}, {"balance", "50"}};

  const QString message = l10n::withoutLeftToRightMarks(
      ReceiptWhatsAppText::message(ReceiptWhatsAppText::forOrder(order, QStringLiteral("Acme Optics"), "$")));

  // The whole text is compared, so the order of the lines, the signs and the asterisks, which
  // WhatsApp shows as bold, all count. 130 - 10 + 9.90 = 129.90, and less the advance of 79.90
  // that leaves 50.00.
  QCOMPARE(message, QStringLiteral("Dear *Ali*,\n\nThank you for choosing Acme Optics. Here are the details of your "
                                   "order.\n\n*Serial no.:* #0042\n*Subtotal:* 130.00 $\n*Discount (7.69%):* - "
                                   "10.00 $\n*VAT (8.25%):* + 9.90 $\n*Net total:* 129.90 $\n*Advance:* 79.90 "
                                   "$\n*Balance:* 50.00 $\n\nPlease visit us to collect it. Thank you!"));
}
