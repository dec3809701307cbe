/*
 * Lays out the Z report of one shift row on a receipt roll. The call operator writes the title
 * block, then who opened and closed the shift and when, the cash figures, the notes and the end
 * line. Values come through ServerShiftRow, which has already replaced absent ones, so the
 * sections only decide which rows are worth printing. Unlike text sizes taken from a base, the
 * sizes here are fixed points.
 */
#include "services/receipts/shift_z_report_layout.h"

#include <utility>

#include <QLocale>

#include "l10n/localizer.h"
#include "services/documents/pdf_theme.h"
#include "services/receipts/receipt_flow.h"
#include "services/receipts/receipt_money.h"

namespace {

// The band a rule stands in, whatever its thickness.
constexpr double kRuleBand = 16;

// "05 Mar 2024  02:07 PM", English month names whatever the language; "-" for no time.
QString timeText(const std::optional<QDateTime>& moment) {
  // No conversion here: ServerShiftRow already gives its times in local time.
  return moment ? QLocale::c().toString(*moment, QStringLiteral("dd MMM yyyy  hh:mm AP")) : QStringLiteral("-");
}

}  // namespace

ShiftZReportLayout::ShiftZReportLayout(QString currency, ServerShiftRow row, QString shopName)
    : currency_(std::move(currency)), row_(std::move(row)), shopName_(std::move(shopName)) {}

PdfText ShiftZReportLayout::text(const QString& content, double points, bool bold, Qt::Alignment align) const {
  return PdfTheme::get().buildText(content, {.pointSize = points, .bold = bold}, {.textAlign = align});
}

void ShiftZReportLayout::centred(ReceiptFlow& flow, const QString& content, double points, bool bold) const {
  flow.text(text(content, points, bold, Qt::AlignHCenter));
}

// Qt can mirror a plain AlignLeft in right-to-left text; AlignAbsolute holds it to the left edge,
// where row() also puts its labels.
void ShiftZReportLayout::start(ReceiptFlow& flow, const QString& content, double points, bool bold) const {
  flow.text(text(content, points, bold, Qt::AlignLeft | Qt::AlignAbsolute));
}

void ShiftZReportLayout::row(ReceiptFlow& flow, const QString& label, const QString& value, double points,
                             bool boldValue) const {
  flow.line({{text(label, points, false, Qt::AlignLeft | Qt::AlignAbsolute), 1},
             {text(value, points, boldValue, Qt::AlignRight | Qt::AlignAbsolute), 0}},
            3, 8);
}

void ShiftZReportLayout::rule(ReceiptFlow& flow, double thickness) {
  flow.rule(thickness, Qt::black, (kRuleBand - thickness) / 2);
}

QString ShiftZReportLayout::money(qint64 minorUnits) const {
  return currency_ + u' ' + ReceiptMoney::digits(minorUnits, true);
}

void ShiftZReportLayout::operator()(ReceiptFlow& flow) const {
  centred(flow, shopName_, 14, true);
  flow.space(3);
  centred(flow, l10n::text("z_report").toUpper(), 12, true);
  flow.space(2);
  centred(flow, l10n::text("shift_number") + u' ' + row_.number(), 10, false);
  flow.space(6);
  rule(flow, 0.8);
  people(flow);
  rule(flow, 0.6);
  centred(flow, l10n::text("financial_summary"), 10, true);
  flow.space(4);
  rule(flow, 0.3);
  totals(flow);
  notes(flow);
  flow.space(12);
  centred(flow, QStringLiteral("** ") + l10n::text("end_of_shift_report") + QStringLiteral(" **"), 8, true);
}

void ShiftZReportLayout::people(ReceiptFlow& flow) const {
  row(flow, l10n::text("cashier"), row_.openedBy(), 9, true);
  // closedBy() gives "-" when nobody is recorded, so that text is tested as well as an empty one.
  // The cashier's row has no such test and prints the "-".
  if (const QString closedBy = row_.closedBy(); !closedBy.isEmpty() && closedBy != u"-") {
    row(flow, l10n::text("closed_by"), closedBy, 9, true);
  }
  flow.space(3);
  row(flow, l10n::text("opened_at"), timeText(row_.openedAt()), 8, false);
  // An absent or unreadable closing time drops the row, while the opening time keeps its row with
  // "-". The shift's status is not consulted.
  if (const std::optional<QDateTime> closedAt = row_.closedAt()) {
    row(flow, l10n::text("closed_at"), timeText(closedAt), 8, false);
  }
}

// The opening balance, the sales and the net cash are printed even at zero; the rows between them
// only when positive. The signs are text set before the amount. Net cash is read from the record
// and not worked out here, so a row added above does not change it.
void ShiftZReportLayout::totals(ReceiptFlow& flow) const {
  row(flow, l10n::text("opening_balance"), money(row_.amount("opening_balance")), 9, true);
  row(flow, l10n::text("total_sales"), money(row_.amount("total_sales")), 9, true);
  if (const qint64 discount = row_.amount("total_discount"); discount > 0) {
    row(flow, l10n::text("discount_given"), QStringLiteral("- ") + money(discount), 9, true);
  }
  if (const qint64 expenses = row_.amount("total_expenses"); expenses > 0) {
    row(flow, l10n::text("total_expenses"), QStringLiteral("- ") + money(expenses), 9, true);
  }
  // Cash paid into the drawer, so that the lines add up to the net cash.
  if (const qint64 paidIn = row_.amount("total_pay_in"); paidIn > 0) {
    row(flow, l10n::text("pos_kind_pay_in"), QStringLiteral("+ ") + money(paidIn), 9, true);
  }
  flow.space(4);
  rule(flow, 1);
  // Built by hand because row() sets its label in plain type and both sides in one size; here the
  // label is bold at 10 points and the amount at 11. The last two arguments match those in row().
  flow.line({{text(l10n::text("net_cash").toUpper(), 10, true, Qt::AlignLeft | Qt::AlignAbsolute), 1},
             {text(money(row_.amount("net_cash")), 11, true, Qt::AlignRight | Qt::AlignAbsolute), 0}},
            3, 8);
  rule(flow, 1);
}

void ShiftZReportLayout::notes(ReceiptFlow& flow) const {
  const QString notes = row_.notes();
  // Leaves before the space is added, so a shift without notes gets neither the title nor a gap.
  if (notes.isEmpty()) {
    return;
  }
  flow.space(6);
  start(flow, l10n::text("notes") + u':', 8, true);
  flow.space(2);
  start(flow, notes, 8, false);
}
