/*
 * Lists void and edit events in a table under a hint banner and fills that table from the answer
 * handed to showAnswer. The columns are fixed at construction, and their texts are worked out from
 * each event's JSON object. A tap on a row passes that object to showSnapshot, which opens the
 * stored record in a dialog. A wish for more rows leaves the tab as the loadMoreRequested signal,
 * and finishLoadMore carries the end of that load back to the table.
 */
#include "screens/audit/widgets/audit_voids_tab.h"

#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "screens/audit/audit_format.h"
#include "screens/audit/widgets/audit_cell_texts.h"
#include "screens/audit/widgets/audit_data_table.h"
#include "screens/audit/widgets/audit_snapshot_dialog.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/state/currency_provider.h"
#include "ui/colors.h"

namespace {

using Json = nlohmann::ordered_json;
using Texts = AuditCellTexts;

QString voidEventType(const Json& row) { return json_values::textOrEmpty(json_values::member(row, "event_type")); }

// The translation key is built from the raw event type, so "SALE_EDITED" looks up
// "pos_event_SALE_EDITED". A new event type needs a text under such a key.
QString voidEventText(const Json& row) {
  return Localizer::instance().text(QStringLiteral("pos_event_") + voidEventType(row));
}

std::optional<AuditCell> eventPill(const Json& row) {
  return AuditCell{.color = AuditVoidsTab::eventColor(voidEventType(row))};
}

// The two totals are marked numeric, so an export takes their raw values and not the formatted
// money text.
QList<AuditColumn> voidColumns(const CurrencyProvider& currency) {
  const QString dash = QStringLiteral("-");
  return {
      {.key = QStringLiteral("server_received_at"), .labelKey = QStringLiteral("pos_col_time"),
       .format = Texts::date(currency, "server_received_at"), .width = AuditColumn::kTimeWidth},
      {.key = QStringLiteral("event_type"), .labelKey = QStringLiteral("pos_col_action"), .format = voidEventText,
       .cell = eventPill},
      {.key = QStringLiteral("actor_name"), .labelKey = QStringLiteral("pos_col_staff"),
       .format = [](const Json& row) { return AuditFormat::staffName(row); }},
      {.key = QStringLiteral("serial"), .labelKey = QStringLiteral("pos_col_serial")},
      {.key = QStringLiteral("customer"), .labelKey = QStringLiteral("pos_col_customer")},
      {.key = QStringLiteral("original_total"), .labelKey = QStringLiteral("pos_col_original_total"), .numeric = true,
       .format = Texts::money(currency, "original_total", dash)},
      {.key = QStringLiteral("new_total"), .labelKey = QStringLiteral("pos_col_new_total"), .numeric = true,
       .format = Texts::money(currency, "new_total", dash)},
      {.key = QStringLiteral("reason_code"), .labelKey = QStringLiteral("pos_col_reason"),
       .format = Texts::keyed("reason_code", QStringLiteral("pos_void_reason_"), dash)},
      {.key = QStringLiteral("note"), .labelKey = QStringLiteral("pos_col_note"), .format = Texts::text("note")},
  };
}

}  // namespace

AuditVoidsTab::AuditVoidsTab(AuditTabServices services, QWidget* parent) : QWidget(parent), services_(services) {
  setObjectName(QStringLiteral("auditVoidsTab"));
  table_ = new AuditDataTable(voidColumns(services_.currency),
                              {.exportName = QStringLiteral("voids_and_edits"),
                               .emptyKey = QStringLiteral("pos_audit_no_data"),
                               .onRowTap = [this](const Json& row) { showSnapshot(row); },
                               .onLoadMore = [this] { emit loadMoreRequested(); },
                               .dialogs = services_.dialogs},
                              this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(new StockBanner(l10n::text("pos_voids_tab_hint"), ui::Icon::Search, ui::colors::aside, this));
  layout->addWidget(table_, 1);
}

void AuditVoidsTab::showAnswer(const Json& answer) {
  // Only a JSON true counts as more pages to come: a missing or null hasMore, or the number 1,
  // compares unequal.
  table_->setRows(AuditFormat::list(answer, "data"), json_values::member(answer, "hasMore") == Json(true));
}

void AuditVoidsTab::finishLoadMore() { table_->finishLoadMore(); }

void AuditVoidsTab::showSnapshot(const Json& row) {
  // A null snapshot is replaced by an empty object below, so the dialog still opens for such an
  // event.
  const Json& stored = json_values::member(row, "snapshot");
  const QString dot = QStringLiteral(" · ");
  // The formatter is built on each call, so the date follows the currency setting held at the
  // moment the dialog opens.
  const QString subtitle =
      voidEventText(row) + dot + AuditFormat::staffName(row) + dot +
      AuditFormat(services_.currency.currency()).date(json_values::member(row, "server_received_at"));
  AuditSnapshotDialog::open(stored.is_null() ? Json::object() : stored, subtitle, this);
}

// The match is exact and case-sensitive; an empty or unknown type falls through to the last
// colour.
QRgb AuditVoidsTab::eventColor(const QString& eventType) {
  if (eventType == u"SALE_EDITED") {
    return ui::colors::accent;
  }
  return eventType == u"POST_CLOSE_EDIT" ? ui::colors::danger : ui::colors::aside;
}
