// Every printed document adds up, whatever the record and the amounts: its lines sum to
// its total to the minor unit, its ZATCA code carries the printed total and tax, and a
// rate reads as it was stored. The documents are read back as a reader finds them:
// pdftotext for the words, zbarimg for the code.

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "pdf_probe.h"
#include "services/receipts/receipt_paper.h"
#include "services/receipts/receipt_pdf_generator.h"
#include "services/receipts/receipt_whatsapp_text.h"
#include "services/receipts/sale_receipt_generator.h"
#include "services/settings/tax_service.h"
#include "test_entries.h"
#include "zatca_values.h"

namespace receipt_sums {

using Json = nlohmann::ordered_json;

const QString kTaxNumber = QStringLiteral("310122393500003");
const QDateTime kNow(QDate(2026, 12, 16), QTime(18, 0));

TaxSettings::Values shopTax(double percent, bool inclusive) {
  TaxSettings::Values values;
  values.isTaxEnabled = percent > 0;
  values.taxPercentage = percent;
  values.isTaxInclusive = inclusive;
  values.taxNumber = kTaxNumber;
  values.taxQrCodeType = QStringLiteral("zatca");
  return values;
}
const TaxSettings::Values kNoTax = shopTax(0, false);

double units(qint64 minorUnits) { return TypedMoney::units(minorUnits); }

// A counter sale as the sale form posts it: its items, the discount off their total and
// the tax the shop's settings put on what is left.
Json counterSale(const Json& items, qint64 discount, const TaxSettings::Values& shop) {
  qint64 gross = 0;
  for (const Json& item : items) {
    gross += *TypedMoney::fromUnits(item.at("amount").get<double>() * item.at("quantity").get<double>());
  }
  const TaxCalculationResult tax = TaxService::calculate(shop, units(gross), units(discount));
  return Json{{"gross_amount", units(gross)}, {"name", "Walk-in"},      {"serial", "S-0042"},
              {"type", "product"},            {"subtotal", tax.subtotal}, {"discount", units(discount)},
              {"tax_rate", tax.taxRate},      {"tax_amount", tax.taxAmount}, {"amount", tax.total},
              {"payment_method", "Card"},     {"products", items}};
}

Json item(const char* name, double price, int quantity = 1) {
  return Json{{"product", name}, {"amount", price}, {"quantity", quantity}};
}

// An amount written on a document: "1,234.50" or "1234.50", in minor units.
qint64 amountIn(const QString& written) {
  return *TypedMoney::fromUnits(QString(written).remove(u',').toDouble());
}
QString textOf(qint64 minorUnits) {
  return QStringLiteral("%1.%2").arg(minorUnits / 100).arg(minorUnits % 100, 2, 10, QLatin1Char('0'));
}

// The lines of a totals block as a reader finds them.
struct Lines {
  QList<qint64> items;
  std::optional<qint64> bill;
  std::optional<qint64> discount;
  std::optional<qint64> subtotal;
  std::optional<qint64> tax;
  bool taxAdded = false;  // "+ " before it, rather than inside the total
  QString taxLabel;
  std::optional<qint64> total;
  std::optional<qint64> advance;
  std::optional<qint64> balance;
  QStringList unknown;
};

// The parts of a printed document add up to its total, the ZATCA code states them, and
// the tax is labelled with the rate as stored.
void verifySums(const Lines& lines, const std::optional<QList<QByteArray>>& code, const QString& rate) {
  QVERIFY2(lines.unknown.isEmpty(), qPrintable(lines.unknown.join(u'\n')));
  QVERIFY(lines.total);
  qint64 itemsTotal = 0;
  for (const qint64 line : lines.items) {
    itemsTotal += line;
  }
  const qint64 added = lines.taxAdded ? lines.tax.value_or(0) : 0;
  const qint64 bill = lines.bill.value_or(lines.subtotal ? *lines.subtotal + lines.discount.value_or(0)
                                                         : *lines.total - added + lines.discount.value_or(0));
  if (!lines.items.isEmpty()) {
    QCOMPARE(itemsTotal, bill);
  }
  if (lines.subtotal && lines.bill) {
    QCOMPARE(*lines.subtotal, bill - lines.discount.value_or(0));
  }
  QCOMPARE(bill - lines.discount.value_or(0) + added, *lines.total);
  if (lines.advance) {
    QCOMPARE(*lines.balance, std::max<qint64>(*lines.total - *lines.advance, 0));
  }
  if (rate.isEmpty()) {
    QVERIFY2(!lines.tax, qPrintable(lines.taxLabel));
  } else {
    QVERIFY2(lines.tax && lines.taxLabel.contains(u'(' + rate + QStringLiteral("%)")), qPrintable(lines.taxLabel));
  }
  if (code) {
    QCOMPARE(code->size(), 5);
    QCOMPARE(code->at(3), textOf(*lines.total).toLatin1());
    QCOMPARE(code->at(4), textOf(lines.tax.value_or(0)).toLatin1());
  }
}

// verifySums() on the lines read from `text`, the text written to the log where they do
// not add up.
void verifySumsOf(const QString& text, const Lines& lines, const std::optional<QList<QByteArray>>& code,
                  const QString& rate) {
  verifySums(lines, code, rate);
  if (QTest::currentTestFailed()) {
    qWarning().noquote() << text;
  }
}

// A line of a totals block that a row's pattern matched: its label in the first group,
// its sign ("+ ", "- " or none) in the second, its amount in the third.
struct Row {
  QString line;
  QRegularExpressionMatch match;

