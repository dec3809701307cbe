/*
 * Turns the category amounts of one leaderboard row into a coloured strip with a legend below it.
 * shares does the arithmetic, giving each category with sales a weight for its segment and a
 * rounded percentage for its label. The constructor passes that one list to both the strip and the
 * legends, so they show the same categories in the same order, and falls back to a line of text
 * when the list is empty. Colours and icons are looked up by a word's position in words().
 */
#include "screens/audit/widgets/audit_category_bars.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/audit/audit_format.h"
#include "ui/icon_tile.h"
#include "ui/painting.h"
#include "ui/wrap_layout.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr double kBarHeight = 8;

double categoryValue(const Json& row, const QString& word) {
  // The pointer from constData belongs to a temporary that lives until the end of this statement,
  // so it must not be kept in a variable for later use.
  return AuditFormat::number(json_values::member(json_values::member(row, "categories"), word.toUtf8().constData()));
}

// The segments of the bar, drawn with rounded ends in proportion to their weights.
class CategoryStrip final : public QWidget {
 public:
  CategoryStrip(QList<AuditCategoryBars::Share> shares, QWidget* parent) : QWidget(parent), shares_(std::move(shares)) {
    // The fixed vertical policy holds the strip at the height from sizeHint while it stretches
    // across the width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override { return {120, ui::scaledPixels(this, kBarHeight)}; }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = QRectF(rect());
    QPainterPath rounded;
    rounded.addRoundedRect(bar, bar.height() / 2, bar.height() / 2);
    // Clipping to one rounded shape rounds only the outer ends of the bar; the joints between
    // segments stay straight.
    painter.setClipPath(rounded);
    int total = 0;
    for (const AuditCategoryBars::Share& share : shares_) {
      // Widths are divided by the real sum, not by 1000, because weights are rounded down. Three
      // equal categories weigh 333 each, 999 in all, and still fill the bar to its end.
      total += share.weight;
    }
    double x = 0;
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    for (const AuditCategoryBars::Share& share : shares_) {
      const double width = bar.width() * share.weight / total;
      // In a right-to-left layout the segments run from the right edge: in a bar 200 wide, a first
      // segment of 50 starts at 150, the next one ends there.
      const QRectF segment(rightToLeft ? bar.width() - x - width : x, 0, width, bar.height());
      painter.fillRect(segment, QColor::fromRgba(AuditCategoryBars::colorOf(share.word)));
      x += width;
    }
  }

 private:
  QList<AuditCategoryBars::Share> shares_;
};

QWidget* legend(const AuditCategoryBars::Share& share, QWidget* parent) {
  auto* item = new QWidget(parent);
  auto* row = new QHBoxLayout(item);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  const QRgb color = AuditCategoryBars::colorOf(share.word);
  row->addWidget(new IconTile(AuditCategoryBars::iconOf(share.word),
                              {.side = 12, .glyph = QColor::fromRgba(color), .glyphPixels = 11}, item));
  // The translation key is built from the word, so each entry of words() needs a "pos_cat_" text.
  // The percentage is wrapped so that number and sign keep their order inside right-to-left text.
  auto* text = new QLabel(Localizer::instance().text(QStringLiteral("pos_cat_") + share.word) + QLatin1Char(' ') +
                              l10n::leftToRight(QString::number(share.percent) + QLatin1Char('%')),
                          item);
  text->setProperty("role", QStringLiteral("fine"));
  text->setProperty("tone", QStringLiteral("muted"));
  row->addWidget(text);
  return item;
}

}  // namespace

const QStringList& AuditCategoryBars::words() {
  // The order is shared with the arrays in colorOf and iconOf. A word added here needs an entry at
  // the same position in both, or the lookup runs past their end.
  static const QStringList words{QStringLiteral("frames"), QStringLiteral("lenses"), QStringLiteral("sunglasses"),
                                 QStringLiteral("contact_lenses"), QStringLiteral("services")};
  return words;
}

QRgb AuditCategoryBars::colorOf(const QString& word) {
  static const QRgb colors[] = {0xFF2563EB, 0xFF0D9488, 0xFFD97706, 0xFF7C3AED, 0xFFDC2626};
  // indexOf gives -1 for an unknown word, which is raised to 0, so such a word gets the first
  // colour.
  return colors[std::max<qsizetype>(0, words().indexOf(word))];
}

ui::Icon AuditCategoryBars::iconOf(const QString& word) {
  static const ui::Icon icons[] = {ui::Icon::Square, ui::Icon::Circle, ui::Icon::Sun, ui::Icon::Eye, ui::Icon::Wrench};
  return icons[std::max<qsizetype>(0, words().indexOf(word))];
}

QList<AuditCategoryBars::Share> AuditCategoryBars::shares(const Json& row) {
  double total = 0;
  for (const QString& word : words()) {
    total += categoryValue(row, word);
  }
  QList<Share> shares;
  // Returning here keeps the divisions below away from a total of zero or less.
  if (total <= 0) {
    return shares;
  }
  for (const QString& word : words()) {
    const double value = categoryValue(row, word);
    if (value > 0) {
      // Amounts of 300 and 100 give weights 750 and 250, and 75 and 25 percent. An amount of 1 in
      // 5000 would weigh 0, so it is raised to 1 to keep its segment; its label still reads 0%.
      // Each percentage is rounded alone, so three equal categories show 33% each, 99 in all.
      const double weight = std::floor(value * 1000 / total);
      shares.append({word, value, static_cast<int>(std::clamp(weight, 1.0, 1000.0)),
                     static_cast<int>(std::round(value * 100 / total))});
    }
  }
  return shares;
}

AuditCategoryBars::AuditCategoryBars(const Json& row, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("auditCategoryBars"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  const QList<Share> sold = shares(row);
  if (sold.isEmpty()) {
    // One of these three amounts above zero is enough for the orders-only text.
    const bool ordersOnly = AuditFormat::number(json_values::member(row, "order_payments")) > 0 ||
                            AuditFormat::number(json_values::member(row, "rx_bookings")) > 0 ||
                            AuditFormat::number(json_values::member(row, "repair_bookings")) > 0;
    auto* line = new QLabel(ordersOnly ? l10n::text("pos_audit_orders_only") : l10n::text("pos_audit_no_items"), this);
    line->setProperty("role", QStringLiteral("fine"));
    line->setProperty("tone", QStringLiteral("muted"));
    column->addWidget(line);
    return;
  }
  column->addWidget(new CategoryStrip(sold, this));
  auto* legends = new WrapLayout(10, 4);
  legends->setAlignedToStart(true);
  for (const Share& share : sold) {
    legends->addWidget(legend(share, this));
  }
  column->addLayout(legends);
}
