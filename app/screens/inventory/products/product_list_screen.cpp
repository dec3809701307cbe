#include "screens/inventory/products/product_list_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/frames/csv_export_step.h"
#include "screens/inventory/frames/note_display.h"
#include "screens/inventory/products/add_product_page.h"
#include "screens/inventory/products/edit_product_page.h"
#include "screens/inventory/products/model/product_display.h"
#include "screens/inventory/products/model/product_form_rules.h"
#include "screens/inventory/products/model/product_list_controller.h"
#include "screens/inventory/products/product_details_dialog.h"
#include "screens/inventory/products/product_stock_look.h"
#include "screens/inventory/products/product_update_stock_dialog.h"
#include "screens/inventory/stock_list/stock_list_answer.h"
#include "screens/inventory/stock_list/stock_list_header.h"
#include "screens/inventory/stock_list/stock_list_layout.h"
#include "screens/inventory/stock_list/stock_list_paging.h"
#include "screens/inventory/stock_list/stock_list_selection.h"
#include "screens/inventory/stock_list/stock_table_area.h"
#include "screens/inventory/stock_ui/stock_kpi_card.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "screens/state/currency_provider.h"
#include "ui/elided_label.h"
#include "ui/fit_label.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_pager.h"
#include "widgets/app_search_field.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"
#include "widgets/confirm_delete_dialog.h"

namespace {

constexpr QRgb kViolet = 0xFF7C3AED;
constexpr QRgb kTeal = 0xFF0D9488;
constexpr std::array<QRgb, 6> kAvatarColours{0xFF2563EB, kTeal, kViolet, 0xFFDB2777, 0xFFEA580C, 0xFF0891B2};

ui::Icon categoryIcon(const QString& category) {
  static const QHash<QString, ui::Icon> icons{{QStringLiteral("All Categories"), ui::Icon::Th},
                                              {QStringLiteral("Sunglasses"), ui::Icon::Eye},
                                              {QStringLiteral("Accessories"), ui::Icon::ShoppingBag},
                                              {QStringLiteral("Medicine/Drops"), ui::Icon::Heart},
                                              {QStringLiteral("IOLs"), ui::Icon::Circle}};
  return icons.value(category, ui::Icon::Tag);
}

}  // namespace

ProductListScreen::ProductListScreen(FrameServices services, ProductListHooks hooks, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), hooks_(std::move(hooks)) {
  controller_ = new ProductListController(services_.api, services_.connectivity, this);
  setObjectName(QStringLiteral("productListScreen"));
  QWidget* header = buildHeader();
  QWidget* figures = buildFigures();
  QWidget* toolbar = buildToolbar();
  progress_ = StockListLayout::apply(this, header, {figures, toolbar, buildTable()});

  connect(controller_, &ProductListController::changed, this, &ProductListScreen::rebuild);
  connect(controller_, &ProductListController::noted, this, [this](const InventoryNote& note) { showNote(this, note); });
  if (services_.currency) {
    connect(services_.currency, &CurrencyProvider::currencyChanged, this, &ProductListScreen::rebuild);
  }
  rebuild();
  reloadFirstPage();
}

void ProductListScreen::reloadFirstPage() { QCoro::Task<> loading = controller_->loadProducts(1); }

QWidget* ProductListScreen::buildHeader() {
  const QPointer<ProductListScreen> self(this);
  const auto reloadAfter = [self] {
    if (self) {
      self->reloadFirstPage();
    }
  };
  header_ = new StockListHeader(
      {.titleKey = "products_accessories_title",
       .subtitleKey = "prd_ui_list_subtitle",
       .icon = ui::Icon::ShoppingBag,
       .onBack = [this] { emit backRequested(); },
       .refresh = {.key = "refresh",
                   .icon = ui::Icon::Refresh,
                   .run = [this] { reloadFirstPage(); },
                   .name = QStringLiteral("refreshProducts")},
       .actions = {StockListAction::report("performance_analytics", this, hooks_.openPerformance),
                   StockListAction::import("bulk_import", this, hooks_.openImport, reloadAfter),
                   {.key = "export_excel", .icon = ui::Icon::Download, .run = [this] { _exportToCsv(); }}},
       .add = {.key = "add_product",
               .icon = ui::Icon::Plus,
               .run = [this, reloadAfter] { ProductFormPage::open(this, new AddProductPage(services_), reloadAfter); },
               .name = QStringLiteral("addProduct")},
       .labelledWidth = kLabelledActionsWidth},
      this);
  return header_;
}

bool ProductListScreen::headerShowsLabels() const { return header_->showsLabels(); }

void ProductListScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  figures_->setVisible(event->size().height() >= kFiguresHeight);
  if (const bool inOneRow = event->size().width() >= kFiguresRowWidth; inOneRow != figuresInOneRow_) {
    placeFigures(inOneRow);
  }
}

QWidget* ProductListScreen::buildFigures() {
  const auto card = [this](const char* label, ui::Icon icon, QRgb color) {
    kpiCards_ << new StockKpiCard({.label = l10n::text(label),
                                   .value = StockUi::qty(0.0),
                                   .icon = icon,
                                   .color = color,
                                   .sub = QStringLiteral(" ")});
  };
  card("prd_ui_kpi_products", ui::Icon::ShoppingBag, ui::colors::accent);
  card("prd_ui_kpi_units", ui::Icon::Cube, kTeal);
  card("stk_stock_at_cost", ui::Icon::Money, kViolet);
  card("prd_ui_kpi_low", ui::Icon::Warning, ui::colors::warning);
  card("stk_out_of_stock", ui::Icon::Times, ui::colors::danger);
  figures_ = new QWidget(this);
  placeFigures(true);
  return figures_;
}

void ProductListScreen::placeFigures(bool inOneRow) {
  figuresInOneRow_ = inOneRow;
  delete figures_->layout();
  if (inOneRow) {
    auto* row = new QHBoxLayout(figures_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (StockKpiCard* card : kpiCards_) {
      row->addWidget(card, 1);
    }
    return;
  }
  auto* grid = new QGridLayout(figures_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(12);
  for (int i = 0; i < kpiCards_.size(); ++i) {
    grid->addWidget(kpiCards_[i], i / 3, i % 3);
  }
}

QWidget* ProductListScreen::buildToolbar() {
  auto* bar = new QWidget(this);
  auto* column = new QVBoxLayout(bar);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* row = new QHBoxLayout;
  auto* search = new AppSearchField(l10n::text("product_search_hint"),
                                    [this](const QString& text) { controller_->searchChanged(text); }, bar);
  search->setObjectName(QStringLiteral("productSearch"));
  row->addWidget(search, 1);
  found_ = new QLabel(bar);
  found_->setObjectName(QStringLiteral("foundResults"));
  found_->setProperty("role", QStringLiteral("countBadge"));
  row->addWidget(found_);
  column->addLayout(row);
  auto* pillRow = new QHBoxLayout;
  pillRow->setSpacing(8);
  auto* tune = new QLabel(bar);
  tune->setPixmap(ui::icon(ui::Icon::Sliders).pixmap(18, 18));
  pillRow->addWidget(tune);
  pills_ = new QHBoxLayout;
  pills_->setSpacing(6);
  pillRow->addLayout(pills_);
  pillRow->addStretch(1);
  column->addLayout(pillRow);
  return bar;
}

void ProductListScreen::rebuildPills() {
  if (pillsCategory_ == controller_->category()) {
    return;
  }
  pillsCategory_ = controller_->category();
  // Later, as the pill pressed may be one of them.
  while (QLayoutItem* item = pills_->takeAt(0)) {
    item->widget()->hide();
    item->widget()->deleteLater();
    delete item;
  }
  for (const QString& category : ProductListController::categoryFilters()) {
    const QString shown = Localizer::instance().text(ProductItem::categoryLabelKey(category));
    auto choose = [controller = QPointer(controller_), category] {
      if (controller) {
        QCoro::Task<> loading = controller->chooseCategory(category);
      }
    };
    const bool chosen = controller_->category() == category;
    KitButton* pill = chosen ? AppButtons::primary(shown, choose, {.icon = categoryIcon(category)})
                             : AppButtons::secondary(shown, choose, {.icon = categoryIcon(category)});
    pill->setObjectName(QStringLiteral("category_") + category);
    pills_->addWidget(pill);
  }
}

QWidget* ProductListScreen::buildTable() {
  using Column = AppTableColumn;
  const auto item = [this](int row) -> const ProductItem& { return controller_->rows().at(row); };
  const auto text = [item](std::function<QString(const ProductItem&)> read) {
    return [item, read](int row) { return read(item(row)); };
  };
  const auto money = [this](double ProductItem::*field) {
    return [this, field](const ProductItem& product) {
      return l10n::leftToRight(ProductDisplay::money(StockUi::currency(services_.currency), product.*field));
    };
  };
  QList<Column> columns;
  columns << Column{.kind = Column::Kind::Check,
                    .width = 48,
                    .checked = [this, item](int row) { return controller_->selection().contains(item(row).id); },
                    .setChecked = [this, item](int row, bool checked) { controller_->setSelected(item(row).id, checked); },
                    .allChecked = [this] { return controller_->allInViewSelected(); },
                    .setAllChecked = [this](bool checked) { controller_->setAllSelected(checked); },
                    .sortable = false};
  columns << Column{.title = l10n::text("product_name").toUpper(),
                    .kind = Column::Kind::Badge,
                    .width = 190,
                    .text = text([](const ProductItem& product) {
                      return product.barcode.isEmpty()
                                 ? product.name
                                 : product.name + QStringLiteral("  ·  # ") + l10n::leftToRight(product.barcode);
                    }),
                    .color = [item](int row) -> std::optional<QRgb> {
                      return kAvatarColours.at(size_t(ProductDisplay::avatarColour(item(row).name)));
                    },
                    .tooltip = text([](const ProductItem& product) { return product.name; }),
                    .mark = text([](const ProductItem& product) { return ProductDisplay::avatarLetter(product.name); })};
  columns << Column{.title = l10n::text("brand").toUpper(),
                    .width = 100,
                    .text = text([](const ProductItem& product) { return ProductDisplay::capitalized(product.brand); })};
  const auto stockLook = [this](const ProductItem& product) {
    return ProductStockLook::inList(product.quantity, controller_->heldChange(product.id));
  };
  columns << Column{.title = l10n::text("stock_col").toUpper(),
                    .kind = Column::Kind::Pill,
                    .width = 150,
                    .text = text([stockLook](const ProductItem& product) { return stockLook(product).text; }),
                    .color = [stockLook, item](int row) -> std::optional<QRgb> { return stockLook(item(row)).color; },
                    .icon = [stockLook, item](int row) { return stockLook(item(row)).icon; }};
  columns << Column{.title = l10n::text("purchase_price").toUpper(),
                    .width = 130,
                    .alignment = Qt::AlignTrailing | Qt::AlignVCenter,
                    .text = text(money(&ProductItem::purchasePrice))};
  columns << Column{.title = l10n::text("selling_price").toUpper(),
                    .width = 120,
                    .alignment = Qt::AlignTrailing | Qt::AlignVCenter,
                    .text = text(money(&ProductItem::sellingPrice))};
  columns << Column{.title = l10n::text("supplier_label").toUpper(),
                    .width = 110,
                    .text = text([](const ProductItem& product) { return ProductDisplay::capitalized(product.supplier); })};
  columns << Column{.title = l10n::text("created_col").toUpper(),
                    .width = 104,
                    .text = text([](const ProductItem& product) {
                      return l10n::leftToRight(ProductDisplay::date(product.createdAt));
                    })};
  columns << Column{.title = l10n::text("actions_col").toUpper(),
                    .kind = Column::Kind::Actions,
                    .width = 180,
                    .actions = {{"view", ui::Icon::Eye, ui::colors::accent, l10n::text("view")},
                                {"edit", ui::Icon::Pencil, kViolet, l10n::text("edit")},
                                {"stock", ui::Icon::Cube, ui::colors::success, l10n::text("update_stock_tooltip")},
                                {"barcode", ui::Icon::Barcode, ui::colors::muted, l10n::text("barcode_tooltip")},
                                {"delete", ui::Icon::Trash, ui::colors::danger, l10n::text("delete_tooltip")}},
                    .sortable = false};
  model_ = new AppTableModel(columns, this);
  table_ = new AppTableView(this);
  table_->setObjectName(QStringLiteral("productTable"));
  table_->setModel(model_);
  table_->setSortingEnabled(false);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  table_->horizontalHeader()->setSectionsClickable(true);
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    if (section >= 1 && section <= 7) {
      controller_->sortBy(section);
    }
  });
  connect(table_, &AppTableView::actionTriggered, this, [this](int row, const QString& action) {
    const ProductItem product = controller_->rows().at(row);
    if (action == QLatin1String("view")) {
      _viewProduct(product);
    } else if (action == QLatin1String("edit")) {
      _openEdit(product);
    } else if (action == QLatin1String("stock")) {
      _openStockDialog(product);
    } else if (action == QLatin1String("barcode") && hooks_.openLabels) {
      hooks_.openLabels(this, product, CodeSaving::through(QPointer(controller_), product.id));
    } else if (action == QLatin1String("delete")) {
      _deleteProduct(product);
    }
  });

  auto* card = new QWidget(this);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(0, 0, 0, 0);
  selection_ = new StockListSelection({.name = QStringLiteral("selectionBanner"),
                                       .countText = [](qsizetype count) {
                                         return l10n::plural("products_selected", count,
                                                             {l10n::leftToRight(QString::number(count))});
                                       },
                                       .deleteName = QStringLiteral("deleteSelectedProducts"),
                                       .deleteIcon = ui::Icon::Eraser,
                                       .onDelete = [this] { _deleteSelectedProducts(); }},
                                      card);
  layout->addWidget(selection_);
  tableArea_ = new StockTableArea(table_, l10n::text("no_products_found"), ui::Icon::Archive, card);
  layout->addWidget(tableArea_, 1);
  pager_ = new AppPager({}, card);
  layout->addWidget(pager_);
  return card;
}

