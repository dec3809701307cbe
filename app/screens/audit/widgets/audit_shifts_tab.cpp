/*
 * Shows the audit's shifts in a table and starts the reprint of a Z report when a row is tapped.
 * Each new answer is copied, every row gets a counter name worked out from the terminal choices,
 * and the result goes to the table. When the table wants more rows, the request leaves as a
 * signal; the owner loads them, calls showAnswer if there are new ones, and then finishLoadMore.
 */
#include "screens/audit/widgets/audit_shifts_tab.h"

#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/audit/audit_format.h"
#include "screens/audit/widgets/audit_cell_texts.h"
#include "screens/audit/widgets/audit_data_table.h"
#include "screens/audit/widgets/audit_filter_bar.h"
#include "screens/audit/widgets/audit_z_reprint.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/state/currency_provider.h"
#include "services/receipts/thermal_report_service.h"
#include "ui/colors.h"

namespace {

using Json = nlohmann::ordered_json;
using Texts = AuditCellTexts;

// The Z label of a numbered close, else the shift's number, else its id; the mark stays
// before the number or id in right-to-left text too.
QString zNumberText(const Json& row) {
  // With no z_seq, a shift_number of 12 reads "#12"; with neither of them, an id of 87 reads
  // "#87".
  const Json& sequence = json_values::member(row, "z_seq");
  if (!sequence.is_null()) {
    return ThermalReportService::zLabel(json_values::wholeNumber(sequence));
  }
  const Json& number = json_values::member(row, "shift_number");
  return l10n::leftToRight(QLatin1Char('#') +
                           json_values::textForm(number.is_null() ? json_values::member(row, "id") : number));
}

// The pill is the same for every row; only the text in it differs.
std::optional<AuditCell> counterPill(const Json& /*row*/) {
  return AuditCell{.color = ui::colors::navy, .icon = ui::Icon::Building};
}

// Nothing without a variance: the cell shows the dash.
std::optional<AuditCell> variancePill(const Json& row) {
  const Json& variance = json_values::member(row, "variance");
  if (variance.is_null()) {
    return std::nullopt;
  }
  // A variance of zero still gets a pill, in the balanced colour. Only a null one goes without, so
  // a balanced shift and one with no variance look different.
  return AuditCell{.color = AuditShiftsTab::varianceColor(AuditFormat::number(variance))};
}

// The keys are the field names of a shift's JSON row, except counter_name, which showAnswer writes
// into the row before the table sees it. A numeric column sorts by its number and not by the
// formatted text, so money texts need no sortable form.
QList<AuditColumn> shiftColumns(const CurrencyProvider& currency) {
  const QString dash = QStringLiteral("-");
  return {
      {.key = QStringLiteral("z_seq"), .labelKey = QStringLiteral("pos_z_number"), .numeric = true,
       .format = zNumberText},
      {.key = QStringLiteral("counter_name"), .labelKey = QStringLiteral("pos_counter"), .cell = counterPill},
      {.key = QStringLiteral("opened_by"), .labelKey = QStringLiteral("pos_col_staff"),
       .format = [](const Json& row) { return AuditFormat::personName(json_values::member(row, "opened_by")); }},
      {.key = QStringLiteral("opened_at"), .labelKey = QStringLiteral("pos_start_time"),
       .format = Texts::date(currency, "opened_at"), .width = AuditColumn::kTimeWidth},
      {.key = QStringLiteral("closed_at"), .labelKey = QStringLiteral("pos_end_time"),
       .format = Texts::date(currency, "closed_at"), .width = AuditColumn::kTimeWidth},
      {.key = QStringLiteral("opening_balance"), .labelKey = QStringLiteral("pos_opening_float"), .numeric = true,
       .format = Texts::money(currency, "opening_balance")},
      {.key = QStringLiteral("expected_cash"), .labelKey = QStringLiteral("pos_expected_cash"), .numeric = true,
       .format = Texts::money(currency, "expected_cash")},
      {.key = QStringLiteral("counted_cash"), .labelKey = QStringLiteral("pos_counted_cash"), .numeric = true,
       .format = Texts::money(currency, "counted_cash", dash)},
      {.key = QStringLiteral("variance"), .labelKey = QStringLiteral("pos_variance"), .numeric = true,
       .format = Texts::money(currency, "variance", dash), .cell = variancePill},
      {.key = QStringLiteral("recon_status"), .labelKey = QStringLiteral("pos_col_status"),
       .format = Texts::keyed("recon_status", QStringLiteral("pos_status_"), dash)},
      {.key = QStringLiteral("variance_reason"), .labelKey = QStringLiteral("pos_variance_reason"),
       .format = Texts::keyed("variance_reason", QStringLiteral("pos_reason_"), dash)},
      {.key = QStringLiteral("notes"), .labelKey = QStringLiteral("pos_col_note"), .format = Texts::text("notes")},
      // A close that names no mode is from before modes were kept.
      {.key = QStringLiteral("close_mode"), .labelKey = QStringLiteral("pos_col_close_mode"),
       .format = Texts::keyed("close_mode", QStringLiteral("pos_close_mode_"), l10n::text("pos_close_mode_legacy"))},
  };
}

}  // namespace

