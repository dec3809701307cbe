/*
 * Turns the snapshot of a shift's figures into the lines of an X or a Z report. The call operator
 * runs the sections from top to bottom on the flow it is given; they read their figures from the
 * snapshot, money in minor units, and write label and value rows through shared helpers. The
 * options decide what differs: a Z report adds the close, the counted cash and the signature
 * lines, and a right-to-left language swaps the columns. No section leaves state behind for the
 * next, so their order matters only on paper.
 */
#include "services/receipts/shift_report_layout.h"

#include <cstdlib>
#include <utility>

#include <QDateTime>
#include <QLocale>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "services/documents/pdf_theme.h"
#include "services/receipts/receipt_dates.h"
#include "services/receipts/receipt_flow.h"
#include "services/receipts/receipt_money.h"
#include "services/receipts/thermal_report_service.h"

namespace {

using json_values::member;

using Json = nlohmann::ordered_json;

QString orDash(const std::optional<QString>& text) { return text.value_or(QStringLiteral("-")); }

// "05 Mar 2024  02:07 PM" in local time, in English month names whatever the language.
QString dateText(const QDateTime& moment) {
  // QLocale::c() keeps the month names and AM/PM the same when the application's language changes.
  return QLocale::c().toString(moment.toLocalTime(), QStringLiteral("dd MMM yyyy  hh:mm AP"));
}

// "-" for what is no date.
QString storedDate(const std::optional<QString>& stored) {
  // A missing text becomes a default QDateTime, which is invalid, so it takes the same "-" as a
  // text that does not read as a date.
  const QDateTime moment = stored ? ReceiptDates::asWritten(*stored) : QDateTime();
  return moment.isValid() ? dateText(moment) : QStringLiteral("-");
}

// A count as a number reads: 3, not 3.0.
QString countText(const Json& value) { return QString::number(ReportSnapshot::number(value), 'g', 15); }

}  // namespace

ShiftReportLayout::ShiftReportLayout(ReportSnapshot snapshot, Options options)
    : snapshot_(std::move(snapshot)), options_(std::move(options)) {}

// Sizes are relative to the base, so changing basePoints scales the whole report: at the default
// 8.5 the shop name, with a change of 4, is set at 12.5 points.
PdfText ShiftReportLayout::text(const QString& content, const Look& look, Qt::Alignment align) const {
  return PdfTheme::get().buildText(content, {.pointSize = options_.basePoints + look.change, .bold = look.bold},
                                   {.textAlign = align});
}

void ShiftReportLayout::centred(ReceiptFlow& flow, const QString& content, const Look& look) const {
  flow.text(text(content, look, Qt::AlignHCenter));
}

// Both branches give the label 1 and the value 0; only the order and the alignments swap, so in a
// right-to-left language the label stands at the right edge. A change to one branch needs its
// mirror in the other.
void ShiftReportLayout::row(ReceiptFlow& flow, const QString& label, const QString& value, const Look& look) const {
  if (options_.rightToLeft) {
    flow.line({{text(value, look, Qt::AlignLeft), 0}, {text(label, look, Qt::AlignRight), 1}}, 1.2, 6);
  } else {
    flow.line({{text(label, look, Qt::AlignLeft), 1}, {text(value, look, Qt::AlignRight), 0}}, 1.2, 6);
  }
}

// The title follows the start edge, to stay on the same side as the labels that row() puts below
// it.
void ShiftReportLayout::heading(ReceiptFlow& flow, const QString& title) const {
  flow.space(5);
  flow.text(text(title, {.change = 0.5, .bold = true}, startEdge()));
  flow.space(2);
}

void ShiftReportLayout::rule(ReceiptFlow& flow) { flow.dashedRule(0.6, 3, 3, 3); }

QString ShiftReportLayout::money(qint64 minorUnits) const {
  return options_.currency + u' ' + ReceiptMoney::digits(minorUnits, true);
}

// Only the first blocks are parted by dashed rules; from the payments on, the space in heading()
// does it. The rule above the signatures belongs to closing(), since an X report has none.
void ShiftReportLayout::operator()(ReceiptFlow& flow) const {
  header(flow);
  rule(flow);
  shift(flow);
  rule(flow);
  sales(flow);
  payments(flow);
  drawer(flow);
  byStaff(flow);
  closing(flow);
}

void ShiftReportLayout::header(ReceiptFlow& flow) const {
  centred(flow, ReportSnapshot::text(member(snapshot_.header(), "shop")).value_or(QString()), {.change = 4, .bold = true});
  flow.space(2);
  centred(flow, l10n::text(options_.z ? "pos_z_report_title" : "pos_x_report_title"), {.change = 3, .bold = true});
  // An X report says that it does not close the shift. A Z report prints its sequence number
  // instead, and simply leaves that line out when the snapshot has none.
  if (!options_.z) {
    centred(flow, l10n::text("pos_x_report_not_a_close"), {});
  } else if (const std::optional<qint64> sequence = snapshot_.zSequence()) {
    centred(flow, ThermalReportService::zLabel(*sequence), {.change = 2, .bold = true});
  }
  // Independent of the kind of report: an X or a Z report gets the box whenever the option is set.
  if (options_.duplicate) {
    flow.boxed({{{text(l10n::text("pos_duplicate_copy"), {.change = 1, .bold = true}, Qt::AlignHCenter), 1}}},
               {.border = Qt::black, .borderWidth = 1, .paddingDown = 2}, 0, 3, 0);
  }
}

