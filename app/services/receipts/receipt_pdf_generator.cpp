#include "services/receipts/receipt_pdf_generator.h"

#include <utility>

#include <QGuiApplication>
#include <QPageSize>

#include "core/app_config.h"
#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "services/documents/pdf_document_writer.h"
#include "services/receipts/order_receipt_texts.h"
#include "services/receipts/prescription_pdf_layout.h"
#include "services/receipts/receipt_dates.h"
#include "services/receipts/receipt_flow.h"
#include "services/receipts/receipt_layout_style.h"
#include "services/receipts/receipt_money.h"
#include "services/receipts/receipt_pdf_parts.h"
#include "services/receipts/receipt_whatsapp_text.h"

namespace {

constexpr double kMillimetresPerPoint = 25.4 / 72;

using Emphasis = ReceiptPdfParts::Emphasis;

// A measuring page as fine as the PDF writer's.
QImage measuringPage() {
  QImage page(1, 1, QImage::Format_ARGB32);
  page.setDotsPerMeterX(qRound(1200 / 0.0254));
  page.setDotsPerMeterY(qRound(1200 / 0.0254));
  return page;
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
  return PdfDocumentWriter::write(buildPdf(format), title());
}

QString ReceiptPdfGenerator::title() const {
  return views_.prescription ? l10n::text("order_receipt_title") : l10n::text("repairing_customer_receipt");
}

void ReceiptPdfGenerator::layOut(ReceiptFlow& flow, const ReceiptLayoutStyle& style) const {
  const ReceiptPdfParts parts(flow, style, direction_);
  layOutHeader(parts);
  layOutCustomer(parts);
  if (views_.prescription) {
    PrescriptionPdfLayout::glasses(parts, record_);
    if (views_.eyeExamination) {
      PrescriptionPdfLayout::eyeTable(parts, record_);
    }
  } else {
    parts.heading(l10n::text("repair_details"));
    const QString remarks = recordText(record_, "remarks");
    flow.framed({parts.line(remarks.isEmpty() ? QStringLiteral("N/A") : remarks)});
  }
  flow.rule();
  layOutMoney(parts);
  layOutNotes(parts);
  flow.space(style.basePoints * 0.3);
  const QString site = AppConfig::makerWebsite().host();
  flow.text(parts.centred(QStringLiteral("Powered by Zelvano Zoduza | ") + site,
                          {.scale = 0.8, .bold = true, .color = ReceiptPdfParts::kGrey}));
}

void ReceiptPdfGenerator::layOutHeader(const ReceiptPdfParts& parts) const {
  ReceiptFlow& flow = parts.flow();
  flow.picture(logo_, parts.style().roll ? 12 : 18);
  flow.text(parts.centred(shop_.name, {.scale = 1.6, .bold = true, .color = ReceiptPdfParts::kAccent}));
  for (const QString& line : {shop_.address, l10n::leftToRight(shop_.phone)}) {
    if (!l10n::withoutLeftToRightMarks(line).isEmpty()) {
      flow.text(parts.centred(line, {.color = ReceiptPdfParts::kGrey}));
    }
  }
  flow.rule();
  flow.text(parts.centred(title(), {.scale = 1.2, .bold = true}));
  flow.text(parts.centred(l10n::leftToRight(u'#' + recordText(record_, "serial")), {.scale = 1.1, .bold = true}));
  flow.space(1);
}

void ReceiptPdfGenerator::layOutCustomer(const ReceiptPdfParts& parts) const {
  parts.detail(l10n::text("date"), dayText(recordText(record_, "date")));
  parts.detail(l10n::text("delivery_due"), dayText(recordText(record_, "due_date")));
  parts.detail(l10n::text("table_name"), recordText(record_, "name"));
  // An order is reached first on its contact number, a repair job on its WhatsApp number.
  const QString contact =
      views_.prescription ? OrderReceiptTexts::contact(record_) : ReceiptWhatsAppText::phone(record_);
  parts.detail(l10n::text("table_contact"), contact.isEmpty() ? QString() : l10n::leftToRight(contact));
  parts.flow().rule();
}

void ReceiptPdfGenerator::layOutMoney(const ReceiptPdfParts& parts) const {
  const auto shown = [this](double value) { return ReceiptMoney::amount(value, currency_); };
  if (views_.prescription) {
    const ReceiptMoney money = ReceiptMoney::ofOrder(record_);
    parts.amount(l10n::text("subtotal"), shown(money.subtotal));
    if (money.discount > 0) {
      parts.amount(money.discountLabel(), QStringLiteral("- ") + shown(money.discount),
                   {.color = ReceiptPdfParts::kRed});
    }
    if (money.showsTax) {
      parts.amount(money.taxLabel(), QStringLiteral("+ ") + shown(money.taxAmount), {.color = ReceiptPdfParts::kBlue});
    }
    parts.flow().rule();
    parts.amount(l10n::text("net_total"), shown(money.netTotal), {.scale = 1.1, .bold = true});
    layOutBalance(parts, money);
    return;
  }
  const ReceiptMoney money = ReceiptMoney::ofRepair(record_);
  parts.amount(l10n::text("table_amount"), shown(money.netTotal));
  layOutBalance(parts, money);
}

void ReceiptPdfGenerator::layOutBalance(const ReceiptPdfParts& parts, const ReceiptMoney& money) const {
  parts.amount(l10n::text("advance_paid"), QStringLiteral("- ") + ReceiptMoney::amount(money.advance, currency_));
  parts.flow().rule();
  parts.amount(l10n::text("balance_due"), ReceiptMoney::amount(money.balance, currency_),
               {.scale = 1.25, .bold = true});
  parts.flow().rule();
}

void ReceiptPdfGenerator::layOutNotes(const ReceiptPdfParts& parts) const {
  parts.heading(l10n::text("note_title"));
  const QStringList notes =
      views_.prescription
          ? QStringList{l10n::text("note_50_advance"), l10n::text("note_no_refund"), l10n::text("note_not_responsible")}
          : QStringList{l10n::text("note_full_payment_before_delivery"), l10n::text("note_repair_damage_disclaimer"),
                        l10n::text("note_not_responsible")};
  for (const QString& note : notes) {
    parts.flow().text(parts.line(QStringLiteral("• ") + note, {.scale = 0.9, .color = ReceiptPdfParts::kGrey}));
  }
}
