#include "screens/inventory/inventory_report/product_performance_screen.h"

#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_page_header.h"

ProductPerformanceScreen::ProductPerformanceScreen(const QString& categoryLabel, QWidget* parent)
    : QWidget(parent), category_(categoryKey(categoryLabel)) {
  setObjectName(QStringLiteral("productPerformanceScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new StockPageHeader({.title = l10n::text("performance"),
                                         .icon = ui::Icon::BarChart,
                                         .onBack = [this] { emit backRequested(); }},
                                        this));
  layout->addStretch(1);
}

QString ProductPerformanceScreen::categoryKey(const QString& label) {
  for (const auto& [shown, key] : {std::pair{"Frames", "frames"}, std::pair{"Lenses", "lenses"},
                                   std::pair{"Contact Lenses", "contact_lenses"},
                                   std::pair{"Products/Accessories", "products"}}) {
    if (label == QLatin1String(shown)) {
      return QString::fromLatin1(key);
    }
  }
  return QStringLiteral("all");
}
