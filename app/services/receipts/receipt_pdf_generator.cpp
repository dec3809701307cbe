#include "services/receipts/receipt_pdf_generator.h"

#include <utility>

#include <QGuiApplication>
#include <QPageSize>

#include "core/app_config.h"
#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "services/documents/pdf_document_writer.h"
#include "services/documents/pdf_theme.h"
#include "services/receipts/receipt_dates.h"
#include "services/receipts/receipt_flow.h"
#include "services/receipts/receipt_layout_style.h"
#include "services/receipts/repair_receipt_money.h"

namespace {

constexpr double kMillimetresPerPoint = 25.4 / 72;
const QColor kGrey(0x5F, 0x6B, 0x7A);
const QColor kAccent(0x1E, 0x3A, 0x8A);

// A measuring page as fine as the PDF writer's.
QImage measuringPage() {
  QImage page(1, 1, QImage::Format_ARGB32);
  page.setDotsPerMeterX(qRound(1200 / 0.0254));
  page.setDotsPerMeterY(qRound(1200 / 0.0254));
  return page;
}

PdfText centred(const QString& text, double points, bool bold, const QColor& color) {
  return PdfTheme::get().buildText(text, {.pointSize = points, .bold = bold, .color = color},
                                   {.textAlign = Qt::AlignHCenter});
}

// The start or end of a line in the document's direction, never mirrored again.
Qt::Alignment side(Qt::LayoutDirection direction, bool start) {
  const bool left = (direction == Qt::LeftToRight) == start;
  return Qt::AlignAbsolute | (left ? Qt::AlignLeft : Qt::AlignRight);
}

QString recordText(const nlohmann::ordered_json& record, const char* key) {
  return json_values::textOrEmpty(json_values::member(record, key));
}

// A stored date on one line; "-" for none.
QString dayText(const QString& stored) {
  const QString shown = ReceiptDates::display(stored).replace(u'\n', u' ');
  return shown.isEmpty() ? QStringLiteral("-") : l10n::leftToRight(shown);
}

}  // namespace

ReceiptPdfGenerator::ReceiptPdfGenerator(nlohmann::ordered_json record, Shop shop,
                                         const std::optional<QByteArray>& logoPng, QString currency, Views views)
    : record_(std::move(record)),
      shop_(std::move(shop)),
      logo_(logoPng ? QImage::fromData(*logoPng) : QImage()),
      currency_(std::move(currency)),
      views_(views),
      direction_(QGuiApplication::layoutDirection()) {}

plugins::PagedDocument ReceiptPdfGenerator::buildPdf(const ReceiptPageFormat& format) const {
  const ReceiptLayoutStyle style = ReceiptLayoutStyle::forFormat(format);
  const double widthMillimetres = format.widthMillimetres();
  double heightMillimetres = format.points.height() * kMillimetresPerPoint;
  if (format.isRoll()) {
    QImage page = measuringPage();
    ReceiptFlow measured(&page, nullptr, style.sideMillimetres, widthMillimetres - 2 * style.sideMillimetres,
                         style.topMillimetres);
    layOut(measured, style);
    heightMillimetres = measured.bottomMillimetres() + style.bottomMillimetres;
  }
  // Copies, so the page can be painted after this generator is gone.
  auto paint = [generator = *this, style, widthMillimetres](QPainter& painter, int) {
    ReceiptFlow flow(painter.device(), &painter, style.sideMillimetres, widthMillimetres - 2 * style.sideMillimetres,
                     style.topMillimetres);
    generator.layOut(flow, style);
  };
  return {QPageSize(QSizeF(widthMillimetres, heightMillimetres), QPageSize::Millimeter), 1, std::move(paint)};
}

std::optional<QByteArray> ReceiptPdfGenerator::pdf(const ReceiptPageFormat& format) const {
  return PdfDocumentWriter::write(buildPdf(format), l10n::text("repairing_customer_receipt"));
}

void ReceiptPdfGenerator::layOut(ReceiptFlow& flow, const ReceiptLayoutStyle& style) const {
  layOutHeader(flow, style);
  if (!views_.prescription) {
    layOutRepair(flow, style);
  }
  layOutMoney(flow, style);
  layOutNotes(flow, style);
  flow.space(style.basePoints * 0.3);
  const QString site = AppConfig::makerWebsite().host();
  flow.text(centred(QStringLiteral("Powered by Zelvano Zoduza | ") + site, style.basePoints * 0.8, true, kGrey));
}

