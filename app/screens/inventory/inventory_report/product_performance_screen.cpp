/*
 * Lays out the performance report and redraws it from the model, which owns the state. User
 * actions change the model, its changed signal runs rebuild, and rebuild shows or hides the parts
 * and syncs the filters and the table. The key cards and panels are costlier, so they are made
 * again only when their recorded source differs or a resize crosses the width limit. The custom
 * range and the CSV export go through dialogs that start from the model's current state.
 */
#include "screens/inventory/inventory_report/product_performance_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/inventory/frames/csv_export_step.h"
#include "screens/inventory/inventory_report/perf_category_panel.h"
#include "screens/inventory/inventory_report/perf_csv.h"
#include "screens/inventory/inventory_report/perf_filters.h"
#include "screens/inventory/inventory_report/perf_item_table.h"
#include "screens/inventory/inventory_report/perf_kpis.h"
#include "screens/inventory/inventory_report/perf_trend_panel.h"
#include "screens/inventory/stock_list/stock_list_layout.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "screens/inventory/stock_ui/stock_header_button.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/busy_spinner.h"
#include "ui/clear_scroll_area.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/kit_button.h"
#include "widgets/app_picker_dialog.h"

namespace {

// From this body width the trend and category panels stand side by side.
constexpr int kSideBySideWidth = 900;

}  // namespace

// The services are moved into services_ first, and the model then takes its api from there, not
// from the emptied parameter. This relies on services_ being declared before model_ in the class.
ProductPerformanceScreen::ProductPerformanceScreen(const QString& categoryLabel, FrameServices services,
                                                   ProductPerformanceModel::Clock clock, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      model_(new ProductPerformanceModel(services_.api, categoryLabel, std::move(clock), this)) {
  setObjectName(QStringLiteral("productPerformanceScreen"));
  refresh_ = new KitButton(QString(), StockHeaderButton::look(false), ui::Icon::Refresh, this);
  refresh_->setObjectName(QStringLiteral("perfRefresh"));
  refresh_->setToolTip(l10n::text("refresh"));
  auto* exportButton = new StockHeaderButton(l10n::text("export_report"), ui::Icon::Download,
                                             [this] { _exportCsv(); }, true, this);
  exportButton->setObjectName(QStringLiteral("perfExport"));
  auto* header = new StockPageHeader({.title = l10n::text("product_perf_title"),
                                      .icon = ui::Icon::LineChart,
                                      .onBack = [this] { emit backRequested(); },
                                      .actions = {refresh_, exportButton}},
                                     this);
  subtitle_ = header->subtitleLabel();

  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  filters_ = new PerfFilters(model_, [this] { _pickCustom(); }, body);
  column->addWidget(filters_);
  failedBanner_ = new StockBanner(l10n::text("stk_load_failed"), ui::Icon::Cloud, ui::colors::danger, body);
  failedBanner_->setObjectName(QStringLiteral("perfFailed"));
  column->addWidget(failedBanner_);
  basicBanner_ = new StockBanner(l10n::text("stk_basic_perf"), ui::Icon::InfoCircle, ui::colors::warning, body);
  basicBanner_->setObjectName(QStringLiteral("perfBasic"));
  column->addWidget(basicBanner_);
  spinner_ = new BusySpinner(240, 40, body);
  column->addWidget(spinner_);
  // This container stays for the life of the screen; rebuildFigures replaces only what its layout
  // holds.
  figures_ = new QWidget(body);
  figuresLayout_ = new QVBoxLayout(figures_);
  figuresLayout_->setContentsMargins(0, 0, 0, 0);
  figuresLayout_->setSpacing(14);
  column->addWidget(figures_);
  auto* tableCard = new DecoratedFrame(StockUi::card(), body);
  auto* tableColumn = new QVBoxLayout(tableCard);
  tableColumn->setContentsMargins(0, 4, 0, 4);
  table_ = new PerfItemTable(model_, services_.currency, tableCard);
  tableColumn->addWidget(table_);
  column->addWidget(tableCard);
  note_ = new StockBanner(l10n::text("stk_perf_note"), ui::Icon::InfoCircle, ui::colors::accent, body);
  note_->setObjectName(QStringLiteral("perfNote"));
  column->addWidget(note_);
  column->addStretch(1);
  progress_ = StockListLayout::apply(this, header, {new ClearScrollArea(body, this)});

  // The action holds the model weakly, so a press after the model is gone does nothing.
  refresh_->setAction([model = QPointer(model_)] {
    if (model) {
      model->reload();
    }
  });
  // Connected before the first reload, because load emits changed as soon as it starts and the
  // progress bar and refresh button must follow it. The direct rebuild sets the visibility of the
  // parts before that.
  connect(model_, &ProductPerformanceModel::changed, this, &ProductPerformanceScreen::rebuild);
  rebuild();
  model_->reload();
}

void ProductPerformanceScreen::rebuild() {
  const ProductPerformanceModel& model = *model_;
  const bool hasData = model.data().has_value();
  subtitle_->setText(l10n::text("stk_perf_sub") + QStringLiteral("  ·  ") + PerfPeriod::label(model.range()));
  progress_->setVisible(model.loading());
  refresh_->setEnabled(!model.loading());
  filters_->sync();
  failedBanner_->setVisible(model.failed());
  basicBanner_->setVisible(model.basic());
  // Only a load with no report yet shows the spinner. Later loads leave the old figures in place
  // under the progress bar, and a failed first load leaves just the failure banner.
  spinner_->setVisible(!hasData && model.loading());
  figures_->setVisible(hasData);
  // Hides the whole card around the table; hiding the table alone would leave an empty frame.
  table_->parentWidget()->setVisible(hasData);
  note_->setVisible(hasData && !model.basic());
  if (hasData) {
    // Sorting or turning a page changes none of these four values, so the figures stay. A search
    // that cuts 40 rows to 12 changes the row count and builds them again.
    const FiguresSource source{.data = model.dataGeneration(),
                               .category = model.category(),
                               .rows = model.rows().size(),
                               .language = Localizer::instance().currentLanguage()};
    // An empty figuresSource_ differs from any source, so the first report always builds the
    // figures.
    if (figuresSource_ != source) {
      figuresSource_ = source;
      rebuildFigures();
    }
    // Outside the comparison, since order and page changes reach the table without touching the
    // figures' source.
    table_->sync();
  }
}

void ProductPerformanceScreen::rebuildFigures() {
  // takeAt hands over the layout item but not its widget, which still belongs to figures_; both
  // have to be disposed of here.
  while (QLayoutItem* item = figuresLayout_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Later: a tapped category line may be inside.
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  figuresLayout_->addWidget(PerfKpis::build(*model_, services_.currency, figures_));
  // A basic report gets the key cards alone, without trend and category panels.
  if (!model_->basic()) {
    figuresLayout_->addWidget(buildPanels());
  }
}

QWidget* ProductPerformanceScreen::buildPanels() {
  auto* panels = new QWidget(figures_);
  // While figures_ has no width yet, the screen's own width decides. The choice is remembered so
  // that resizeEvent can tell when it no longer fits.
  panelsSideBySide_ = figures_->width() >= kSideBySideWidth || (figures_->width() == 0 && width() >= kSideBySideWidth);
  QBoxLayout* layout = panelsSideBySide_ ? static_cast<QBoxLayout*>(new QHBoxLayout(panels))
                                         : static_cast<QBoxLayout*>(new QVBoxLayout(panels));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  // The stretch factors share the room 3 to 2: side by side in 1014 pixels, the 14 pixel gap
  // leaves about 600 for the trend and 400 for the categories, unless a panel needs more.
  layout->addWidget(PerfTrendPanel::build(*model_, services_.currency, panels), 3);
  layout->addWidget(PerfCategoryPanel::build(*model_, services_.currency, panels), 2);
  return panels;
}

void ProductPerformanceScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Rebuilds only when the limit is crossed: going from 950 to 880 stacks the panels, from 950 to
  // 1000 does nothing. Without a report, or with a basic one, there are no panels to arrange.
  if (model_->data() && !model_->basic() && (figures_->width() >= kSideBySideWidth) != panelsSideBySide_) {
    rebuildFigures();
  }
}

void ProductPerformanceScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    // The model emits changed in turn, and since the language is part of the figures' source,
    // rebuild makes the figures again even when the rows are the same.
    model_->languageChanged();
  }
}

