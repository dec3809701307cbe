/*
 * Lays a sale out as a receipt for a paper roll, for printing or as a PDF. saleReceiptDocument
 * reads the sale into a SaleReceipt once and gives it to a SaleReceiptLayout, which RollDocument
 * runs first to measure the page and again to paint it. The layout places its blocks from top to
 * bottom and decides which are left out, while the kind of sale, the totals and the QR content are
 * already settled. generateReceiptPdf passes the same document on to the PDF writer, so both ways
 * share one layout.
 */
#include "services/receipts/sale_receipt_generator.h"

#include <utility>

#include "core/app_config.h"
#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/typed_money.h"
#include "services/documents/pdf_document_writer.h"
#include "services/documents/pdf_theme.h"
#include "services/documents/qr_symbol.h"
#include "services/receipts/receipt_flow.h"
#include "services/receipts/receipt_money.h"
#include "services/receipts/receipt_pdf_parts.h"
#include "services/receipts/roll_document.h"
#include "services/receipts/sale_receipt.h"
#include "services/settings/tax_service.h"

namespace {

using Json = nlohmann::ordered_json;

// The 58 mm roll and anything up to 60 mm wide.
constexpr double kCompactPoints = 60 * 72 / 25.4;
const QColor kDivider{0x9E, 0x9E, 0x9E};

// The type of one text: 8 points, regular, aligned by its script unless told.
struct Look {
  double points = 8;
  bool bold = false;
  bool italic = false;
  std::optional<Qt::Alignment> align{};
};

// Lays the receipt out on a flow; owns copies of all it reads, so it can paint the page
// after its caller is gone.
class SaleReceiptLayout {
 public:
  // The QR symbol is encoded once here, not on each pass. It reads the member receipt_, because
  // the parameter has already been moved from at that point.
  SaleReceiptLayout(QString currency, Json sale, ShopService::Details shop, SaleReceipt receipt, bool compact)
      : currency_(std::move(currency)),
        sale_(std::move(sale)),
        shop_(std::move(shop)),
        receipt_(std::move(receipt)),
        compact_(compact),
        qrCode_(receipt_.qrContent ? QrSymbol::encode(*receipt_.qrContent) : std::nullopt) {}

  // Runs for measuring and for painting, so it must place the same blocks each time; it is const
  // and changes nothing in the layout. The order of the calls is the order on the paper.
  void operator()(ReceiptFlow& flow) const {
    header(flow);
    customer(flow);
    items(flow);
    totals(flow);
    // Only a prescription has the payment history; for other types the advance shows at most in
    // the label of the paid box.
    if (saleText("type").toLower() == u"prescription") {
      timeline(flow);
    }
    remarks(flow);
    paid(flow);
    footer(flow);
  }

 private:
  static PdfText text(const QString& content, const Look& look) {
    return PdfTheme::get().buildText(content, {.pointSize = look.points, .bold = look.bold, .italic = look.italic},
                                     {.textAlign = look.align});
  }
  static void centred(ReceiptFlow& flow, const QString& content, double points, bool bold) {
    flow.text(text(content, {.points = points, .bold = bold, .align = Qt::AlignHCenter}));
  }
  static void divider(ReceiptFlow& flow) { flow.rule(0.5, kDivider, 2); }
  // A label on the left with the remaining width and a value right-aligned, 6 points
  // apart, in every language.
  static void kv(ReceiptFlow& flow, const QString& label, const QString& value, const Look& look = {}) {
    // Left and right are fixed here instead of left to the script, and italic is not taken over
    // from look.
    const Look left{.points = look.points, .bold = look.bold, .italic = false, .align = Qt::AlignLeft};
    const Look right{.points = look.points, .bold = look.bold, .italic = false, .align = Qt::AlignRight};
    flow.line({{text(label, left), 1}, {text(value, right), 0}}, 0, 6);
  }

  QString saleText(const char* key) const { return json_values::textOrEmpty(json_values::member(sale_, key)); }
  QString money(qint64 minorUnits) const { return currency_ + u' ' + ReceiptMoney::digits(minorUnits, false); }
  // An amount written in the remarks, as written when it is no number.
  QString money(const QString& written) const {
    // A marker text such as "500" becomes a number and prints like the other amounts, while "N/A"
    // prints unchanged behind the currency.
    const std::optional<double> units = json_values::decimalText(written);
    const std::optional<qint64> minor = units ? TypedMoney::fromUnits(*units) : std::nullopt;
    return minor ? money(*minor) : currency_ + u' ' + written;
  }
  // A narrow roll gets 27 stars instead of 37, as the longer row is meant for wider paper.
  QString starRule() const { return QString(compact_ ? 27 : 37, u'*'); }