void ProductListScreen::rebuild() {
  const ProductListController& list = *controller_;
  progress_->setVisible(list.loading());
  model_->resetRows(int(list.rows().size()));
  tableArea_->showState(list.loading(), list.rows().isEmpty());
  QHeaderView* heading = table_->horizontalHeader();
  heading->setSortIndicatorShown(list.sortColumn().has_value());
  if (list.sortColumn()) {
    heading->setSortIndicator(*list.sortColumn(), list.sortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
  }
  rebuildPills();
  const auto qty = [](double value) { return l10n::leftToRight(StockUi::qty(value)); };
  found_->setText(l10n::text("found_results", {qty(double(list.total()))}));
  selection_->setCount(list.selection().size());

  const QString figures[] = {qty(double(list.total())), qty(double(list.units())),
                             l10n::leftToRight(StockUi::money(services_.currency, list.stockAtCost())),
                             qty(list.lowCount()), qty(list.outCount())};
  for (int i = 0; i < kpiCards_.size(); ++i) {
    kpiCards_[i]->valueLabel()->setText(figures[i]);
    kpiCards_[i]->subLabel()->setText(l10n::text(i == 0 ? "prd_ui_kpi_products_sub" : "prd_ui_on_this_page"));
  }

  pager_->setParams(stockListPaging(controller_, {.from = list.firstRow(),
                                                   .to = list.lastRow(),
                                                   .total = list.total(),
                                                   .hasPrevious = list.hasPrevious(),
                                                   .hasNext = list.hasNext(),
                                                   .rowsPerPage = list.pageSize()}));
}

void ProductListScreen::_viewProduct(const ProductItem& product) {
  const QPointer<ProductListScreen> self(this);
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  *dialog = ProductDetailsDialog::show(this, services_.currency, product,
                                       {.edit = [self, dialog, product] {
                                          if (*dialog) {
                                            (*dialog)->accept();
                                          }
                                          if (self) {
                                            self->_openEdit(product);
                                          }
                                        },
                                        .updateStock = [self, dialog, product] {
                                          if (*dialog) {
                                            (*dialog)->accept();
                                          }
                                          if (self) {
                                            self->_openStockDialog(product);
                                          }
                                        }});
}

void ProductListScreen::_openEdit(const ProductItem& product) {
  auto* page = new EditProductPage(services_, product.id, ProductFormRules::editMap(product));
  ProductFormPage::open(this, page, [controller = QPointer(controller_)] {
    if (controller) {
      QCoro::Task<> loading = controller->loadProducts(controller->currentPage());
    }
  });
}

void ProductListScreen::_openStockDialog(const ProductItem& product) {
  stockListAfterAnswer(ProductUpdateStockDialog::ask(this, product), controller_,
                       [product](ProductListController& list, const std::optional<ProductStockUpdateResult>& change) {
                         return list.updateProductStock(product, change->change);
                       });
}

void ProductListScreen::_deleteProduct(const ProductItem& product) {
  stockListAfterAnswer(ConfirmDeleteDialog::ask(this, {.title = l10n::text("delete_product_title"),
                                                       .subtitle = product.name,
                                                       .text = l10n::text("delete_product_confirm", {product.name})}),
                       controller_, [product](ProductListController& list, bool) { return list.deleteProduct(product); });
}

void ProductListScreen::_deleteSelectedProducts() {
  if (controller_->selection().isEmpty()) {
    return;
  }
  const qsizetype count = controller_->selection().size();
  stockListAfterAnswer(
      ConfirmDeleteDialog::ask(
          this, {.title = l10n::text("delete_selected_products_title"),
                 .text = l10n::plural("delete_selected_products_confirm", count, {QString::number(count)}),
                 .icon = ui::Icon::Eraser}),
      controller_, [](ProductListController& list, bool) { return list.deleteSelectedProducts(); });
}

void ProductListScreen::_exportToCsv() {
  CsvExportStep::run(this, services_.fileDialogs, controller_->csvTable(), QStringLiteral("products_inventory.csv"), "no_products_to_export");
}