void ShiftReportLayout::shift(ReceiptFlow& flow) const {
  const Json& header = snapshot_.header();
  const Json& counter = member(header, "counter");
  row(flow, l10n::text("pos_shift_no"), orDash(ReportSnapshot::text(member(header, "shift_number"))));
  // The terminal stands in only for a counter that is null. A counter that is present but gives no
  // text prints "-", not the terminal.
  row(flow, l10n::text("pos_counter"),
      orDash(ReportSnapshot::text(counter.is_null() ? member(header, "terminal") : counter)));
  row(flow, l10n::text("pos_receipt_counter_staff"), orDash(ReportSnapshot::text(member(header, "staff"))));
  row(flow, l10n::text("pos_start_time"), storedDate(ReportSnapshot::text(member(header, "opened_at"))));
  // The close belongs to a Z report alone. Its end time keeps its row with "-" when unknown, while
  // the row for who closed the shift is dropped.
  if (options_.z) {
    row(flow, l10n::text("pos_end_time"), storedDate(ReportSnapshot::text(member(header, "closed_at"))));
    if (const std::optional<QString> closedBy = ReportSnapshot::text(member(header, "closed_by"))) {
      row(flow, l10n::text("pos_closed_by"), *closedBy);
    }
  }
  // Read while the lines are laid out, so a later copy shows its own printing time and not that of
  // the snapshot.
  row(flow, l10n::text("pos_printed_at"), dateText(QDateTime::currentDateTime()));
}

void ShiftReportLayout::sales(ReceiptFlow& flow) const {
  const Json& sales = snapshot_.sales();
  heading(flow, l10n::text("pos_section_sales"));
  row(flow, l10n::text("pos_bills"), countText(member(sales, "bills")));
  const qint64 gross = ReportSnapshot::minorUnits(member(sales, "gross"));
  const qint64 discount = ReportSnapshot::minorUnits(member(sales, "discount"));
  const qint64 net = ReportSnapshot::minorUnits(member(sales, "net"));
  row(flow, l10n::text("pos_gross_sales"), money(gross));
  row(flow, l10n::text("pos_discounts"), QStringLiteral("- ") + money(discount));
  // The tax the bills added on top of their prices: what takes the discounted gross to
  // the net (none where the prices include it).
  if (const qint64 tax = net - (gross - discount); tax != 0) {
    // The sign is printed apart from the amount, hence std::abs. Gross 1,000.00 less discount
    // 100.00 with net 1,062.00 gives "+ " and 162.00; with net 890.00 it gives "- " and 10.00.
    row(flow, l10n::text("pos_tax_added"),
        (tax > 0 ? QStringLiteral("+ ") : QStringLiteral("- ")) + money(std::abs(tax)));
  }
  row(flow, l10n::text("pos_net_sales"), money(net), {.bold = true});
  const std::pair<const char*, const char*> others[] = {
      {"pos_advances", "advances"}, {"pos_balances", "balances"}, {"pos_returns", "returns"}};
  for (const auto& [label, key] : others) {
    // Tested against zero and not for being positive, so a negative total still gets its row.
    if (const qint64 amount = snapshot_.amount(key); amount != 0) {
      row(flow, l10n::text(label), money(amount));
    }
  }
  // The count decides, not the amount, so voided bills worth nothing are still reported. With "$"
  // as the currency, a count of 2 and 15000 minor units print as "2  ($ 150.00)".
  if (const Json& count = member(snapshot_.voids(), "count"); ReportSnapshot::number(count) != 0) {
    row(flow, l10n::text("pos_voids"),
        countText(count) + QStringLiteral("  (") + money(ReportSnapshot::minorUnits(member(snapshot_.voids(), "amount"))) +
            u')');
  }
}

void ShiftReportLayout::payments(ReceiptFlow& flow) const {
  const Json& tenders = snapshot_.tenders();
  heading(flow, l10n::text("pos_section_payments"));
  // Cash, card and bank always; the rarer tenders only when taken.
  const std::pair<const char*, const char*> kinds[] = {{"pos_tender_cash", "cash"},
                                                       {"pos_tender_card", "card"},
                                                       {"pos_tender_bank", "bank"},
                                                       {"pos_tender_wallet", "wallet"},
                                                       {"pos_tender_other", "other"}};
  qint64 collected = 0;
  // Each tender is added before it is decided whether its row shows. A skipped one is zero, so the
  // printed rows still add up to the total below.
  for (int index = 0; index < 5; ++index) {
    const qint64 amount = ReportSnapshot::minorUnits(member(tenders, kinds[index].second));
    collected += amount;
    // The test goes by position: the first three entries of kinds print even at zero. Reordering
    // the table changes which tenders those are, and a new entry also needs the loop's bound of 5
    // raised.
    if (index < 3 || amount != 0) {
      row(flow, l10n::text(kinds[index].first), money(amount));
    }
  }
  row(flow, l10n::text("pos_total_collected"), money(collected), {.bold = true});
}

