/*
 * Paints one order or repair record as a receipt, either running down a roll or standing in a
 * bordered box on one or more sheets. buildPdf works out the figures once, and layOut then puts
 * the same sequence of parts into whatever flow it is given. For a sheet it runs first over a
 * measuring page, which yields the page count and the height used on each page, and later once
 * more for each page painted. The paint callbacks own copies of the generator, style and figures,
 * so the document does not depend on the generator staying alive. The passes have to agree with
 * each other, or the content would no longer fit the boxes measured for it.
 */
#include "services/receipts/receipt_pdf_generator.h"

#include <utility>

#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPen>

#include "core/app_config.h"
#include "core/json_values.h"
#include "l10n/localizer.h"
#include "services/documents/pdf_document_writer.h"
#include "services/receipts/prescription_pdf_layout.h"
#include "services/receipts/receipt_dates.h"
#include "services/receipts/receipt_flow.h"
#include "services/receipts/receipt_layout_style.h"
#include "services/receipts/receipt_page_format.h"
#include "services/receipts/receipt_pdf_parts.h"
#include "services/receipts/receipt_qr_code.h"
#include "services/receipts/roll_document.h"
#include "services/settings/tax_service.h"

namespace {

// Where the receipt goes on a sheet, in points: the box's inner width and the height of
// the column a sheet holds.
struct Column {
  double width;
  double pageHeight;
};

// The padding is taken off twice in each direction, once for either side of the box. The top
// margin also comes off twice, so a full box keeps the same gap at the foot of the sheet as at its
// head.
Column columnOf(const ReceiptPageFormat& format, const ReceiptLayoutStyle& style) {
  const double padding = 2 * ReceiptLayoutStyle::kBoxPaddingMillimetres * ReceiptPageFormat::kPointsPerMillimetre;
  return {ReceiptLayoutStyle::kBoxMillimetres * ReceiptPageFormat::kPointsPerMillimetre - padding,
          format.points.height() - 2 * style.topMillimetres * ReceiptPageFormat::kPointsPerMillimetre - padding};
}

// The roll with the style's margins in place of its own.
ReceiptPageFormat rollOf(const ReceiptPageFormat& format, const ReceiptLayoutStyle& style) {
  // The margins go in the order left, top, right, bottom, with one value for both sides. The page
  // size passes through unchanged, so an unbounded height stays unbounded.
  const double side = style.sideMillimetres * ReceiptPageFormat::kPointsPerMillimetre;
  return {format.points, {side, style.topMillimetres * ReceiptPageFormat::kPointsPerMillimetre, side,
                          style.bottomMillimetres * ReceiptPageFormat::kPointsPerMillimetre}};
}

}  // namespace

// The logo is decoded once, here. Missing bytes and bytes that are no readable picture both leave
// a null image, which layOutHeader skips, so a bad logo costs the receipt its picture and nothing
// else.
ReceiptPdfGenerator::ReceiptPdfGenerator(nlohmann::ordered_json record, Shop shop,
                                         const std::optional<QByteArray>& logoPng, QString currency, Views views)
    : record_(std::move(record)),
      shop_(std::move(shop)),
      logo_(logoPng ? QImage::fromData(*logoPng) : QImage()),
      currency_(std::move(currency)),
      views_(views) {}

// A moment of 14:30 local time on 5 March 2024 gives "05/03/2024 02:30 PM" with the time and
// "05/03/2024" without. isOverdue reads the day back from this text, so the two patterns must
// change together with it.
QString ReceiptPdfGenerator::formatDateForDisplay(const QString& value, bool withTime) {
  if (value.isEmpty()) {
    return {};
  }
  const QDateTime moment = ReceiptDates::asWritten(value);
  if (!moment.isValid()) {
    // A text such as "next week" comes back whole when the time is wanted and as "next" when only
    // the date is.
    return !withTime && value.contains(u' ') ? value.section(u' ', 0, 0) : value;
  }
  // The C locale keeps "AM" and "PM" whatever the user's language.
  return QLocale::c().toString(moment.toLocalTime(),
                               withTime ? QStringLiteral("dd/MM/yyyy hh:mm AP") : QStringLiteral("dd/MM/yyyy"));
}

// Takes the text formatDateForDisplay made, whose first ten characters are the day: "05/03/2024
// 02:30 PM" yields 5 March 2024. An empty text, or one that does not start with such a day, gives
// an invalid date and counts as not overdue.
bool ReceiptPdfGenerator::isOverdue(const QString& delivery, const QDate& today) {
  // The day alone: a delivery due later today is not late yet.
  const QDate day = QDate::fromString(delivery.left(10), QStringLiteral("dd/MM/yyyy"));
  return day.isValid() && day < today;
}