  void header(ReceiptFlow& flow) const {
    centred(flow, starRule(), 8, false);
    // The converted key is a temporary that lives until the end of this statement, so its pointer
    // must not be kept for later.
    centred(flow, l10n::text(receipt_.titleKey.toUtf8().constData()), 12, true);
    centred(flow, starRule(), 8, false);
    flow.space(5);
    centred(flow, shop_.shopName.isEmpty() ? QStringLiteral("Shop Name") : shop_.shopName, 11, true);
    if (!shop_.shopAddress.isEmpty()) {
      centred(flow, shop_.shopAddress, 8, false);
    }
    if (!shop_.shopContactNumber.isEmpty()) {
      centred(flow, shop_.shopContactNumber, 8, false);
    }
    const QString& taxNumber = TaxService::settings().taxNumber();
    // The number is printed only while tax is switched on; a stored number alone is not enough.
    if (TaxService::settings().isTaxEnabled() && !taxNumber.isEmpty()) {
      centred(flow, l10n::text("tax_reg_no") + QStringLiteral(": ") + l10n::leftToRight(taxNumber), 8, true);
    }
    flow.space(5);
    divider(flow);
  }

  void customer(ReceiptFlow& flow) const {
    const Json& name = json_values::member(sale_, "name");
    flow.text(text(l10n::text("table_name") + QStringLiteral(": ") +
                       (name.is_null() ? QStringLiteral("N/A") : json_values::textForm(name)),
                   {.points = 9, .bold = true}));
    // "contact" is read only when "contact_number" is missing or null. An empty "contact_number"
    // leaves the line out without trying the other key.
    const Json& contact = json_values::member(sale_, "contact_number");
    if (const QString phone =
            json_values::textOrEmpty(contact.is_null() ? json_values::member(sale_, "contact") : contact);
        !phone.isEmpty()) {
      flow.text(text(l10n::text("contact") + QStringLiteral(": ") + l10n::leftToRight(phone), {}));
    }
    const Json& serial = json_values::member(sale_, "serial");
    // The label and value sides both hold a full "label: value" text here, which puts the serial
    // on the left and the date on the right of one line. A missing serial shows as "#N/A".
    kv(flow,
       l10n::text("serial") + QStringLiteral(": ") +
           l10n::leftToRight(u'#' + (serial.is_null() ? QStringLiteral("N/A") : saleText("serial"))),
       l10n::text("date") + QStringLiteral(": ") + l10n::leftToRight(receipt_.dateText()));
  }

  void items(ReceiptFlow& flow) const {
    flow.space(8);
    flow.text(text(l10n::text("order_items"), {.points = 9, .bold = true}));
    divider(flow);
    const Look amount{.points = 8, .bold = true, .italic = false, .align = Qt::AlignRight};
    for (const SaleReceipt::Item& item : receipt_.items) {
      // The cast cuts the fraction, so 2.5 prints as "x2", while lineAmount was worked out with
      // the full 2.5.
      const QString quantity = QString::number(static_cast<qint64>(item.quantity));
      // The name and the amount share the width by weight, 3 to 1 on a wide roll. On a compact one
      // it is 3 to 2, so that the amount keeps enough room.
      flow.line({{text(item.name + QStringLiteral(" (x") + quantity + u')', {}), 3},
                 {text(money(item.lineAmount), amount), compact_ ? 2.0 : 1.0}},
                2);
    }
    divider(flow);
  }

  void totals(ReceiptFlow& flow) const {
    const SaleReceiptTotals& totals = receipt_.totals;
    // Returns before the divider too, so no second rule follows the one that closes the items.
    if (totals.isEmpty()) {
      return;
    }
    // The bill before the discount is shown only together with a discount, as the two lines
    // explain each other.
    if (totals.discount > 0) {
      kv(flow, l10n::text("total_bill"), money(totals.gross));
      kv(flow, l10n::text("discount_given"), QStringLiteral("- ") + money(totals.discount), {.bold = true});
    }
    // A subtotal is useful only when tax was added on top. When the tax is included in the prices,
    // just the tax line below is printed.
    if (totals.tax.charged() && !totals.tax.included) {
      kv(flow, l10n::text("subtotal"), money(totals.subtotal()));
    }
    if (totals.tax.charged()) {
      kv(flow, totals.tax.label() + u':', totals.tax.value(money(totals.tax.amount)));
    }
    divider(flow);
  }