// The rows explain how the drawer reached its expected cash, but that figure comes from the
// snapshot and is not summed here. Adding or hiding a row therefore leaves it unchanged.
void ShiftReportLayout::drawer(ReceiptFlow& flow) const {
  const Json& movements = snapshot_.cashMovements();
  const auto movement = [&movements](const char* key) { return ReportSnapshot::minorUnits(member(movements, key)); };
  heading(flow, l10n::text("pos_section_drawer"));
  row(flow, l10n::text("pos_opening_float"), money(snapshot_.amount("opening_float")));
  row(flow, l10n::text("pos_cash_collected"), money(ReportSnapshot::minorUnits(member(snapshot_.tenders(), "cash"))));
  if (const qint64 payIn = movement("pay_in"); payIn != 0) {
    row(flow, l10n::text("pos_kind_pay_in"), QStringLiteral("+ ") + money(payIn));
  }
  // Petty expenses keep their row at zero, unlike the other movements around them, which appear
  // only when there were some.
  row(flow, l10n::text("pos_petty_expenses"), QStringLiteral("- ") + money(movement("petty_expense")));
  const std::pair<const char*, const char*> outs[] = {
      {"pos_kind_pay_out", "pay_out"}, {"pos_kind_safe_drop", "safe_drop"}, {"pos_kind_owner_draw", "owner_draw"}};
  for (const auto& [label, key] : outs) {
    if (const qint64 amount = movement(key); amount != 0) {
      row(flow, l10n::text(label), QStringLiteral("- ") + money(amount));
    }
  }
  row(flow, l10n::text("pos_expected_cash"), money(snapshot_.expectedCash()), {.change = 1, .bold = true});
  // The pointer is null when the snapshot holds no cash count. An X report leaves the count out
  // even when there is one.
  if (const Json* cash = snapshot_.cash(); cash && options_.z) {
    countedCash(flow, *cash);
  }
}

void ShiftReportLayout::countedCash(ReceiptFlow& flow, const Json& cash) const {
  const Look large{.change = 1, .bold = true};
  row(flow, l10n::text("pos_counted_cash"), money(ReportSnapshot::minorUnits(member(cash, "counted"))), large);
  // The variance is read as stored, not worked out from the counted and expected cash. Its sign
  // picks the label: -500 is a shortage, 500 an overage, 0 a plain variance. The amount is passed
  // on with its sign.
  const qint64 variance = ReportSnapshot::minorUnits(member(cash, "variance"));
  const char* label = variance < 0 ? "pos_shortage" : variance > 0 ? "pos_overage" : "pos_variance";
  row(flow, l10n::text(label), money(variance), large);
  // The stored reason is a code that completes a translation key: "other" looks up
  // "pos_reason_other". A new code needs a text under its own key.
  if (const QString reason = ReportSnapshot::text(member(cash, "reason")).value_or(QString()); !reason.isEmpty()) {
    row(flow, l10n::text("pos_variance_reason"), Localizer::instance().text(QStringLiteral("pos_reason_") + reason));
  }
  // The note is free text of unknown length, so it gets a paragraph of its own instead of the
  // value column of a row.
  if (const QString note = ReportSnapshot::text(member(cash, "note")).value_or(QString()); !note.isEmpty()) {
    flow.space(2);
    flow.text(text(l10n::text("pos_note") + QStringLiteral(": ") + note, {}, startEdge()));
  }
}

void ShiftReportLayout::byStaff(ReceiptFlow& flow) const {
  const QList<Json> actors = snapshot_.byActor();
  // Leaves before the heading, so that no empty section is printed.
  if (actors.isEmpty()) {
    return;
  }
  heading(flow, l10n::text("pos_section_by_staff"));
  for (const Json& actor : actors) {
    // A missing name and an empty one both end as "-"; three bills without a name read "- (3)",
    // followed by their net amount.
    const QString name = ReportSnapshot::text(member(actor, "actor_name")).value_or(QString());
    row(flow,
        (name.isEmpty() ? QStringLiteral("-") : name) + QStringLiteral(" (") + countText(member(actor, "bills")) + u')',
        money(ReportSnapshot::minorUnits(member(actor, "net"))));
  }
}

void ShiftReportLayout::closing(ReceiptFlow& flow) const {
  // Only a Z report is signed. The spaces leave room for a hand above each line of sixteen
  // underscores, which takes the place of a row's value.
  if (options_.z) {
    const QString line(16, u'_');
    rule(flow);
    flow.space(14);
    row(flow, l10n::text("pos_sign_cashier"), line);
    flow.space(10);
    row(flow, l10n::text("pos_sign_manager"), line);
  }
  flow.space(6);
  centred(flow, l10n::text("pos_report_footer"), {.change = -1});
}