// The layout reads its record fields as text through here, so callers test for an empty string and
// need no separate check for the key.
QString ReceiptPdfGenerator::recordText(const char* key) const {
  return json_values::textOrEmpty(json_values::member(record_, key));
}

// actor_name is used only when created_by_name is empty. The test for "@" comes after that choice,
// so an address in created_by_name gives no name at all and does not fall back to actor_name.
QString ReceiptPdfGenerator::staffName() const {
  const QString createdBy = recordText("created_by_name");
  const QString name = createdBy.isEmpty() ? recordText("actor_name") : createdBy;
  return name.contains(u'@') ? QString() : name.trimmed();
}

// An age stored as the word "null" counts as no age. Gender "Male" with age "34" gives "Male / 34
// Yrs", and without an age just "Male".
QString ReceiptPdfGenerator::genderAndAge() const {
  const QString age = recordText("age");
  const bool hasAge = !age.isEmpty() && age != u"null";
  return recordText("gender") + (hasAge ? QStringLiteral(" / ") + age + QStringLiteral(" Yrs") : QString());
}

// The order matters: the overdue test reads the delivery text formatted before it, and the QR
// invoice takes its total and tax from the money worked out before it.
ReceiptPdfGenerator::Figures ReceiptPdfGenerator::figures() const {
  Figures figures;
  figures.delivery = formatDateForDisplay(recordText("due_date"), true);
  figures.date = formatDateForDisplay(recordText("date"), false);
  figures.overdue = isOverdue(figures.delivery, QDate::currentDate());
  figures.money = ReceiptMoney::of(record_);
  // The invoice gets the date as stored and not the display text, because ReceiptQrCode parses it
  // again and needs the full moment.
  const ReceiptQrCode::Invoice invoice{
      .date = recordText("date"), .total = figures.money.netTotal, .tax = figures.money.tax.amount};
  const std::optional<QString> qr = ReceiptQrCode::content(shop_.name, shop_.phone, recordText("serial"), invoice);
  figures.qrCode = qr ? QrSymbol::encode(*qr) : std::nullopt;
  return figures;
}

// A roll hands its layout to RollDocument as a callback. A sheet is laid out here in advance,
// because the number of pages and the box on each must be known before the first page is painted.
plugins::PagedDocument ReceiptPdfGenerator::buildPdf(const ReceiptPageFormat& format) const {
  const ReceiptLayoutStyle style = ReceiptLayoutStyle::forFormat(format);
  const Figures shown = figures();
  if (style.roll) {
    // A copy, so the page can be painted after this generator is gone.
    return RollDocument::build(rollOf(format, style), [generator = *this, style, shown](ReceiptFlow& flow) {
      generator.layOut(ReceiptPdfParts(flow, style), shown);
    });
  }
  const Column column = columnOf(format, style);
  // The flow over this page is not given a painter through paintPage; the run serves only to fill
  // in pageCount and usedHeight.
  QImage page = RollDocument::measuringPage();
  ReceiptFlow measured(&page, column.width, column.pageHeight);
  layOut(ReceiptPdfParts(measured, style), shown);

  const double top = style.topMillimetres * ReceiptPageFormat::kPointsPerMillimetre;
  const double padding = ReceiptLayoutStyle::kBoxPaddingMillimetres * ReceiptPageFormat::kPointsPerMillimetre;
  const double pageWidth = format.points.width();
  const double pageHeight = format.points.height();
  const int pageCount = measured.pageCount();
  // The sheet's box on each page, in points: centred when the receipt fits on one sheet,
  // from the top margin down when it goes on.
  QList<QRectF> boxes;
  for (int index = 0; index < pageCount; ++index) {
    // On A4, 210 mm wide, the 90 mm box starts 60 mm from the left edge. A single box 200 mm high
    // on its 297 mm starts 48.5 mm down.
    const double boxWidth = ReceiptLayoutStyle::kBoxMillimetres * ReceiptPageFormat::kPointsPerMillimetre;
    // usedHeight covers the content alone, so the padding above and below it is added back,
    // matching what columnOf took off.
    const double boxHeight = measured.usedHeight(index) + 2 * padding;
    boxes << QRectF((pageWidth - boxWidth) / 2, pageCount == 1 ? (pageHeight - boxHeight) / 2 : top, boxWidth,
                    boxHeight);
  }
  // Copies, so the pages can be painted after this generator is gone.
  auto paint = [generator = *this, style, column, shown, boxes, padding](QPainter& painter, int index) {
    // Device units in one point: at 600 dpi this is 600 / 72, about 8.33. The boxes stay in points
    // until here, so the same callback serves devices of different resolution.
    const double perPoint = painter.device()->logicalDpiX() / 72.0;
    const QRectF box = boxes.at(index);
    // Saving and restoring keeps the grey border pen from reaching the content painted afterwards.
    painter.save();
    painter.setPen(QPen(ReceiptPdfParts::kGreyBorder, 0.5 * perPoint));
    painter.drawRect(QRectF(box.topLeft() * perPoint, box.size() * perPoint));
    painter.restore();
    // Each page gets a fresh flow through which the whole receipt runs again, and paintPage picks
    // the page that is painted. The column must have the size used for measuring, or the breaks
    // would fall elsewhere than the boxes expect.
    ReceiptFlow flow(painter.device(), column.width, column.pageHeight);
    // This must come before layOut, which feeds the content in. The origin is the box's corner
    // moved inwards by the padding, in device units.
    flow.paintPage(&painter, index, (box.topLeft() + QPointF(padding, padding)) * perPoint);
    generator.layOut(ReceiptPdfParts(flow, style), shown);
  };
  // Converts the points back, so 595.28 by 841.89 points becomes 210 by 297 mm.
  const QSizeF millimetres(pageWidth / ReceiptPageFormat::kPointsPerMillimetre, pageHeight / ReceiptPageFormat::kPointsPerMillimetre);
  return {QPageSize(millimetres, QPageSize::Millimeter), pageCount, std::move(paint)};
}