  QString label() const { return match.captured(1); }
  QString sign() const { return match.captured(2); }
  qint64 amount() const { return amountIn(match.captured(3)); }
};

QList<Row> rowsOf(const QString& text, const QRegularExpression& pattern) {
  QList<Row> rows;
  for (const QString& line : text.split(u'\n')) {
    QRegularExpressionMatch match = pattern.match(line);
    if (match.hasMatch()) {
      rows << Row{line, std::move(match)};
    }
  }
  return rows;
}

// A "VAT ..." row: the tax, whether it is added on top, and its label with the rate.
void takeTax(Lines& lines, const Row& row) {
  lines.tax = row.amount();
  lines.taxAdded = row.sign() == u"+ ";
  lines.taxLabel = row.label();
}

// "label ... [+ |- ]PKR 12.34[/-]" as the sale receipt prints its rows; an item's line
// starts with its name, its quantity maybe on the next line.
Lines saleReceiptLines(const QString& text, const Json& sale) {
  QStringList itemNames;
  for (const Json& sold : sale.value("products", Json::array())) {
    itemNames << QString::fromStdString(sold.at("product").get<std::string>());
  }
  const auto isItem = [&itemNames](const QString& label) {
    return std::any_of(itemNames.cbegin(), itemNames.cend(),
                       [&label](const QString& name) { return name.startsWith(label.section(QStringLiteral(" (x"), 0, 0)); });
  };
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*(.*?)\s+([+-] )?PKR (-?[\d,]+\.\d\d)(/-)?\s*$)"));
  Lines lines;
  for (const Row& row : rowsOf(text, pattern)) {
    const QString label = row.label();
    if (!row.match.captured(4).isEmpty()) {
      lines.total = row.amount();
    } else if (isItem(label)) {
      lines.items << row.amount();
    } else if (label == u"Total bill") {
      lines.bill = row.amount();
    } else if (label == u"Discount given" && row.sign() == u"- ") {
      lines.discount = row.amount();
    } else if (label == u"Subtotal") {
      lines.subtotal = row.amount();
    } else if (label.startsWith(QStringLiteral("VAT"))) {
      takeTax(lines, row);
    } else if (!label.startsWith(QStringLiteral("- "))) {  // the payment history's dated rows
      lines.unknown << row.line;
    }
  }
  return lines;
}

// The payment summary of an order or repair, each row matched by `pattern` into its
// label, its sign and its amount.
Lines summaryLines(const QString& text, const QRegularExpression& pattern, const QString& advance,
                   const QString& balance) {
  Lines lines;
  for (const Row& row : rowsOf(text, pattern)) {
    const QString label = row.label();
    if (label == u"Subtotal") {
      lines.bill = row.amount();
    } else if (label.startsWith(QStringLiteral("Discount"))) {
      lines.discount = row.amount();
    } else if (label.startsWith(QStringLiteral("VAT"))) {
      takeTax(lines, row);
    } else if (label == u"Net total") {
      lines.total = row.amount();
    } else if (label == advance) {
      lines.advance = row.amount();
    } else if (label == balance) {
      lines.balance = row.amount();
    } else {
      lines.unknown << row.line;
    }
  }
  return lines;
}