void ReceiptPdfGenerator::layOutHeader(ReceiptFlow& flow, const ReceiptLayoutStyle& style) const {
  const double base = style.basePoints;
  flow.picture(logo_, style.roll ? 12 : 18);
  flow.text(centred(shop_.name, base * 1.6, true, kAccent));
  for (const QString& line : {shop_.address, l10n::leftToRight(shop_.phone)}) {
    if (!l10n::withoutLeftToRightMarks(line).isEmpty()) {
      flow.text(centred(line, base, false, kGrey));
    }
  }
  flow.rule();
  flow.text(centred(l10n::text("repairing_customer_receipt"), base * 1.2, true, Qt::black));
  flow.text(centred(l10n::leftToRight(u'#' + recordText(record_, "serial")), base * 1.1, true, Qt::black));
  flow.space(1);
}

void ReceiptPdfGenerator::layOutRepair(ReceiptFlow& flow, const ReceiptLayoutStyle& style) const {
  const double base = style.basePoints;
  const PdfTheme& theme = PdfTheme::get();
  const auto row = [&](const QString& label, const QString& value) {
    flow.row(theme.buildText(label, {.pointSize = base, .color = kGrey}, {.textAlign = side(direction_, true)}),
             theme.buildText(value.isEmpty() ? QStringLiteral("-") : value, {.pointSize = base, .bold = true},
                             {.textAlign = side(direction_, false)}),
             direction_);
  };
  row(l10n::text("date"), dayText(recordText(record_, "date")));
  row(l10n::text("delivery_due"), dayText(recordText(record_, "due_date")));
  row(l10n::text("table_name"), recordText(record_, "name"));
  const QString whatsapp = recordText(record_, "whatsapp_number");
  const QString contact = whatsapp.isEmpty() ? recordText(record_, "contact_number") : whatsapp;
  row(l10n::text("table_contact"), contact.isEmpty() ? QString() : l10n::leftToRight(contact));
  flow.rule();
  flow.text(theme.buildText(l10n::text("repair_details"), {.pointSize = base, .bold = true},
                            {.textAlign = side(direction_, true)}));
  const QString remarks = recordText(record_, "remarks");
  flow.framed(theme.buildText(remarks.isEmpty() ? QStringLiteral("N/A") : remarks, {.pointSize = base}));
  flow.rule();
}

void ReceiptPdfGenerator::layOutMoney(ReceiptFlow& flow, const ReceiptLayoutStyle& style) const {
  const double base = style.basePoints;
  const PdfTheme& theme = PdfTheme::get();
  const RepairReceiptMoney money = RepairReceiptMoney::of(record_);
  const auto row = [&](const QString& label, const QString& amount, double points, bool bold) {
    flow.row(theme.buildText(label, {.pointSize = points, .bold = bold}, {.textAlign = side(direction_, true)}),
             theme.buildText(l10n::leftToRight(amount), {.pointSize = points, .bold = bold},
                             {.textAlign = side(direction_, false)}),
             direction_);
  };
  row(l10n::text("table_amount"), RepairReceiptMoney::amount(money.total, currency_), base, false);
  row(l10n::text("advance_paid"), QStringLiteral("- ") + RepairReceiptMoney::amount(money.advance, currency_), base,
      false);
  flow.rule();
  row(l10n::text("balance_due"), RepairReceiptMoney::amount(money.balance, currency_), base * 1.25, true);
  flow.rule();
}

void ReceiptPdfGenerator::layOutNotes(ReceiptFlow& flow, const ReceiptLayoutStyle& style) const {
  const double base = style.basePoints;
  const PdfTheme& theme = PdfTheme::get();
  flow.text(theme.buildText(l10n::text("note_title"), {.pointSize = base, .bold = true},
                            {.textAlign = side(direction_, true)}));
  for (const char* note : {"note_full_payment_before_delivery", "note_repair_damage_disclaimer",
                           "note_not_responsible"}) {
    flow.text(theme.buildText(QStringLiteral("• ") + l10n::text(note), {.pointSize = base * 0.9, .color = kGrey},
                              {.textAlign = side(direction_, true)}));
  }
}
