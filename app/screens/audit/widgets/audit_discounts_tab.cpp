/*
 * Flattens the leakage answer, in which bills are grouped by staff entry, into one row per bill
 * and shows the rows in an AuditDataTable. The columns are set up once in the constructor and read
 * each row through small helpers that choose its text, colour and buttons. showAnswer stores
 * whether decisions are allowed before it hands over the rows, since the approval cells depend on
 * both. A tap on approve or reject leaves as the decisionRequested signal; no sale is changed
 * here.
 */
#include "screens/audit/widgets/audit_discounts_tab.h"

#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/audit/audit_format.h"
#include "screens/audit/widgets/audit_data_table.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/state/currency_provider.h"
#include "ui/colors.h"

namespace {

using Json = nlohmann::ordered_json;

// These ids link the buttons the approval column describes, the ones a cell names and the
// comparison in onAction; all three must use the same text.
const QString kApprove = QStringLiteral("approve");
const QString kReject = QStringLiteral("reject");

// Only a JSON true counts: null, the number 1 and the text "true" all compare unequal.
bool isFlagged(const Json& row) { return json_values::member(row, "flagged") == Json(true); }

// A percentage as the backend wrote it, "-" when it gave none.
QString percentText(const Json& value) {
  // The sign is added before the wrapping, so value and sign are wrapped as one piece; null comes
  // out as "-%".
  return l10n::leftToRight((value.is_null() ? QStringLiteral("-") : json_values::textForm(value)) + QLatin1Char('%'));
}

}  // namespace

AuditDiscountsTab::AuditDiscountsTab(AuditTabServices services, QWidget* parent) : QWidget(parent) {
  const CurrencyProvider& currency = services.currency;
  setObjectName(QStringLiteral("auditDiscountsTab"));
  // Makes the formatter for one amount field. It asks the provider for the currency on each call,
  // so the provider must outlive the table. `key` is kept as a bare pointer, which is fine for
  // string literals but not for a temporary string's data.
  const auto money = [&currency](const char* key) {
    return [&currency, key](const Json& row) {
      return AuditFormat(currency.currency()).money(json_values::member(row, key));
    };
  };
  AuditColumn approval{.key = QStringLiteral("approval"),
                       .labelKey = QStringLiteral("pos_col_override"),
                       .format = [](const Json& row) { return Localizer::instance().text(approvalKey(row)); }};
  // Captures the tab because approvalCell reads mayDecide_, which can change with each answer. The
  // table is a child of the tab, so the pointer holds as long as the table does.
  approval.cell = [this](const Json& row) { return std::optional<AuditCell>(approvalCell(row)); };
  approval.actions = {{kApprove, ui::Icon::Check, ui::colors::success, QStringLiteral("pos_approve")},
                      {kReject, ui::Icon::TimesCircle, ui::colors::danger, QStringLiteral("pos_reject")}};
  approval.onAction = [this](const Json& row, const QString& action) {
    const QString saleId = json_values::textOrEmpty(json_values::member(row, "sale_id"));
    // Whatever is not approve counts as a reject; the table passes on only ids listed in this
    // column's actions, so a third button would need its own case here.
    emit decisionRequested(saleId, action == kApprove);
  };
  QList<AuditColumn> columns{
      {.key = QStringLiteral("actor_name"),
       .labelKey = QStringLiteral("pos_col_staff"),
       .format = [](const Json& row) { return AuditFormat::staffName(row); }},
      {.key = QStringLiteral("created_at"),
       .labelKey = QStringLiteral("pos_col_time"),
       .format =
           [&currency](const Json& row) {
             return AuditFormat(currency.currency()).date(json_values::member(row, "created_at"));
           },
       .width = AuditColumn::kTimeWidth},
      {.key = QStringLiteral("serial"), .labelKey = QStringLiteral("pos_col_serial")},
      {.key = QStringLiteral("customer"), .labelKey = QStringLiteral("pos_col_customer")},
      {.key = QStringLiteral("gross"),
       .labelKey = QStringLiteral("pos_col_gross"),
       .numeric = true,
       .format = money("gross")},
      {.key = QStringLiteral("discount"),
       .labelKey = QStringLiteral("pos_col_discount"),
       .numeric = true,
       .format = money("discount")},
      {.key = QStringLiteral("discount_pct"),
       .labelKey = QStringLiteral("pos_col_discount_pct"),
       .numeric = true,
       .format = [](const Json& row) { return percentText(json_values::member(row, "discount_pct")); },
       .cell = [](const Json& row) { return std::optional<AuditCell>(AuditCell{.color = percentColor(row)}); }},
      {.key = QStringLiteral("limit_pct"),
       .labelKey = QStringLiteral("pos_col_limit_pct"),
       .numeric = true,
       .format = [](const Json& row) { return percentText(json_values::member(row, "limit_pct")); }},
      std::move(approval)};
  table_ = new AuditDataTable(std::move(columns),
                              {.exportName = QStringLiteral("discount_leakage"),
                               .emptyKey = QStringLiteral("pos_audit_no_leakage"),
                               .dialogs = services.dialogs},
                              this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(new StockBanner(l10n::text("pos_discount_tab_hint"), ui::Icon::Tag, ui::colors::warning, this));
  layout->addWidget(table_, 1);
}

void AuditDiscountsTab::showAnswer(const Json& answer, bool mayDecide) {
  // Must be set before setRows, which refreshes the table, so that the approval cells of the new
  // rows follow the new permission.
  mayDecide_ = mayDecide;
  table_->setRows(rows(answer), false);
}

AuditCell AuditDiscountsTab::approvalCell(const Json& row) const {
  AuditCell cell{.color = approvalColor(row)};
  // A flagged sale keeps its red pill for users who may not decide; they just get no buttons.
  if (mayDecide_ && isFlagged(row)) {
    cell.actions = {kApprove, kReject};
  }
  return cell;
}

Json AuditDiscountsTab::rows(const Json& answer) {
  Json rows = Json::array();
  const Json& staff = json_values::member(answer, "data");
  // A null answer, or one without a list of staff, gives an empty array, and the table then shows
  // its empty text.
  if (!staff.is_array()) {
    return rows;
  }
  for (const Json& entry : staff) {
    const Json& bills = json_values::member(entry, "bills");
    if (!bills.is_array()) {
      continue;
    }
    for (const Json& bill : bills) {
      if (!bill.is_object()) {
        continue;
      }
      // Copies the bill, so the answer stays as it was. Entries with two bills and one bill give
      // three rows, the first two under the first entry's name.
      Json row = bill;
      row["actor_name"] = json_values::member(entry, "actor_name");
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// The approval becomes part of a translation key, so each value the backend may send needs a text
// of its own under that prefix.
QString AuditDiscountsTab::approvalKey(const Json& row) {
  const Json& approval = json_values::member(row, "approval");
  return QStringLiteral("pos_approval_") +
         (approval.is_null() ? QStringLiteral("none") : json_values::textForm(approval));
}

QRgb AuditDiscountsTab::approvalColor(const Json& row) {
  // The flag wins over the approval: a flagged row is red even when its approval reads "online".
  if (isFlagged(row)) {
    return ui::colors::danger;
  }
  return json_values::member(row, "approval") == Json("online") ? ui::colors::success : ui::colors::muted;
}

QRgb AuditDiscountsTab::percentColor(const Json& row) { return isFlagged(row) ? ui::colors::danger : ui::colors::success; }
