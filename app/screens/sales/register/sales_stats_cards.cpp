/*
 * Shows the figures of the register's period as a strip of cards, and loads them itself. A new
 * period or a reload() starts a request, whose answer goes through SalesStats::read() to
 * showFigures() and from there to redraw(). redraw() rebuilds the strip from the stored period,
 * figures and tax settings, so it can be run at any time without a request. Requests are numbered,
 * and only the newest one's answer counts.
 */
#include "screens/sales/register/sales_stats_cards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/sales/pos_stat_tile.h"
#include "screens/sales/pos_ui.h"
#include "screens/state/currency_provider.h"
#include "services/http/api_service.h"
#include "services/settings/tax_rate_text.h"
#include "services/settings/tax_service.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kCardSpacing = 14;

// Writes the time as it stands, with no zone or offset, such as "2024-05-03T00:00:00.000". An open
// bound is sent as JSON null rather than left out.
Json bound(const std::optional<QDateTime>& time) {
  return time ? Json(time->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString()) : Json();
}

}  // namespace

SalesStatsCards::SalesStatsCards(ApiService& api, const CurrencyProvider* currency, QWidget* parent)
    : QWidget(parent),
      api_(api),
      currency_(currency),
      heading_(new QLabel(this)),
      cards_(new QWidget(this)),
      cardRow_(new QHBoxLayout(cards_)),
      counts_(new QLabel(this)),
      unavailable_(new QLabel(l10n::text("sales_stats_unavailable"), this)) {
  setObjectName(QStringLiteral("salesStatsCards"));
  heading_->setProperty("role", QStringLiteral("sectionTitle"));
  cardRow_->setContentsMargins(0, 0, 0, 0);
  cardRow_->setSpacing(kCardSpacing);
  counts_->setProperty("role", QStringLiteral("noteStrong"));
  counts_->setAlignment(Qt::AlignCenter);
  unavailable_->setProperty("role", QStringLiteral("note"));
  unavailable_->setProperty("tone", QStringLiteral("muted"));
  unavailable_->setWordWrap(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(heading_);
  column->addWidget(cards_);
  column->addWidget(counts_);
  column->addWidget(unavailable_);
  // The tax card depends on the shop's settings as well as on the answer, so a change there
  // redraws from the stored figures without a new request.
  connect(&TaxService::settings(), &TaxSettings::changed, this, &SalesStatsCards::redraw);
  // Zeros, not none: until the first answer the strip shows empty figures instead of the text that
  // they are unavailable.
  stats_ = SalesStats{};
  redraw();
}

// Called on each change of the register, so an unchanged period must not load again. fetched_
// covers the first call: an all-time period equals the initial empty bounds and would otherwise
// never be loaded. The redraw shows the new heading at once, over the old figures until the answer
// comes.
void SalesStatsCards::setPeriod(const std::optional<QDateTime>& from, const std::optional<QDateTime>& to) {
  if (fetched_ && from == from_ && to == to_) {
    return;
  }
  from_ = from;
  to_ = to;
  redraw();
  fetch();
}

void SalesStatsCards::reload() { fetch(); }

void SalesStatsCards::fetch() {
  // Set even when no shop is stored and nothing is sent, so the same period does not try again by
  // itself; reload() does.
  fetched_ = true;
  const std::optional<QString> shop = SettingsStore::instance().get(keys::shopId);
  if (!shop) {
    return;
  }
  // If fetch 1 is still running when fetch 2 starts, the answer to 1 finds generation_ at 2 and is
  // dropped, whichever arrives first.
  const quint64 generation = ++generation_;
  Json params{{"user_id", shop->toStdString()}, {"type", "all"}, {"from", bound(from_)}, {"to", bound(to_)}};
  QCoro::connect(api_.get(QStringLiteral("/api/sales/stats"), std::move(params)), this,
                 [this, generation](const ApiResult& answer) {
                   // Only the newest fetch's answer is shown.
                   if (generation != generation_) {
                     return;
                   }
                   // A failure leaves the last figures in place and does not emit settled(). The
                   // text for unavailable figures is kept for an answer that came but held none.
                   if (!answer.ok()) {
                     qWarning("Executive Stats Error: %s", qUtf8Printable(answer.error().message));
                     return;
                   }
                   showFigures(SalesStats::read(answer.value().body));
                 });
}

void SalesStatsCards::showFigures(std::optional<SalesStats> stats) {
  stats_ = std::move(stats);
  redraw();
  emit settled();
}

void SalesStatsCards::redraw() {
  heading_->setText(SalesStats::heading(from_, to_, QDate::currentDate()));
  // takeAt() gives null once the row is empty, which ends the loop. A layout item does not own its
  // widget, so both are deleted, the widget first because it is reached through the item.
  while (QLayoutItem* item = cardRow_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  cards_->setVisible(stats_.has_value());
  counts_->setVisible(stats_.has_value());
  unavailable_->setVisible(!stats_.has_value());
  if (!stats_) {
    return;
  }
  const QString symbol = currency_ ? currency_->currency() : CurrencyProvider::kDefaultSymbol;
  const auto money = [&symbol](qint64 minor) { return l10n::leftToRight(PosUi::money(symbol, minor)); };
  const auto add = [this](PosStatTile* card, const char* name) {
    card->setObjectName(QString::fromLatin1(name));
    cardRow_->addWidget(card, 1);
  };
  add(PosUi::statTile(0xFFEA580C, ui::Icon::ShoppingBag, l10n::text("total_sales_amount_sold"),
                      money(stats_->amountSold)),
      "amountSoldCard");
  add(PosUi::statTile(0xFF059669, ui::Icon::Money, l10n::text("total_revenue_cash_in"), money(stats_->revenue)),
      "revenueCard");
  const TaxSettings& tax = TaxService::settings();
  // With tax switched off there is no tax card at all, even if the server sent a figure.
  if (tax.isTaxEnabled()) {
    const QString caption =
        TaxRateText::labelled(tax.taxLabel(), tax.taxPercentage()) + u' ' + l10n::text("tax_amount");
    add(PosUi::statTile(0xFF7C3AED, ui::Icon::FileText, caption, money(stats_->taxShown(tax.values()))), "taxCard");
  }
  add(PosUi::statTile(0xFFDC2626, ui::Icon::ArrowDown, l10n::text("total_expenses_cash_out"), money(stats_->expenses)),
      "expensesCard");
  // A balance of exactly 0 takes the colour of a positive one.
  const QRgb netColor = stats_->netCashInHand >= 0 ? 0xFF2563EB : 0xFFD97706;
  add(PosUi::statTile(netColor, ui::Icon::Bolt, l10n::text("net_cash_in_hand"), money(stats_->netCashInHand)),
      "netCashCard");
  const auto whole = [](qint64 count) { return l10n::leftToRight(PosUi::whole(double(count))); };
  // The last count is derived: 12 orders with 5 prescriptions leave 7 others.
  counts_->setText(l10n::text("total_orders_count", {whole(stats_->salesCount)}) + QStringLiteral("    ") +
                   l10n::text("prescriptions_count", {whole(stats_->prescriptions)}) + QStringLiteral("    ") +
                   l10n::text("product_sales_repairs_count", {whole(stats_->otherSales())}));
}