// "Label : [+ |- ]1,234.50 PKR" as the order and repair receipt prints its rows.
Lines orderReceiptLines(const QString& text) {
  static const QRegularExpression row(QStringLiteral(R"(^\s*(.*?)\s*:\s+([+-] )?(-?[\d,]+\.\d\d) PKR\s*$)"));
  return summaryLines(text, row, QStringLiteral("Advance paid"), QStringLiteral("Balance due"));
}

// "*Label:* [+ |- ]1234.50 $" as the WhatsApp summary writes its amounts.
Lines whatsAppLines(const QString& text) {
  static const QRegularExpression row(QStringLiteral(R"(^\*(.*):\* ([+-] )?(-?\d+\.\d\d) \$$)"));
  return summaryLines(text, row, QStringLiteral("Advance"), QStringLiteral("Balance"));
}

// An order as the order form stores it: "discount" holds what is payable after the
// discount, "subtotal", "tax_rate" and "tax_amount" the tax charged on that.
Json order(qint64 total, qint64 discount, qint64 advance, const TaxSettings::Values& shop) {
  const TaxCalculationResult tax = TaxService::calculate(shop, units(total), units(discount));
  return Json{{"serial", "0107"},           {"name", "Ayesha Siddiqui"},   {"date", "2026-12-01 10:00:00"},
              {"frame_details", "Lumen"},   {"lens_details", "Clear"},     {"total_amount", units(total)},
              {"discount", units(total - discount)}, {"subtotal", tax.subtotal}, {"tax_rate", tax.taxRate},
              {"tax_amount", tax.taxAmount},         {"advance_amount", units(advance)}};
}

// A repair job: its total and advance, no tax of its own.
Json repair(qint64 total, qint64 advance) {
  return Json{{"serial", "R-0003"}, {"name", "Bilal"}, {"date", "2026-12-01 10:00:00"}, {"remarks", "Hinge"},
              {"total_amount", units(total)}, {"advance_amount", units(advance)}};
}

void addOrderCases() {
  QTest::addColumn<Json>("record");
  QTest::addColumn<TaxSettings::Values>("shop");
  QTest::addColumn<QString>("rate");  // as printed; empty: no tax line

  const TaxSettings::Values onTop8 = shopTax(8.25, false);
  const TaxSettings::Values onTop15 = shopTax(15, false);
  const TaxSettings::Values inside8 = shopTax(8.25, true);
  const TaxSettings::Values inside15 = shopTax(15, true);
  QTest::newRow("order 1013: 130 less 10 at 8.25 % on top") << order(13000, 1000, 0, onTop8) << onTop8 << "8.25";
  QTest::newRow("2999 with 15 % off at 15 % on top") << order(299900, 44985, 100000, onTop15) << onTop15 << "15";
  QTest::newRow("a third off at 8.25 % inside") << order(30000, 10000, 5000, inside8) << inside8 << "8.25";
  QTest::newRow("a third off at 15 % inside") << order(100, 33, 0, inside15) << inside15 << "15";
  QTest::newRow("0.10 and 0.20, no tax") << order(30, 0, 10, kNoTax) << kNoTax << "";
  QTest::newRow("99,999,999.99 at 15 % on top") << order(9999999999, 0, 0, onTop15) << onTop15 << "15";
  QTest::newRow("an advance above what is owed") << order(50000, 5000, 60000, onTop15) << onTop15 << "15";
  QTest::newRow("a repair where tax is added on top") << repair(40000, 10000) << onTop8 << "";
  QTest::newRow("a repair where prices include tax") << repair(40000, 10000) << inside8 << "8.25";
  QTest::newRow("a repair of 99,999,999.99 inside 15 %") << repair(9999999999, 0) << inside15 << "15";
}