std::optional<QByteArray> ReceiptPdfGenerator::pdf(const ReceiptPageFormat& format) const {
  return PdfDocumentWriter::write(buildPdf(format), title());
}

QString ReceiptPdfGenerator::title() const {
  return views_.prescription ? l10n::text("order_receipt_title") : l10n::text("repairing_customer_receipt");
}

// Measuring and painting both come through here. Values that depend on the clock, such as the
// overdue mark, arrive ready in the figures, so that every pass shows the same ones.
void ReceiptPdfGenerator::layOut(const ReceiptPdfParts& parts, const Figures& figures) const {
  layOutHeader(parts, figures);
  layOutCustomer(parts);
  if (views_.prescription) {
    PrescriptionPdfLayout::glasses(parts, record_);
  } else {
    // A line a part of the box, so that long details can go on on the next sheet.
    const QString remarks = recordText("remarks");
    QList<QList<ReceiptFlow::Cell>> lines{{{parts.label(l10n::text("repair_details")), 1}}};
    // Two lines of remarks give three entries, the heading included. Blank lines within the
    // remarks are kept, since split does not skip empty parts by default.
    for (const QString& line : (remarks.isEmpty() ? QStringLiteral("N/A") : remarks).split(u'\n')) {
      lines.append({{parts.value(line), 1}});
    }
    parts.flow().boxed(lines,
                       {.fill = ReceiptPdfParts::kLightFill, .border = ReceiptPdfParts::kGreyBorder,
                        .borderWidth = 0.5, .radius = 4, .paddingAcross = 5, .paddingDown = 5},
                       2, 3, 3);
  }
  // An empty delivery cannot be overdue, so "N/A" is not printed in the alert colour.
  parts.buildDataRow(l10n::text("delivery"), figures.delivery.isEmpty() ? QStringLiteral("N/A") : figures.delivery,
                     figures.overdue);
  if (views_.prescription && views_.eyeExamination) {
    parts.buildSectionHeader(l10n::text("eye_exam_title"));
    PrescriptionPdfLayout::eyeTable(parts, record_);
  }
  parts.buildSectionHeader(l10n::text("financial_title"));
  layOutMoney(parts, figures.money);
  parts.buildDashedDivider();
  layOutFooter(parts, figures);
}

void ReceiptPdfGenerator::layOutHeader(const ReceiptPdfParts& parts, const Figures& figures) const {
  ReceiptFlow& flow = parts.flow();
  const ReceiptLayoutStyle& style = parts.style();
  if (!logo_.isNull()) {
    flow.picture(logo_, QSizeF(ReceiptFlow::kUnbounded, style.logoMillimetres * ReceiptPageFormat::kPointsPerMillimetre));
    flow.space(4);
  }
  parts.centred(shop_.name, style.titlePoints);
  flow.space(2);
  // The same half point off the base size as the private labelPoints of ReceiptPdfParts; a change
  // to one needs the other to keep the header in step with the labels.
  const double labelPoints = style.basePoints - 0.5;
  if (!shop_.address.isEmpty()) {
    parts.centred(shop_.address, labelPoints);
  }
  if (!shop_.phone.isEmpty()) {
    parts.centred(QStringLiteral("Ph: ") + shop_.phone, labelPoints);
  }
  const TaxSettings& tax = TaxService::settings();
  // A tax number that is still stored while tax is switched off is not printed.
  if (tax.isTaxEnabled() && !tax.taxNumber().isEmpty()) {
    parts.centred(l10n::text("tax_reg_no") + QStringLiteral(": ") + tax.taxNumber(), labelPoints);
  }
  parts.buildDashedDivider();
  flow.line({{parts.value(l10n::text("inv") + QStringLiteral(": #") + recordText("serial"), 0, Qt::AlignLeft), 1},
             {parts.value(figures.date, 0, Qt::AlignRight), 1}});
}

