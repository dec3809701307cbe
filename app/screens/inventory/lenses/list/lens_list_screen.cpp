#include "screens/inventory/lenses/list/lens_list_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/frames/csv_export_step.h"
#include "widgets/confirm_delete_dialog.h"
#include "screens/inventory/frames/note_display.h"
#include "screens/inventory/lenses/list/lens_filters_bar.h"
#include "screens/inventory/lenses/list/lens_table.h"
#include "screens/inventory/lenses/list/lens_view_dialog.h"
#include "screens/inventory/lenses/list/model/lens_list_controller.h"
#include "screens/inventory/stock_ui/stock_grid.h"
#include "screens/inventory/stock_ui/stock_header_button.h"
#include "screens/inventory/stock_ui/stock_kpi_card.h"
#include "screens/inventory/stock_ui/stock_page_header.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "ui/fit_label.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"

namespace {

// The label dialog's save of a line's code, for as long as the list is there.
QCoro::Task<> saveBarcode(QPointer<LensListController> controller, QString id, QString code) {
  if (controller) {
    co_await controller->saveBarcode(std::move(id), std::move(code));
  }
}

}  // namespace

LensListScreen::LensListScreen(ApiService& api, const CurrencyProvider* currency, LensListActions actions,
                               QWidget* parent)
    : QWidget(parent),
      currency_(currency),
      actions_(std::move(actions)),
      controller_(new LensListController(api, this)) {
  setObjectName(QStringLiteral("lensListScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  headerSlot_ = new QWidget(this);
  headerSlot_->setLayout(new QVBoxLayout);
  headerSlot_->layout()->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(headerSlot_);
  rebuildHeader();
  progress_ = new QProgressBar(this);
  progress_->setRange(0, 0);
  progress_->setMaximumHeight(3);
  progress_->setTextVisible(false);
  layout->addWidget(progress_);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(20, 16, 20, 16);
  body->setSpacing(14);
  body->addWidget(buildKpis());
  const QPointer<LensListController> controller(controller_);
  filters_ = new LensFiltersBar({.typeChosen = [controller](const QString& type) {
                                   if (controller) {
                                     QCoro::Task<> loading = controller->chooseType(type);
                                   }
                                 },
                                 .brandChosen = [controller](const QString& brand) {
                                   if (controller) {
                                     QCoro::Task<> loading = controller->chooseBrand(brand);
                                   }
                                 },
                                 .refresh = reload(0),
                                 .searchChanged = [controller](const QString& text) {
                                   if (controller) {
                                     controller->searchChanged(text);
                                   }
                                 }},
                                this);
  body->addWidget(filters_);
  body->addWidget(buildSelectionBar());
  table_ = new LensTable({.selectionChanged = [controller](const QString& id, bool ticked) {
                            if (controller) {
                              controller->setSelected(id, ticked);
                            }
                          },
                          .pageTicked = [controller](bool ticked) {
                            if (controller) {
                              controller->setPageSelected(ticked);
                            }
                          },
                          .pageChanged = [controller](int pageIndex) {
                            if (controller) {
                              QCoro::Task<> loading = controller->choosePage(pageIndex);
                            }
                          },
                          .pageSizeChanged = [controller](int size) {
                            if (controller) {
                              QCoro::Task<> loading = controller->choosePageSize(size);
                            }
                          },
                          .sortChanged = [controller](int column, bool ascending) {
                            if (controller) {
                              QCoro::Task<> loading = controller->sortBy(column, ascending);
                            }
                          },
                          .rowAction = [this](const LensModel& lens, const QString& action) { rowAction(lens, action); }},
                         currency_, this);
  table_->setProperty("role", QStringLiteral("card"));
  body->addWidget(table_, 1);
  layout->addLayout(body, 1);

  connect(controller_, &LensListController::changed, this, &LensListScreen::rebuild);
  connect(controller_, &LensListController::noted, this, [this](const InventoryNote& note) { showNote(this, note); });
  rebuild();
  QCoro::Task<> loading = controller_->fetchLens(0);
}

std::function<void()> LensListScreen::reload(int pageIndex) const {
  return [controller = QPointer(controller_), pageIndex] {
    if (controller) {
      QCoro::Task<> loading = controller->fetchLens(pageIndex);
    }
  };
}

void LensListScreen::rebuildHeader() {
  delete header_;
  const auto action = [this](const char* key, ui::Icon icon, std::function<void()> run) {
    auto* button = new StockHeaderButton(labelled_ ? l10n::text(key) : QString(), icon, std::move(run), false);
    button->setToolTip(l10n::text(key));
    button->setObjectName(QString::fromLatin1(key));
    return button;
  };
  const QPointer<LensListScreen> self(this);
  QList<QWidget*> actions;
  actions << action("bulk_import_xlsx", ui::Icon::Upload, [this, self] {
    if (actions_.openImport) {
      actions_.openImport(this, [self] {
        if (self) {
          self->reload(0)();
        }
      });
    }
  });
  actions << action("export_excel", ui::Icon::Download, [this] { _exportToCsv(); });
  actions << action("performance_analytics", ui::Icon::BarChart, [this] {
    if (actions_.openPerformance) {
      actions_.openPerformance(this);
    }
  });
  auto* add = new StockHeaderButton(l10n::text("add_new_lens"), ui::Icon::Plus, [this, self] {
    if (actions_.openAdd) {
      actions_.openAdd(this, [self] {
        if (self) {
          self->reload(0)();
        }
      });
    }
  }, true);
  add->setObjectName(QStringLiteral("addLens"));
  actions << add;
  header_ = new StockPageHeader({.title = l10n::text("lens_inventory_title"),
                                 .subtitle = l10n::text("lns_ui_subtitle"),
                                 .icon = ui::Icon::Eye,
                                 .onBack = [this] { emit backRequested(); },
                                 .actions = actions},
                                headerSlot_);
  headerSlot_->layout()->addWidget(header_);
}

QWidget* LensListScreen::buildKpis() {
  const auto card = [this](const char* label, ui::Icon icon, QRgb color, const char* sub) {
    kpiCards_ << new StockKpiCard({.label = l10n::text(label),
                                   .value = StockUi::qty(0.0),
                                   .icon = icon,
                                   .color = color,
                                   .sub = l10n::text(sub)});
  };
  card("total_lenses", ui::Icon::Eye, ui::colors::accent, "lns_ui_matching_filters");
  card("lns_ui_units_on_page", ui::Icon::Cube, ui::colors::success, "lns_ui_units_sub");
  card("low_stock_col", ui::Icon::Warning, ui::colors::warning, "lns_ui_low_sub");
  card("out_of_stock", ui::Icon::MinusCircle, ui::colors::danger, "lns_ui_out_sub");
  kpis_ = new StockGrid({.children = QList<QWidget*>(kpiCards_.begin(), kpiCards_.end()), .maxColumns = 4});
  return kpis_;
}

QWidget* LensListScreen::buildSelectionBar() {
  selectionBar_ = new QWidget(this);
  selectionBar_->setObjectName(QStringLiteral("lensSelectionBar"));
  selectionBar_->setProperty("role", QStringLiteral("selectionBanner"));
  auto* row = new QHBoxLayout(selectionBar_);
  row->setContentsMargins(12, 8, 12, 8);
  selectionText_ = new QLabel(selectionBar_);
  row->addWidget(selectionText_, 1);
  KitButton* remove = AppButtons::danger(l10n::text("delete_selected"), [this] {
    QCoro::Task<> deleting = _deleteSelectedLenses();
  }, ui::Icon::Trash);
  remove->setObjectName(QStringLiteral("deleteSelectedLenses"));
  row->addWidget(remove);
  return selectionBar_;
}

void LensListScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool labelled = event->size().width() >= kLabelledActionsWidth;
  if (labelled != labelled_) {
    labelled_ = labelled;
    rebuildHeader();
  }
  kpis_->setVisible(window()->height() >= kKpiWindowHeight);
}

void LensListScreen::rebuild() {
  const LensListController& list = *controller_;
  const LensListQuery& query = list.query();
  progress_->setVisible(list.loading());
  const double figures[] = {double(list.total()), double(list.unitsOnPage()), double(list.lowStockCount()),
                            double(list.outOfStockCount())};
  for (int i = 0; i < kpiCards_.size(); ++i) {
    kpiCards_[i]->valueLabel()->setText(StockUi::qty(figures[i]));
  }
  filters_->setShown({.type = query.type,
                  .brand = query.brand,
                  .typeOptions = list.typeOptions(),
                  .brandOptions = list.brandOptions(),
                  .total = list.total()});
  selectionBar_->setVisible(!list.selection().isEmpty());
  selectionText_->setText(
      l10n::text("lenses_selected_badge", {l10n::leftToRight(QString::number(list.selection().size()))}));
  table_->setPage({.rows = list.rows(),
                .pageIndex = query.pageIndex,
                .pageSize = query.pageSize,
                .total = list.total(),
                .sortColumn = query.sortColumn,
                .ascending = query.ascending,
                .selected = list.selection(),
                .loading = list.loading()});
}

void LensListScreen::rowAction(const LensModel& lens, const QString& action) {
  if (action == QLatin1String("view")) {
    _view(lens);
  } else if (action == QLatin1String("edit") && actions_.openEdit) {
    actions_.openEdit(this, lens, [refresh = reload(controller_->query().pageIndex)](bool saved) {
      if (saved) {
        refresh();
      }
    });
  } else if (action == QLatin1String("stock")) {
    QCoro::Task<> changing = _updateStock(lens);
  } else if (action == QLatin1String("barcode") && actions_.openLabels) {
    actions_.openLabels(this, lens, [controller = QPointer(controller_), id = lens.id](QString code) {
      return saveBarcode(controller, id, std::move(code));
    });
  } else if (action == QLatin1String("delete")) {
    QCoro::Task<> deleting = _delete(lens);
  }
}

void LensListScreen::_view(const LensModel& lens) {
  const QPointer<LensListController> controller(controller_);
  LensViewDialog::open(this, lens, currency_, actions_, [controller] {
    if (controller) {
      QCoro::Task<> loading = controller->reloadCurrentPage();
    }
  });
}

QCoro::Task<> LensListScreen::_updateStock(LensModel lens) {
  if (!actions_.changeStock) {
    co_return;
  }
  const QPointer<LensListScreen> self(this);
  QCoro::Task<std::optional<LensStockOutcome>> changing = actions_.changeStock(this, std::move(lens));
  const std::optional<LensStockOutcome> outcome = co_await std::move(changing);
  if (!self || !outcome) {
    co_return;
  }
  co_await controller_->stockChanged(*outcome);
}

QCoro::Task<> LensListScreen::_delete(LensModel lens) {
  const QPointer<LensListScreen> self(this);
  const QString subtitle = (lens.brand.value_or(QString()) + QLatin1Char(' ') + lens.type).trimmed();
  QCoro::Task<bool> asking = ConfirmDeleteDialog::ask(
      this, {.title = l10n::text("delete_lens_title"), .subtitle = subtitle, .text = l10n::text("delete_lens_confirm"),
             .maxWidth = 440});
  const bool yes = co_await std::move(asking);
  if (!self || !yes) {
    co_return;
  }
  co_await controller_->deleteLens(std::move(lens));
}

QCoro::Task<> LensListScreen::_deleteSelectedLenses() {
  if (controller_->selection().isEmpty()) {
    co_return;
  }
  const QPointer<LensListScreen> self(this);
  QCoro::Task<bool> asking = ConfirmDeleteDialog::ask(
      this, {.title = l10n::text("delete_selected_lenses_title"),
             .text = l10n::text("delete_selected_lenses_confirm", {QString::number(controller_->selection().size())})});
  const bool yes = co_await std::move(asking);
  if (!self || !yes) {
    co_return;
  }
  co_await controller_->deleteSelectedLenses();
}

void LensListScreen::_exportToCsv() {
  CsvExportStep::run(this, controller_->csvTable(), QStringLiteral("lens_inventory.csv"), "no_lenses_to_export");
}
