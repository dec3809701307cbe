/*
 * Shows the stock hub: a fixed grid of shortcuts above figures that are rebuilt from a model. The
 * constructor creates the standing widgets once, connects the model and starts a load; each model
 * change then passes through sync(), which sets visibility and rebuilds the snapshot only for a
 * new generation. Pages are opened through _open(), which reloads the figures once the opened page
 * is gone. The panels reach back into the screen through `context_`, whose callbacks check that
 * the screen still exists.
 */
#include "screens/inventory/stock_management_screen.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/navigator.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_report/stock_category_look.h"
#include "screens/inventory/stock_hub/stock_action_tile.h"
#include "screens/inventory/stock_hub/stock_attention_panels.h"
#include "screens/inventory/stock_hub/stock_category_panel.h"
#include "screens/inventory/stock_hub/stock_health_checks.h"
#include "screens/inventory/stock_hub/stock_health_dialog.h"
#include "screens/inventory/stock_hub/stock_health_panel.h"
#include "screens/inventory/stock_hub/stock_hub_kpis.h"
#include "screens/inventory/stock_hub/stock_hub_model.h"
#include "screens/inventory/stock_hub/stock_hub_text.h"
#include "screens/inventory/stock_hub/stock_last30_panel.h"
#include "screens/inventory/stock_hub/stock_panel_pair.h"
#include "screens/inventory/stock_list/stock_list_layout.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/inventory/stock_ui/stock_grid.h"
#include "screens/inventory/stock_ui/stock_header_button.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "ui/busy_spinner.h"
#include "ui/clear_scroll_area.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"

namespace {

// The object name sits on the row, so the title is found as one widget with its icon.
QWidget* sectionTitle(QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 6, 0, 0);
  line->setSpacing(8);
  line->addWidget(new IconTile(ui::Icon::Bell, {.side = 20, .radius = 0, .glyph = QColor::fromRgba(ui::colors::warning), .glyphPixels = 16},
                               row));
  line->addWidget(stockHubLabel(l10n::text("stk_needs_attention"), "panelTitle", "ink", row), 1);
  row->setObjectName(QStringLiteral("stockHubAttention"));
  return row;
}

}  // namespace

StockManagementScreen::StockManagementScreen(ApiService& api, StockHubOpeners openers,
                                             const CurrencyProvider* currency, StockInsightsService::Clock clock,
                                             QWidget* parent)
    : QWidget(parent), openers_(std::move(openers)), model_(new StockHubModel(api, std::move(clock), this)) {
  setObjectName(QStringLiteral("stockManagementScreen"));
  // The context is handed to panels and dialogs, so its callbacks go through a guarded pointer.
  // The header buttons below are children of this screen and can capture `this` directly.
  const QPointer<StockManagementScreen> self(this);
  context_ = {.currency = currency,
              .openCategory = [self](const QString& category, QWidget* context) -> QWidget* {
                // Answers the opened page, or null when the screen has gone or nothing was opened,
                // so a caller must accept null.
                return self ? self->_open(self->openers_.listOf(category), context) : nullptr;
              },
              .openPerformance = [self] {
                if (self) {
                  self->_openPerformance();
                }
              }};

  refresh_ = new KitButton(QString(), StockHeaderButton::look(false), ui::Icon::Refresh, this);
  refresh_->setObjectName(QStringLiteral("hubRefresh"));
  refresh_->setToolTip(l10n::text("refresh"));
  refresh_->setAction([this] { _load(); });
  // `openers_` is read here, not the parameter, which has already been moved from. Without an
  // opener the button receives an empty function, not one that does nothing, so the two cases stay
  // distinguishable.
  auto* financial = new StockHeaderButton(l10n::text("stock_financial_report"), ui::Icon::FileText,
                                          openers_.financialReport ? std::function<void()>([this] { _openFinancial(); })
                                                                   : std::function<void()>(),
                                          false, this);
  financial->setObjectName(QStringLiteral("hubFinancial"));
  auto* performance = new StockHeaderButton(
      l10n::text("performance_analytics"), ui::Icon::LineChart,
      openers_.performanceReport ? std::function<void()>([this] { _openPerformance(); }) : std::function<void()>(), true,
      this);
  performance->setObjectName(QStringLiteral("hubPerformance"));
  auto* header = new StockPageHeader({.title = l10n::text("stock_control_center"),
                                      .subtitle = l10n::text("realtime_overview"),
                                      .icon = ui::Icon::Cube,
                                      .actions = {refresh_, financial, performance}},
                                     this);
  // Kept because sync() adds the time of the last update to this line.
  subtitle_ = header->subtitleLabel();

  auto* body = new QWidget(this);
  // The page scrolls rather than squeeze its panels below the height they ask for.
  body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  auto* column = new QVBoxLayout(body);
  // No margins here: StockListLayout already pads the page's parts.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(manageGrid());
  // The failure row, the basic-mode banner, the spinner and the snapshot all stand in the column
  // from the start. sync() shows or hides them, so their order on the page never changes.
  failed_ = failureRow();
  column->addWidget(failed_);
  basic_ = new StockBanner(l10n::text("stk_basic_mode"), ui::Icon::InfoCircle, ui::colors::warning, body);
  basic_->setObjectName(QStringLiteral("hubBasic"));
  column->addWidget(basic_);
  spinner_ = new BusySpinner(240, 40, body);
  spinner_->setObjectName(QStringLiteral("hubSpinner"));
  column->addWidget(spinner_);
  // A lasting container for panels that come and go. Rebuilding empties its layout, while the
  // widgets around it stay untouched.
  snapshot_ = new QWidget(body);
  snapshot_->setObjectName(QStringLiteral("hubSnapshot"));
  snapshotLayout_ = new QVBoxLayout(snapshot_);
  snapshotLayout_->setContentsMargins(0, 0, 0, 0);
  snapshotLayout_->setSpacing(14);
  column->addWidget(snapshot_);
  column->addStretch(1);
  // The scroll area is the only part, and therefore the last, so it takes all the height below the
  // header and the busy bar.
  progress_ = StockListLayout::apply(this, header, {new ClearScrollArea(body, this)});

  // The order matters: connecting first means no change made by the load is missed, and the first
  // sync() puts the standing widgets in their proper state before the load begins.
  connect(model_, &StockHubModel::changed, this, &StockManagementScreen::sync);
  sync();
  _load();
}

