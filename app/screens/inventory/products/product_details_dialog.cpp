#include "screens/inventory/products/product_details_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/products/model/product_display.h"
#include "screens/inventory/products/product_stock_look.h"
#include "screens/inventory/stock_change/stock_figure.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_pill.h"

namespace {

QLabel* label(const QString& text, const char* role, QWidget* parent = nullptr) {
  auto* shown = new QLabel(text, parent);
  shown->setProperty("role", QString::fromLatin1(role));
  shown->setWordWrap(true);
  return shown;
}

// A caption over a value, the value in one of the style's tones when given.
QWidget* figure(const QString& caption, const QString& value, const char* tone, const char* name) {
  auto* box = new QWidget;
  box->setProperty("role", QStringLiteral("detailTile"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(10, 8, 10, 8);
  column->addWidget(label(caption, "caption", box));
  QLabel* shown = label(value, "subheading", box);
  shown->setObjectName(QString::fromLatin1(name));
  if (tone) {
    StockFigure::setTone(shown, tone);
  }
  column->addWidget(shown);
  return box;
}

}  // namespace

QString ProductDetailsDialog::orDash(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("—") : trimmed;
}

AppDialog* ProductDetailsDialog::show(QWidget* context, const CurrencyProvider* currency, const ProductItem& product,
                                      Actions actions) {
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);

  const ProductStockLook stock = ProductStockLook::inDetails(product.quantity);
  auto* pills = new QHBoxLayout;
  pills->setSpacing(6);
  auto* stockPill = new AppPill(stock.text, stock.color, stock.icon);
  stockPill->setObjectName(QStringLiteral("detailsStockPill"));
  pills->addWidget(stockPill);
  if (!product.brand.trimmed().isEmpty()) {
    pills->addWidget(new AppPill(product.brand, ui::colors::accent));
  }
  if (!product.barcode.trimmed().isEmpty()) {
    pills->addWidget(new AppPill(l10n::leftToRight(product.barcode), ui::colors::muted, ui::Icon::Barcode));
  }
  pills->addStretch(1);
  layout->addLayout(pills);

  const auto money = [currency](double amount) {
    return l10n::leftToRight(ProductDisplay::money(StockUi::currency(currency), amount));
  };
  auto* figures = new QHBoxLayout;
  const ProductDisplay::Stock state = ProductDisplay::stock(product.quantity);
  const char* stockTone = state == ProductDisplay::Stock::Out   ? "danger"
                          : state == ProductDisplay::Stock::Low ? "warning"
                                                                : "success";
  figures->addWidget(figure(l10n::text("purchase_price"), money(product.purchasePrice), nullptr, "detailsPurchase"), 1);
  figures->addWidget(figure(l10n::text("selling_price"), money(product.sellingPrice), "accent", "detailsSelling"), 1);
  figures->addWidget(figure(l10n::text("stock_col"), l10n::leftToRight(StockUi::qty(double(product.quantity))), stockTone,
                            "detailsStock"),
                     1);
  layout->addLayout(figures);

  auto* grid = new QGridLayout;
  grid->setSpacing(10);
  const QList<std::pair<const char*, QString>> values{
      {"supplier_label", orDash(product.supplier)},
      {"supplier_contact", l10n::leftToRight(orDash(product.supplierContact))},
      {"added_on_col", l10n::leftToRight(orDash(ProductDisplay::date(product.createdAt)))},
      {"barcode_tooltip", l10n::leftToRight(orDash(product.barcode))}};
  for (int i = 0; i < values.size(); ++i) {
    grid->addWidget(figure(l10n::text(values[i].first), values[i].second, nullptr, values[i].first), i / 2, i % 2);
  }
  layout->addLayout(grid);

  if (!product.description.trimmed().isEmpty()) {
    layout->addWidget(label(l10n::text("description"), "subheading"));
    QLabel* description = label(product.description, "body");
    description->setObjectName(QStringLiteral("detailsDescription"));
    description->setProperty("role", QStringLiteral("detailTile"));
    description->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(description);
  }
  const bool low = product.quantity <= 5;
  auto* banner = low ? new StockBanner(l10n::text("product_low_stock_warning"), ui::Icon::Warning, ui::colors::danger)
                     : new StockBanner(l10n::text("product_actions_tip"), ui::Icon::InfoCircle, ui::colors::accent);
  banner->setObjectName(low ? QStringLiteral("lowStockBanner") : QStringLiteral("actionsTipBanner"));
  layout->addWidget(banner);

  auto dialog = std::make_shared<QPointer<AppDialog>>();
  KitButton* close = AppButtons::secondary(l10n::text("close"), [dialog] { (*dialog)->reject(); });
  close->setToolTip(l10n::text("close_dialog_tooltip"));
  KitButton* edit = AppButtons::secondary(l10n::text("edit_product"), actions.edit, {.icon = ui::Icon::Pencil});
  edit->setObjectName(QStringLiteral("detailsEdit"));
  edit->setToolTip(l10n::text("edit_product_tooltip"));
  KitButton* update = AppButtons::primary(l10n::text("update_stock"), actions.updateStock,
                                          {.color = ui::colors::success, .icon = ui::Icon::Cube});
  update->setObjectName(QStringLiteral("detailsUpdateStock"));
  update->setToolTip(l10n::text("update_stock_tooltip_desc"));
  *dialog = new AppDialog({.title = product.name,
                           .subtitle = product.brand.isEmpty() ? l10n::text("product_details_title") : product.brand,
                           .icon = ui::Icon::Cube,
                           .color = ui::colors::accent,
                           .child = body,
                           .actions = {close, edit, update},
                           .maxWidth = 640},
                          context);
  (*dialog)->setObjectName(QStringLiteral("productDetailsDialog"));
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  return *dialog;
}
