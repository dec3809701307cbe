/*
 * Turns a staff summary into a podium and a table. The constructor fixes the table's columns, and
 * showAnswer then flattens the summary through rows(), rebuilds the podium cards and hands the
 * same rows to the table. The columns find their values by key, so the keys written in rows() and
 * those named in the constructor have to agree. Amounts are formatted when a cell asks for its
 * text, with the currency the provider has at that moment.
 */
#include "screens/audit/widgets/audit_leaderboard_tab.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "screens/audit/audit_format.h"
#include "screens/audit/widgets/audit_category_bars.h"
#include "screens/audit/widgets/audit_data_table.h"
#include "screens/audit/widgets/audit_podium_card.h"
#include "screens/state/currency_provider.h"
#include "ui/colors.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kPodiumPlaces = 3;

double memberNumber(const Json& row, const char* object, const char* key) {
  return AuditFormat::number(json_values::member(json_values::member(row, object), key));
}

}  // namespace

// Works on a copy, so the stored summary stays as it was. The category and tender figures sit in
// nested objects, while a column reads a single key at the row's top level; lifting them up lets
// those columns work like the others.
Json AuditLeaderboardTab::rows(const Json& summary) {
  Json rows = AuditFormat::list(summary, "leaderboard");
  for (Json& row : rows) {
    for (const QString& word : AuditCategoryBars::words()) {
      const std::string key = word.toStdString();
      row["cat_" + key] = memberNumber(row, "categories", key.c_str());
    }
    row["cash"] = memberNumber(row, "tenders", "cash");
    row["card"] = memberNumber(row, "tenders", "card");
  }
  return rows;
}

AuditLeaderboardTab::AuditLeaderboardTab(AuditTabServices services, QWidget* parent)
    : QWidget(parent), currency_(services.currency), podium_(new QWidget(this)), podiumRow_(new QHBoxLayout(podium_)) {
  const CurrencyProvider& currency = services.currency;
  setObjectName(QStringLiteral("auditLeaderboardTab"));
  podium_->setObjectName(QStringLiteral("auditPodium"));
  podiumRow_->setContentsMargins(0, 0, 0, 0);
  podiumRow_->setSpacing(14);
  // The inner function keeps its own copy of the key, since it outlives this call, but only a
  // reference to the provider, which must therefore live as long as the table.
  const auto money = [&currency](std::string key) {
    return [&currency, key](const Json& row) {
      return AuditFormat(currency.currency()).money(json_values::member(row, key.c_str()));
    };
  };
  const auto counted = [](const char* key, const char* labelKey) {
    return AuditColumn{.key = QLatin1String(key), .labelKey = QLatin1String(labelKey), .numeric = true};
  };
  const auto amount = [&money](const char* key, const char* labelKey) {
    return AuditColumn{
        .key = QLatin1String(key), .labelKey = QLatin1String(labelKey), .numeric = true, .format = money(key)};
  };
  QList<AuditColumn> columns{{.key = QStringLiteral("actor_name"),
                              .labelKey = QStringLiteral("pos_col_staff"),
                              .format = [](const Json& row) { return AuditFormat::staffName(row); }},
                             counted("bills", "pos_col_bills"),
                             counted("rx_bookings", "pos_col_rx_bookings"),
                             counted("repair_bookings", "pos_col_repair_bookings"),
                             amount("net", "pos_col_counter_sales"),
                             amount("order_payments", "pos_col_order_payments"),
                             amount("total_collected", "pos_col_collected"),
                             amount("avg_basket", "pos_col_avg_basket"),
                             amount("discount", "pos_col_discount")};
  AuditColumn leaked = amount("discount_leaked", "pos_col_leaked");
  // A leak above 0 gets the danger colour and a warning icon; any other row returns nullopt and so
  // asks for no special look.
  leaked.cell = [](const Json& row) -> std::optional<AuditCell> {
    if (AuditFormat::number(json_values::member(row, "discount_leaked")) > 0) {
      return AuditCell{.color = ui::colors::danger, .icon = ui::Icon::Warning};
    }
    return std::nullopt;
  };
  columns << std::move(leaked);
  for (const QString& word : AuditCategoryBars::words()) {
    // The key must be built just as in rows(), "cat_" and then the word, or the column would find
    // no value.
    const std::string key = "cat_" + word.toStdString();
    columns << AuditColumn{.key = QString::fromStdString(key),
                           .labelKey = QStringLiteral("pos_cat_") + word,
                           .numeric = true,
                           .format = money(key)};
  }
  columns << amount("cash", "pos_tender_cash") << amount("card", "pos_tender_card");
  table_ = new AuditDataTable(std::move(columns),
                              {.exportName = QStringLiteral("staff_leaderboard"),
                               .emptyKey = QStringLiteral("pos_audit_no_data"),
                               .dialogs = services.dialogs},
                              this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  layout->addWidget(podium_);
  layout->addWidget(table_, 1);
  // Hidden until showAnswer finds someone to rank, so the table has the whole height before that.
  podium_->hide();
}

void AuditLeaderboardTab::showAnswer(const Json& summary) {
  const Json all = rows(summary);
  // takeAt hands over the layout item but leaves its widget a child of the podium. Both are
  // deleted, or the old cards would stay there beside the new ones.
  while (QLayoutItem* item = podiumRow_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // Rows without an actor_id take no podium place, yet they stay in the table, which gets all rows
  // below. If the first of four rows has none, the second row takes place 0.
  Json ranked = Json::array();
  for (const Json& row : all) {
    if (!json_values::member(row, "actor_id").is_null()) {
      ranked.push_back(row);
    }
  }
  podium_->setVisible(!ranked.empty());
  // The row always has three slots when anyone is ranked, with empty widgets filling up. With two
  // ranked, places 0 and 1 get cards and place 2 a blank, so each card keeps a third of the width.
  for (int place = 0; place < kPodiumPlaces && !ranked.empty(); ++place) {
    QWidget* slot = place < static_cast<int>(ranked.size())
                        ? static_cast<QWidget*>(
                              new AuditPodiumCard(ranked[static_cast<std::size_t>(place)], place, currency_, podium_))
                        : new QWidget(podium_);
    podiumRow_->addWidget(slot, 1);
  }
  table_->setRows(all, false);
}