void StockManagementScreen::_load() { model_->load(); }

// An opener returns nothing, so whether it opened a page is judged by comparing the navigator's
// top page before and after the call. The result is null when the opener is empty, when there is
// no navigator, or when the top page is the same.
QWidget* StockManagementScreen::_open(const StockHubOpeners::Opener& opener, QWidget* context) {
  Navigator* navigator = Navigator::of(this);
  if (!opener || !navigator) {
    return nullptr;
  }
  QWidget* below = navigator->top();
  // Callers without a widget of their own, such as the tiles, open over the screen itself.
  opener(context ? context : this);
  QWidget* page = navigator->top();
  if (page == below) {
    return nullptr;
  }
  // Whatever the page answers, the stock may have changed meanwhile.
  connect(page, &QObject::destroyed, this, [this] { _load(); });
  return page;
}

void StockManagementScreen::_openPerformance() { _open(openers_.performanceReport); }

void StockManagementScreen::_openFinancial() { _open(openers_.financialReport); }

QWidget* StockManagementScreen::manageGrid() {
  // Turns an opener into a button callback, passing emptiness on so that a tile can tell a missing
  // action from a real one.
  const auto action = [this](const StockHubOpeners::Opener& opener) -> std::function<void()> {
    if (!opener) {
      return {};
    }
    // Captures a copy of the opener, since the parameter is only a reference and the tap comes
    // much later.
    return [this, opener] { _open(opener); };
  };
  // `add` is a pointer to keep two cases apart. Null means the tile has no add action at all, as
  // for the financial report; a pointer to an empty opener still sets `adds`, but with an empty
  // callback.
  const auto tile = [&action](const char* title, const char* subtitle, ui::Icon icon, QRgb color,
                              const StockHubOpeners::Opener& view, const StockHubOpeners::Opener* add) {
    auto* made = new StockActionTile({.title = l10n::text(title),
                                      .subtitle = l10n::text(subtitle),
                                      .icon = icon,
                                      .color = color,
                                      .onView = action(view),
                                      .adds = add != nullptr,
                                      .onAdd = add ? action(*add) : std::function<void()>()});
    // The names derive from the title's key: "frames" gives "tile_frames", "framesView" and
    // "framesAdd". Changing a key therefore changes the names as well.
    made->setObjectName(QStringLiteral("tile_") + QLatin1String(title));
    made->viewButton()->setObjectName(QLatin1String(title) + QStringLiteral("View"));
    // A tile may have no add button, so the pointer is tested before it is named.
    if (made->addButton()) {
      made->addButton()->setObjectName(QLatin1String(title) + QStringLiteral("Add"));
    }
    return made;
  };
  const auto look = [](const char* category) { return StockCategoryLook::of(QLatin1String(category)); };
  // Icons come from the shared category look where a category exists, while each tile sets its own
  // colour. The tiles have no parent yet; the grid receives them as its children.
  QList<QWidget*> tiles{
      tile("frames", "add_manage_frames", look("frames").icon, 0xFF4F46E5, openers_.frameList, &openers_.addFrame),
      tile("standard_lenses", "manage_optical_lenses", look("lenses").icon, 0xFF0D9488, openers_.lensList,
           &openers_.addLens),
      tile("contact_lenses", "colors_toric_multifocal", look("contact_lenses").icon, 0xFFEA580C,
           openers_.contactLensList, &openers_.addContactLens),
      tile("accessories_iols", "sunglasses_medicines_more", look("products").icon, 0xFF9333EA, openers_.productList,
           &openers_.addProduct),
      tile("vendors_suppliers", "manage_labs_suppliers_ledgers", ui::Icon::Truck, 0xFF0891B2, openers_.vendorList,
           &openers_.addVendor),
      tile("stock_financial_report", "wac_capital_audit", ui::Icon::FileText, 0xFF7C3AED, openers_.financialReport,
           nullptr),
  };
  auto* grid = new StockGrid({.children = tiles, .maxColumns = 6, .gap = 10});
  grid->setObjectName(QStringLiteral("hubManageGrid"));
  return grid;
}