// The record and printed rate of the running row of addOrderCases(), its shop's tax
// settings in force.
struct OrderCase {
  Json record;
  QString rate;
};
OrderCase orderCase() {
  QFETCH(Json, record);
  QFETCH(TaxSettings::Values, shop);
  QFETCH(QString, rate);
  TaxService::settings().set(shop);
  return {record, rate};
}

class ReceiptSumsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(Localizer::instance().load(QStringLiteral("en"))); }
  void cleanupTestCase() { TaxService::settings().set(TaxSettings::Values{}); }

  void shouldAddUpTheSaleReceipt_data() {
    QTest::addColumn<Json>("sale");
    QTest::addColumn<TaxSettings::Values>("shop");
    QTest::addColumn<QString>("rate");  // as printed; empty: no tax line
    QTest::addColumn<bool>("coded");    // a ZATCA code

    const TaxSettings::Values onTop8 = shopTax(8.25, false);
    const TaxSettings::Values onTop15 = shopTax(15, false);
    const TaxSettings::Values inside8 = shopTax(8.25, true);
    const TaxSettings::Values inside15 = shopTax(15, true);
    const Json tenAndTwenty = Json::array({item("Cloth", 0.1), item("Wipe", 0.2)});
    const Json frame = Json::array({item("Frame", 100)});
    QTest::newRow("0.10 and 0.20, no tax") << counterSale(tenAndTwenty, 0, kNoTax) << kNoTax << "" << true;
    QTest::newRow("0.10 and 0.20 at 8.25 % on top") << counterSale(tenAndTwenty, 0, onTop8) << onTop8 << "8.25"
                                                    << true;
    QTest::newRow("a third off at 15 % on top") << counterSale(frame, 3333, onTop15) << onTop15 << "15" << true;
    QTest::newRow("a third off at 8.25 % inside")
        << counterSale(Json::array({item("Frame", 100), item("Lens", 25.5, 2)}), 5033, inside8) << inside8 << "8.25"
        << true;
    QTest::newRow("100 % off at 15 % inside") << counterSale(frame, 10000, inside15) << inside15 << "" << true;
    QTest::newRow("100 % off at 8.25 % on top") << counterSale(frame, 10000, onTop8) << onTop8 << "" << true;
    QTest::newRow("99,999,999.99 at 15 % on top")
        << counterSale(Json::array({item("Implant", 99999999.99)}), 0, onTop15) << onTop15 << "15" << true;
    QTest::newRow("99,999,999.99 at 8.25 % inside")
        << counterSale(Json::array({item("Implant", 99999999.99)}), 1, inside8) << inside8 << "8.25" << true;
    QTest::newRow("a typed net payable the rounded tax cannot reach")
        << Json{{"gross_amount", 1000}, {"type", "product"}, {"subtotal", 782.7}, {"discount", 217.3},
                {"tax_rate", 15}, {"tax_amount", 117.4}, {"amount", 900.1}, {"payment_method", "Cash"},
                {"products", Json::array({item("Frame", 1000)})}}
        << onTop15 << "15" << true;
    QTest::newRow("an expense, where prices include 8.25 %")
        << Json{{"name", "Shop Expense"}, {"serial", "EXP-00001"}, {"remarks", "Tea"}, {"type", "expense"},
                {"amount", 12.35}, {"products_json", "[]"}}
        << inside8 << "" << false;
    QTest::newRow("an advance where tax is added on top")
        << Json{{"type", "prescription"}, {"remarks", " | ADV_PAID: 300 | ADV_DATE: 01/12/2026"}, {"amount", 300},
                {"products", Json::array({item("Prescription Frame & Lens (Advance Deposit)", 300)})}}
        << onTop8 << "" << true;
    QTest::newRow("an advance where prices include 15 %")
        << Json{{"type", "prescription"}, {"remarks", " | ADV_PAID: 300 | ADV_DATE: 01/12/2026"}, {"amount", 300},
                {"products", Json::array({item("Prescription Frame & Lens (Advance Deposit)", 300)})}}
        << inside15 << "15" << true;
    QTest::newRow("an order's balance of 0.30 inside 8.25 %")
        << Json{{"type", "prescription"}, {"remarks", "Frame: Lumen | ADV_AMT: 100 | ADV_DATE: 01/12/2026"},
                {"amount", 0.3},
                {"products", Json::array({item("Prescription Glasses (Balance Clearance)", 0.3)})}}
        << inside8 << "8.25" << true;
    QTest::newRow("a repair's charges where tax is added on top")
        << Json{{"type", "repairing"}, {"remarks", "| ADV_AMT: 100 | ADV_DATE: 01/12/2026"}, {"amount", 400},
                {"products", Json::array({item("Repairing Charges", 400)})}}
        << onTop8 << "" << true;
  }

  void shouldAddUpTheSaleReceipt() {
    QFETCH(Json, sale);
    QFETCH(TaxSettings::Values, shop);
    QFETCH(QString, rate);
    QFETCH(bool, coded);
    TaxService::settings().set(shop);

    const ReceiptSettings roll{.paperMm = 80, .printerUrl = {}, .printerName = {}, .showStaff = false};
    const PdfProbe pdf(written(generateReceiptPdf(QStringLiteral("PKR"), sale, {QStringLiteral("Acme Optics"), {}, {}},
                                                  roll, kNow)));
    const QString text = pdf.layoutText(1);
    const QList<QByteArray> codes = pdf.qrCodes(1);

    QCOMPARE(codes.size(), coded ? 1 : 0);
    verifySumsOf(text, saleReceiptLines(text, sale),
                 coded ? std::optional(zatcaValues(codes.first())) : std::nullopt, rate);
  }

  void shouldAddUpTheOrderReceipt_data() { addOrderCases(); }

  void shouldAddUpTheOrderReceipt() {
    const auto [record, rate] = orderCase();
    const ReceiptPdfGenerator::Views views{.prescription = record.contains("frame_details"), .eyeExamination = false};

    const std::optional<QByteArray> bytes =
        ReceiptPdfGenerator(record, {QStringLiteral("Acme Optics"), {}, {}}, std::nullopt, QStringLiteral("PKR"), views)
            .pdf(ReceiptPaper::all().at(3).pageFormat());
    QVERIFY(bytes);
    const PdfProbe pdf(written(*bytes));
    const QString text = pdf.layoutText(1);
    const QList<QByteArray> codes = pdf.qrCodes(1);

    QCOMPARE(codes.size(), 1);
    verifySumsOf(text, orderReceiptLines(text), zatcaValues(codes.first()), rate);
  }

  void shouldAddUpTheOrdersWhatsAppText_data() { addOrderCases(); }

  void shouldAddUpTheOrdersWhatsAppText() {
    const auto [record, rate] = orderCase();
    const bool isOrder = record.contains("frame_details");

    const QString text = l10n::withoutLeftToRightMarks(ReceiptWhatsAppText::message(
        isOrder ? ReceiptWhatsAppText::forOrder(record, QStringLiteral("Acme Optics"), QStringLiteral("$"))
                : ReceiptWhatsAppText::forRepair(record, QStringLiteral("Acme Optics"), QStringLiteral("$"))));

    Lines lines = whatsAppLines(text);
    if (!isOrder) {
      // A repair's summary names its total, advance and balance only.
      QVERIFY2(!lines.tax, qPrintable(text));
      lines.unknown.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("*Total:*")); });
      lines.total = amountIn(text.section(QStringLiteral("*Total:* "), 1).section(u' ', 0, 0));
    }
    verifySumsOf(text, lines, std::nullopt, isOrder ? rate : QString());
  }

 private:
  QString written(const std::optional<QByteArray>& pdf) {
    if (!pdf) {
      return {};
    }
    const QString path = folder_.filePath(QStringLiteral("document%1.pdf").arg(++count_));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(*pdf) == pdf->size() ? path : QString();
  }

  QTemporaryDir folder_;
  int count_ = 0;
};

}  // namespace receipt_sums

ZZ_TEST_ENTRY(receipt_sums_test) {
  qputenv("TZ", "Asia/Karachi");
  QGuiApplication app(argc, argv);
  QDir::addSearchPath(QStringLiteral("assets"), build_paths::bundleAssetsDir());
  Localizer::instance().setAssetsPath(build_paths::bundleAssetsDir());
  receipt_sums::ReceiptSumsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "receipt_sums_test.moc"
