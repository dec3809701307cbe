/*
 * Lays out four cards and fills them from the "kpis" object of a summary. The cards are built with
 * titles but no figures, and showSummary supplies these, first with a null summary and then with
 * each one the owner passes. Money goes through the current currency's format, while counts are
 * written as they arrive. The line of bookings is a static method because the podium cards use it
 * too.
 */
#include "screens/audit/widgets/audit_kpi_row.h"

#include <QHBoxLayout>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/audit/audit_format.h"
#include "screens/audit/widgets/audit_kpi_card.h"
#include "screens/state/currency_provider.h"

namespace {

using Json = nlohmann::ordered_json;
using Named = QMap<QString, QString>;

// A count as the backend wrote it, 0 when absent.
QString countOf(const Json& row, const char* key) {
  // Counts are not parsed, so a value keeps the form it arrived in; it is then wrapped to read
  // left to right inside right-to-left text.
  const Json& value = json_values::member(row, key);
  return l10n::leftToRight(value.is_null() ? QStringLiteral("0") : json_values::textForm(value));
}

}  // namespace

// The bills always open the line, even at 0, while the other two kinds need a count above 0. With
// 12 bills, 3 rx_bookings and 0 repair_bookings the line has two pieces and one dot.
QString AuditKpiRow::bookingsLine(const Json& row, const char* billsKey) {
  QStringList pieces{
      Localizer::instance().text(QLatin1String(billsKey), Named{{QStringLiteral("n"), countOf(row, "bills")}})};
  if (AuditFormat::number(json_values::member(row, "rx_bookings")) > 0) {
    pieces << l10n::text("pos_rx_bookings_count", Named{{QStringLiteral("n"), countOf(row, "rx_bookings")}});
  }
  if (AuditFormat::number(json_values::member(row, "repair_bookings")) > 0) {
    pieces << l10n::text("pos_repair_bookings_count", Named{{QStringLiteral("n"), countOf(row, "repair_bookings")}});
  }
  return pieces.join(QStringLiteral("  ·  "));
}

AuditKpiRow::AuditKpiRow(const CurrencyProvider& currency, QWidget* parent) : QWidget(parent), currency_(currency) {
  setObjectName(QStringLiteral("auditKpiRow"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  // showSummary addresses the cards by index, so this order must match the order there.
  cards_ = {new AuditKpiCard(ui::Icon::LineChart, 0xFF059669, l10n::text("pos_kpi_revenue"), {}, {}, this),
            new AuditKpiCard(ui::Icon::Tag, 0xFFD97706, l10n::text("pos_kpi_discount_leaked"), {}, {}, this),
            new AuditKpiCard(ui::Icon::Money, 0xFFDC2626, l10n::text("pos_kpi_cash_discrepancy"), {}, {}, this),
            new AuditKpiCard(ui::Icon::Trash, 0xFF7C3AED, l10n::text("pos_kpi_voids"), {}, {}, this)};
  for (AuditKpiCard* card : cards_) {
    row->addWidget(card, 1);
  }
  showSummary(Json());
}

void AuditKpiRow::showSummary(const Json& summary) {
  const Json& kpis = json_values::member(summary, "kpis");
  // Made anew on each call, so a changed currency shows with the next summary.
  const AuditFormat format(currency_.currency());
  const auto money = [&](const char* key) { return format.money(json_values::member(kpis, key)); };
  cards_[0]->setFigures(money("total_revenue"), bookingsLine(kpis, "pos_kpi_revenue_detail"));
  cards_[1]->setFigures(
      money("discount_leaked"),
      l10n::text("pos_kpi_discount_leaked_detail", Named{{QStringLiteral("n"), countOf(kpis, "leaked_bills")},
                                                         {QStringLiteral("total"), money("total_discount")}}));
  cards_[2]->setFigures(
      money("cash_discrepancy_net"),
      l10n::text("pos_kpi_cash_discrepancy_detail", Named{{QStringLiteral("short"), money("cash_short")},
                                                          {QStringLiteral("over"), money("cash_over")},
                                                          {QStringLiteral("n"), countOf(kpis, "discrepant_shifts")}}));
  // This card is the other way round: the count is the large figure and the money its detail.
  cards_[3]->setFigures(countOf(kpis, "voids_count"), money("voids_amount"));
}