  // The advance comes from the remarks as text and goes through the money overload for written
  // amounts, while the final balance is in minor units and takes the other one.
  void timeline(ReceiptFlow& flow) const {
    flow.text(text(l10n::text("payment_history_timeline"), {.bold = true}));
    flow.space(2);
    kv(flow,
       QStringLiteral("- ") + l10n::text("advance_paid") + QStringLiteral(" (") +
           l10n::leftToRight(receipt_.markers.advanceDate) + QStringLiteral("):"),
       money(receipt_.markers.advanceAmount));
    // A deposit has only the advance line; the second line appears once the balance has been paid.
    if (receipt_.balancePayment) {
      // Dated with the sale, so a receipt printed again later still tells when it was paid.
      kv(flow, QStringLiteral("- ") + l10n::text("final_balance_paid", {l10n::leftToRight(receipt_.dateText())}) + u':',
         money(receipt_.totals.paid));
    }
    flow.space(4);
  }

  void remarks(ReceiptFlow& flow) const {
    const QString& remarks = receipt_.markers.remarks;
    // The remarks field can hold "N/A" as plain text, which counts as no note.
    if (remarks.isEmpty() || remarks == u"N/A") {
      return;
    }
    flow.text(text(l10n::text("order_remarks"), {.bold = true}));
    flow.text(text(remarks, {.italic = true}));
    flow.space(6);
  }

  void paid(ReceiptFlow& flow) const {
    // The two flags are never both set, so the order of the tests does not change the label; a
    // plain sale falls through to "amount_paid".
    const char* key = receipt_.balancePayment   ? "current_paid_balance"
                      : receipt_.advancePayment ? "current_paid_advance"
                                                : "amount_paid";
    const Look amount{.points = 10, .bold = true, .italic = false, .align = Qt::AlignRight};
    // The amount has weight 0 and takes the width it needs, while the label with weight 1 gets the
    // rest, as in kv.
    flow.boxed(
        {{{text(l10n::text(key).toUpper(), {.points = 9, .bold = true, .italic = false, .align = Qt::AlignLeft}), 1},
          {text(money(receipt_.totals.paid) + QStringLiteral("/-"), amount), 0}}},
        {.fill = ReceiptPdfParts::kLightFill, .paddingAcross = 4, .paddingDown = 4}, 0, 0, 0);
    if (const QString method = saleText("payment_method"); !method.isEmpty()) {
      flow.space(4);
      kv(flow, l10n::text("payment_method_label") + u':', method.toUpper(), {.bold = true});
    }
  }

  void footer(ReceiptFlow& flow) const {
    // Empty when the receipt has no QR content or the content could not be encoded; the receipt is
    // then printed without a code.
    if (qrCode_) {
      flow.space(8);
      flow.qrCode(*qrCode_, 50);
    }
    if (!receipt_.staffName.isEmpty()) {
      flow.space(10);
      centred(flow, l10n::text("pos_receipt_counter_staff") + QStringLiteral(": ") + receipt_.staffName, 8, true);
    }
    // Without a staff line the gap is wider, 15 points instead of 8, to set the closing lines
    // apart from the content above.
    flow.space(receipt_.staffName.isEmpty() ? 15 : 8);
    centred(flow, l10n::text("thank_you_business"), 8, true);
    centred(flow, QStringLiteral("Powered by Zelvano Zoduza | ") + AppConfig::makerWebsite().host(), 6, false);
  }

  QString currency_;
  Json sale_;
  ShopService::Details shop_;
  SaleReceipt receipt_;
  bool compact_;
  // Must stay declared after receipt_: members are initialized in the order of declaration, and
  // this one is encoded from receipt_.
  std::optional<QrSymbol> qrCode_;
};

}  // namespace

// Everything that depends on now is fixed before the layout starts, so measuring and painting show
// the same date. The compact limit is 60 mm, about 170 points: a 58 mm roll at about 164 is
// compact, an 80 mm roll at about 227 is not.
plugins::PagedDocument saleReceiptDocument(const QString& currency, const Json& sale, const ShopService::Details& shop,
                                           const ReceiptSettings& settings, const QDateTime& now) {
  const ReceiptPageFormat roll = settings.pageFormat();
  SaleReceipt receipt = SaleReceipt::read(sale, shop, settings.showStaff, now);
  return RollDocument::build(
      roll, SaleReceiptLayout(currency, sale, shop, std::move(receipt), roll.points.width() <= kCompactPoints));
}

std::optional<QByteArray> generateReceiptPdf(const QString& currency, const Json& sale,
                                             const ShopService::Details& shop, const ReceiptSettings& settings,
                                             const QDateTime& now) {
  const QString serial = json_values::textOrEmpty(json_values::member(sale, "serial"));
  // The serial names the document: serial "42" gives "receipt_42", and a sale without one gives
  // "receipt_sale".
  return PdfDocumentWriter::write(saleReceiptDocument(currency, sale, shop, settings, now),
                                  QStringLiteral("receipt_") + (serial.isEmpty() ? QStringLiteral("sale") : serial));
}