QWidget* StockManagementScreen::failureRow() {
  // Built without a parent; adding it to the page's column gives it one.
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("hubFailed"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(10);
  line->addWidget(new StockBanner(l10n::text("stk_load_failed"), ui::Icon::Cloud, ui::colors::danger, row), 1);
  // Retrying is the same load as the refresh button's, so success or failure comes back through
  // sync().
  KitButton* retry = AppButtons::secondary(l10n::text("stk_retry"), [this] { _load(); }, {.icon = ui::Icon::Refresh}, row);
  retry->setObjectName(QStringLiteral("hubRetry"));
  line->addWidget(retry);
  return row;
}

// Reads everything from the model again on each call, so it can run at any time and in any number.
// The model must hold insights whenever its generation differs from `shown_`, because the rebuild
// dereferences them.
void StockManagementScreen::sync() {
  const std::optional<StockInsights>& insights = model_->insights();
  QString subtitle = l10n::text("realtime_overview");
  if (insights && insights->generatedAt) {
    // The locale is fixed to US English, whatever the app's language: seven past two in the
    // afternoon reads "2:07 PM". The time is isolated so that a right-to-left subtitle does not
    // reorder it.
    const QString time = QLocale(QLocale::English, QLocale::UnitedStates).toString(*insights->generatedAt, "d MMM, h:mm AP");
    subtitle += QStringLiteral("  ·  ") + l10n::text("stk_updated_at", {l10n::leftToRight(time)});
  }
  subtitle_->setText(subtitle);
  progress_->setVisible(model_->loading());
  refresh_->setEnabled(!model_->loading());
  // Failure and snapshot are set independently, so the failure row can stand above figures from an
  // earlier load.
  failed_->setVisible(model_->failed());
  basic_->setVisible(insights && insights->basic);
  // The large spinner is for loading with nothing to show yet. Once there are insights, a reload
  // shows only the thin bar and the disabled refresh button.
  spinner_->setVisible(!insights && model_->loading());
  snapshot_->setVisible(insights.has_value());
  // A change that leaves the generation alone keeps the panels standing. `shown_` is updated
  // before the rebuild, so the same generation is not built twice.
  if (model_->generation() != shown_) {
    shown_ = model_->generation();
    rebuildSnapshot();
  }
}

void StockManagementScreen::rebuildSnapshot() {
  // Empties the container first, since the new panels are appended to the same layout. Taking
  // index 0 until null comes back works for any number of items.
  while (QLayoutItem* item = snapshotLayout_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Later: the click that led here may still be on its way through one of them.
      widget->hide();
      // The old panels remain children of the container until the event loop deletes them; being
      // hidden, they do not show beside the new ones.
      widget->deleteLater();
    }
    // Frees the layout's item only; the widget it held is deleted separately.
    delete item;
  }
  // The reference is used only during this call. Callbacks that run later ask the model again,
  // because a reload may replace the insights.
  const StockInsights& insights = *model_->insights();
  snapshotLayout_->addWidget(StockHubKpis::build(insights, context_.currency, snapshot_));
  // Both panels are built without a parent and get one when the pair adds them to its layout.
  snapshotLayout_->addWidget(new StockPanelPair(StockCategoryPanel::build(insights, context_),
                                                StockLast30Panel::build(insights, context_), snapshot_));
  // Basic insights end the page here: the key figures and the first two panels are shown, but not
  // the attention lists or the health checks.
  if (insights.basic) {
    return;
  }
  snapshotLayout_->addWidget(sectionTitle(snapshot_));
  auto* attention = new StockGrid({.children = {StockAttentionPanels::low(insights, context_),
                                                StockAttentionPanels::out(insights, context_),
                                                StockAttentionPanels::slow(insights, context_)},
                                   .maxColumns = 3,
                                   .gap = 12},
                                  snapshot_);
  attention->setObjectName(QStringLiteral("hubAttentionGrid"));
  snapshotLayout_->addWidget(attention);
  // The callback below is stored in the health panel and runs on a later click, so it guards the
  // screen as `context_` does.
  const QPointer<StockManagementScreen> self(this);
  snapshotLayout_->addWidget(StockHealthPanel::build(
      insights,
      [self](const StockHealthCheck& check) {
        if (!self || !self->model_->insights()) {
          return;
        }
        // The list is looked up at the click, so it comes from the newest insights, and held as a
        // copy, so that it does not depend on them staying in place while the dialog opens.
        const StockItemList list = self->model_->insights()->dataHealth.value(QString::fromLatin1(check.key));
        StockHealthDialog::open(self, check, list, self->context_);
      },
      snapshot_));
}
