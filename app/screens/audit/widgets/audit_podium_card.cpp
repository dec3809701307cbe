/*
 * Builds one ranked staff member's card from a leaderboard row: avatar with place badge, name and
 * counts, the collected total, three small figures and the category bars. Everything is read from
 * the row once, in the constructor, so new data or another currency needs a new card. The place
 * counts from 0 and picks the badge's colour and number; place 0 also gets a star and a pale gold
 * colour for its card. The helpers above the constructor make the pieces, and the finished body is
 * put into a shared card at the end.
 */
#include "screens/audit/widgets/audit_podium_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/audit/audit_format.h"
#include "screens/audit/widgets/audit_category_bars.h"
#include "screens/audit/widgets/audit_kpi_row.h"
#include "screens/sales/pos_ui.h"
#include "screens/state/currency_provider.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"
#include "ui/painting.h"

namespace {

using Json = nlohmann::ordered_json;

// Indexed by place with no range check, so a place must be 0, 1 or 2; a fourth podium place would
// need a fourth colour here.
constexpr QRgb kPlaceColors[] = {0xFFF59E0B, 0xFF94A3B8, 0xFFB45309};
constexpr QRgb kPaleGold = 0xFFFDE68A;
constexpr double kAvatar = 48;
constexpr double kBadge = 18;

// The place drawn as a white number on a disc of its medal's colour.
class PlaceBadge final : public QWidget {
 public:
  PlaceBadge(int place, QWidget* parent) : QWidget(parent), place_(place) {
    // Fixed in both directions, so the layout keeps the badge at its size hint and the disc stays
    // round.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override {
    const int side = ui::scaledPixels(this, kBadge);
    return {side, side};
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, ui::scaled(this, 1.5)));
    painter.setBrush(QColor::fromRgba(kPlaceColors[place_]));
    // The outline is centred on the ellipse's edge, so half of its 1.5 width, 0.75, falls outside.
    // An inset of 1 keeps that half within the widget.
    const double inset = ui::scaled(this, 1);
    painter.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    painter.setPen(Qt::white);
    painter.setFont(ui::scaledFont(this, 10, 900));
    // Places count from 0, so place 0 is drawn as 1.
    painter.drawText(rect(), Qt::AlignCenter, QString::number(place_ + 1));
  }

 private:
  int place_;
};

QWidget* avatarWithPlace(const QString& name, int place, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* grid = new QGridLayout(holder);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(PosUi::avatar(name, kAvatar), 0, 0);
  // Shares the avatar's grid cell, which lets the badge overlap its lower trailing corner. It has
  // to be added second, because later siblings are painted on top.
  grid->addWidget(new PlaceBadge(place, holder), 0, 0, Qt::AlignBottom | Qt::AlignTrailing);
  return holder;
}

QLabel* styled(const QString& text, const char* role, const char* tone, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Names and amounts are shown literally, so a name with angle brackets is not read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setProperty("role", role);
  label->setProperty("tone", tone);
  return label;
}

// A small grey label above a bold value, dark unless a colour is given.
QWidget* miniStat(const QString& label, const QString& value, QRgb color, QWidget* parent) {
  auto* stat = new QWidget(parent);
  auto* column = new QVBoxLayout(stat);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* caption = new ElidedLabel(label, 1, stat);
  caption->setProperty("role", QStringLiteral("fine"));
  caption->setProperty("tone", QStringLiteral("muted"));
  column->addWidget(caption);
  auto* figure = new QLabel(value, stat);
  figure->setProperty("role", QStringLiteral("noteStrong"));
  // The colour arrives as a value chosen per figure, so it is set on this label's own palette.
  QPalette palette = figure->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(color));
  figure->setPalette(palette);
  column->addWidget(figure);
  return stat;
}

}  // namespace

AuditPodiumCard::AuditPodiumCard(const Json& row, int place, const CurrencyProvider& currency, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("auditPodiumCard"));
  const AuditFormat format(currency.currency());
  // Has no parent yet; it serves as parent for the pieces below and goes into the card on the last
  // line.
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  const QString name = AuditFormat::staffName(row);
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  top->addWidget(avatarWithPlace(name, place, body));
  auto* who = new QVBoxLayout;
  who->setSpacing(2);
  auto* nameLine = new QHBoxLayout;
  nameLine->setSpacing(6);
  auto* nameLabel = new ElidedLabel(name, 1, body);
  nameLabel->setObjectName(QStringLiteral("podiumName"));
  nameLabel->setProperty("role", QStringLiteral("panelTitle"));
  nameLabel->setProperty("tone", QStringLiteral("ink"));
  nameLine->addWidget(nameLabel, 1);
  if (place == 0) {
    nameLine->addWidget(new IconTile(
        ui::Icon::Star, {.side = 18, .glyph = QColor::fromRgba(kPlaceColors[0]), .glyphPixels = 16}, body));
  }
  who->addLayout(nameLine);
  // Uses the same wording rules as the revenue figure, only with another key for the bills, so
  // bookings at 0 are left out here as well.
  auto* counts = new ElidedLabel(AuditKpiRow::bookingsLine(row, "pos_bills_count"), 1, body);
  counts->setProperty("role", QStringLiteral("fine"));
  counts->setProperty("tone", QStringLiteral("muted"));
  who->addWidget(counts);
  top->addLayout(who, 1);
  column->addLayout(top);

  auto* collected = styled(format.money(json_values::member(row, "total_collected")), "kpiValue", "ink", body);
  collected->setObjectName(QStringLiteral("podiumCollected"));
  column->addWidget(collected);
  column->addWidget(styled(l10n::text("pos_col_collected"), "fine", "muted", body));

  const Json& percent = json_values::member(row, "discount_pct");
  // The discount's colour depends on the leaked amount, not on the percentage: a discount of 10
  // percent with nothing leaked stays in the heading colour, while 2 percent with a leak turns to
  // the danger colour.
  const bool leaked = AuditFormat::number(json_values::member(row, "discount_leaked")) > 0;
  auto* stats = new QHBoxLayout;
  stats->setSpacing(10);
  stats->addWidget(
      miniStat(l10n::text("pos_col_avg_basket"), format.money(json_values::member(row, "avg_basket")), ui::colors::heading, body),
      1);
  stats->addWidget(miniStat(l10n::text("pos_col_order_payments"),
                            format.money(json_values::member(row, "order_payments")), ui::colors::heading, body),
                   1);
  stats->addWidget(
      miniStat(l10n::text("pos_col_discount_pct"),
               l10n::leftToRight((percent.is_null() ? QStringLiteral("0") : json_values::textForm(percent)) +
                                 QLatin1Char('%')),
               leaked ? ui::colors::danger : ui::colors::heading, body),
      1);
  column->addLayout(stats);
  column->addWidget(new AuditCategoryBars(row, body));
  // Takes up spare height, so the content stays at the top when a neighbouring card is taller.
  column->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PosUi::card(body, place == 0 ? std::optional(QColor::fromRgba(kPaleGold)) : std::nullopt));
}