void ProductPerformanceScreen::_pickCustom() {
  const QDate today = model_->today();
  const QDate first(2000, 1, 1);
  // The first of January next year: for any today in 2025 the picker ends at 2026-01-01.
  const QDate last(today.year() + 1, 1, 1);
  const PerfRange& range = model_->range();
  // A range open at either end has no pair of days to offer, so both pickers then start from
  // today.
  const bool ranged = range.start && range.end;
  // The callbacks may run after the screen is gone, so they hold it weakly and each one checks
  // before using it.
  const QPointer<ProductPerformanceScreen> self(this);
  const QDate lastShown = ranged ? range.end->date() : today;
  AppPickerDialog::pickDate(this,
                            {.first = first,
                             .last = last,
                             .preselected = ranged ? range.start->date() : today,
                             .title = l10n::text("stk_period_custom"),
                             .help = l10n::text("from_date")},
                            [self, last, lastShown](QDate start) {
                              if (!self) {
                                return;
                              }
                              AppPickerDialog::pickDate(self,
                                                        {.first = start,
                                                         .last = last,
                                                         .preselected = std::max(start, lastShown),
                                                         .title = l10n::text("stk_period_custom"),
                                                         .help = l10n::text("to_date")},
                                                        [self, start](QDate end) {
                                                          if (self) {
                                                            self->model_->setCustomRange(start, end);
                                                          }
                                                        });
                            });
}

void ProductPerformanceScreen::_exportCsv() {
  // Without a report the step gets an empty table and no file name, along with the key of the
  // message for having nothing to export.
  if (!model_->data()) {
    CsvExportStep::run(this, services_.fileDialogs, {}, QString(), "no_data_to_export");
    return;
  }
  // Passes the positions of all listed rows, not visibleRows(), so the category, search and order
  // apply but the page does not.
  CsvExportStep::run(this, services_.fileDialogs, PerfCsv::table(model_->data()->rows, model_->rows()),
                     PerfCsv::fileName(model_->today()), "no_data_to_export",
                     {.title = l10n::text("save_perf_report_dialog_title"), .numberColumns = PerfCsv::numberColumns()});
}