// The two phone rows drop out when empty, while the name and the gender row print even without a
// value, so the section keeps its basic shape.
void ReceiptPdfGenerator::layOutCustomer(const ReceiptPdfParts& parts) const {
  parts.buildSectionHeader(l10n::text("customer_info_title"));
  parts.buildDataRow(l10n::text("table_name"), recordText("name"));
  if (const QString contact = recordText("contact_number"); !contact.isEmpty()) {
    parts.buildDataRow(l10n::text("table_contact"), contact);
  }
  if (const QString whatsApp = recordText("whatsapp_number"); !whatsApp.isEmpty()) {
    parts.buildDataRow(l10n::text("whatsapp"), whatsApp);
  }
  parts.buildDataRow(l10n::text("gender_age"), genderAndAge());
  parts.buildDashedDivider();
}

// No sums are done here: the amounts come ready from ReceiptMoney in minor units, and the plus and
// minus signs are only text put before them.
void ReceiptPdfGenerator::layOutMoney(const ReceiptPdfParts& parts, const ReceiptMoney& money) const {
  ReceiptFlow& flow = parts.flow();
  const auto shown = [this](qint64 minorUnits) { return ReceiptMoney::printed(minorUnits, currency_); };
  flow.space(4);
  parts.buildDataRow(l10n::text("subtotal"), shown(money.subtotal));
  // A discount of zero leaves its row out; the advance row below prints even at zero.
  if (money.discount > 0) {
    parts.buildDataRow(l10n::text("discount"), QStringLiteral("- ") + shown(money.discount));
  }
  if (money.tax.charged()) {
    parts.buildDataRow(money.tax.label(), money.tax.value(shown(money.tax.amount)));
  }
  parts.buildDataRow(l10n::text("net_total"), shown(money.netTotal));
  parts.buildDataRow(l10n::text("advance_paid"), QStringLiteral("- ") + shown(money.advance));
  flow.space(2);
  // dataCells returns the cells without placing them, which lets this row go into a box. Label and
  // value are both one point above the base size.
  flow.boxed({parts.dataCells(l10n::text("balance_due"), shown(money.balance), false, parts.style().basePoints + 1)},
             {.fill = Qt::white, .border = Qt::black, .borderWidth = 1, .paddingAcross = 4, .paddingDown = 3}, 0, 0,
             0);
  const QString method = recordText("payment_method");
  // payment_type stands in only when payment_method is empty. With both empty the row and the gap
  // before it are left out.
  if (const QString payment = method.isEmpty() ? recordText("payment_type") : method; !payment.isEmpty()) {
    flow.space(2);
    parts.buildDataRow(l10n::text("payment_method_label"), payment.toUpper());
  }
  flow.space(4);
}

void ReceiptPdfGenerator::layOutFooter(const ReceiptPdfParts& parts, const Figures& figures) const {
  ReceiptFlow& flow = parts.flow();
  const QStringList notes =
      views_.prescription
          ? QStringList{l10n::text("note_50_advance"), l10n::text("note_no_refund"), l10n::text("note_not_responsible")}
          : QStringList{l10n::text("note_full_payment_before_delivery"), l10n::text("note_repair_damage_disclaimer"),
                        l10n::text("note_not_responsible")};
  for (const QString& note : notes) {
    flow.text(parts.value(QStringLiteral("• ") + note, -1.5));
  }
  // The gap belongs to the code, so a receipt without one closes up. The same holds for the staff
  // line below.
  if (figures.qrCode) {
    flow.space(8);
    flow.qrCode(*figures.qrCode, 50);
  }
  if (const QString staff = staffName(); !staff.isEmpty()) {
    flow.space(8);
    parts.centred(l10n::text("pos_receipt_counter_staff") + QStringLiteral(": ") + staff, parts.style().basePoints);
  }
  flow.space(6);
  parts.centred(QStringLiteral("Powered by Zelvano Zoduza | ") + AppConfig::makerWebsite().host(),
                parts.style().basePoints - 2.5);
  flow.space(8);
}