AuditShiftsTab::AuditShiftsTab(AuditTabServices services, QWidget* parent) : QWidget(parent), services_(services) {
  setObjectName(QStringLiteral("auditShiftsTab"));
  // The table is a child of this tab, so its callbacks, which capture the tab, can rely on it
  // while the table lives.
  table_ = new AuditDataTable(shiftColumns(services_.currency),
                              {.exportName = QStringLiteral("shift_reconciliation"),
                               .emptyKey = QStringLiteral("pos_audit_no_data"),
                               .onRowTap = [this](const Json& row) { reprintZ(row); },
                               .onLoadMore = [this] { emit loadMoreRequested(); },
                               .dialogs = services_.dialogs},
                              this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(new StockBanner(l10n::text("pos_shifts_tab_hint"), ui::Icon::Money, ui::colors::accent, this));
  layout->addWidget(table_, 1);
}

// Call this again when the terminal choices change, even if the shifts did not: the counter names
// are fixed into the copied rows here and do not follow later changes.
void AuditShiftsTab::showAnswer(const Json& answer, const Json& terminals) {
  Json rows = AuditFormat::list(answer, "data");
  for (Json& row : rows) {
    // This replaces any counter_name the answer carried. The key must match the one in
    // shiftColumns, or the counter column loses its text.
    row["counter_name"] = counterOf(row, terminals).toStdString();
  }
  // Only the JSON value true offers a further page; a missing value, 1 or "true" means there is
  // none.
  table_->setRows(rows, json_values::member(answer, "hasMore") == Json(true));
}

void AuditShiftsTab::finishLoadMore() { table_->finishLoadMore(); }

void AuditShiftsTab::reprintZ(const Json& row) {
  // The currency is read at the time of the tap, not when the tab was built.
  AuditZReprint::start(this, row, services_.currency.currency(), services_.printer);
}

// The sources are tried from the most specific to the least. A label of blanks alone is trimmed to
// nothing and counts as missing.
QString AuditShiftsTab::counterOf(const Json& row, const Json& terminals) {
  const QString label = json_values::textOrEmpty(json_values::member(row, "terminal_label")).trimmed();
  if (!label.isEmpty()) {
    return label;
  }
  const Json& terminalId = json_values::member(row, "terminal_id");
  if (terminalId.is_null()) {
    return l10n::text("pos_counter_old_app");
  }
  if (terminals.is_array()) {
    // The position counts every terminal passed over, so the name is built from the terminal's
    // place in the whole list of choices.
    int index = 0;
    for (const Json& terminal : terminals) {
      // As the values arrive: a terminal id 7 is not the terminal "7".
      if (json_values::member(terminal, "terminal_id") == terminalId) {
        return AuditFilterBar::counterName(terminal, index);
      }
      ++index;
    }
  }
  // Reached when no choice has the row's id, and also while the choices are not an array, as
  // before they have been loaded.
  return l10n::text("pos_counter_unnamed");
}

// The sign alone decides, with no tolerance: -0.5 is already short, 0 is balanced and 0.5 is over.
QRgb AuditShiftsTab::varianceColor(double variance) {
  if (variance < 0) {
    return ui::colors::danger;
  }
  return variance > 0 ? ui::colors::warning : ui::colors::success;
}
