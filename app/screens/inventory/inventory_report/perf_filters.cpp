/*
 * Shows the model's period, category and search filters and sends each choice back to the model. A
 * tap changes only the model; sync() then compares the model with what the chips were made for and
 * rebuilds the rows that differ. The search field is made once and left alone by sync(), so typing
 * is not disturbed. The callbacks guard the model with a QPointer, but sync() uses the plain
 * pointer, so the model must be alive whenever it is called.
 */
#include "screens/inventory/inventory_report/perf_filters.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/inventory/inventory_report/perf_chip.h"
#include "screens/inventory/inventory_report/perf_period.h"
#include "screens/inventory/inventory_report/product_performance_model.h"
#include "screens/inventory/inventory_report/stock_category_look.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "ui/decorated_frame.h"
#include "ui/icon_label.h"
#include "ui/kit_button.h"
#include "ui/wrap_layout.h"
#include "widgets/app_search_field.h"

namespace {

constexpr QRgb kPeriodBlue = 0xFF2563EB;
constexpr int kSearchWidth = 260;

// Each widget is hidden at once because deleteLater() leaves it in place until the event loop
// runs, where it would show among the new chips.
void clear(WrapLayout* row) {
  while (QLayoutItem* item = row->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Later: the chip pressed may be one of them.
      widget->hide();
      widget->deleteLater();
    }
    // takeAt() hands over the layout item, which is separate from its widget and has to be deleted
    // here.
    delete item;
  }
}

}  // namespace

PerfFilters::PerfFilters(ProductPerformanceModel* model, std::function<void()> pickCustom, QWidget* parent)
    : DecoratedFrame(StockUi::card(), parent), model_(model), pickCustom_(std::move(pickCustom)) {
  setObjectName(QStringLiteral("perfFilters"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(10);

  auto* periodRow = new QHBoxLayout;
  periodRow->setSpacing(8);
  periodRow->setAlignment(Qt::AlignTop);
  periodRow->addWidget(new IconLabel(ui::Icon::Calendar, "medium", "accent", this));
  auto* periods = new QWidget(this);
  periods_ = new WrapLayout(8, 8, periods);
  periods_->setAlignedToStart(true);
  periodRow->addWidget(periods, 1);
  column->addLayout(periodRow);

  auto* categoryRow = new QHBoxLayout;
  categoryRow->setSpacing(8);
  auto* categories = new QWidget(this);
  categories_ = new WrapLayout(8, 8, categories);
  categories_->setAlignedToStart(true);
  categoryRow->addWidget(categories, 1);
  // The search keeps its fixed width while the category chips have the stretch, so the chips give
  // way and wrap when the window narrows.
  search_ = new AppSearchField(l10n::text("stk_search_items"),
                               [model = QPointer(model_)](const QString& text) {
                                 if (model) {
                                   model->setSearch(text);
                                 }
                               },
                               this);
  search_->setObjectName(QStringLiteral("perfSearch"));
  search_->setFixedWidth(kSearchWidth);
  categoryRow->addWidget(search_);
  column->addLayout(categoryRow);
  // The rows are filled here for the first time, so both layouts must exist by now.
  sync();
}

void PerfFilters::sync() {
  const QString language = Localizer::instance().currentLanguage();
  // The custom chip names its range while it is chosen.
  const QString period = model_->periodKey() == QLatin1String("custom")
                             ? model_->periodKey() + PerfPeriod::label(model_->range())
                             : model_->periodKey();
  // Going from one custom range to another leaves the key at "custom" but changes the label joined
  // to it, so the chips are still rebuilt.
  if (shownPeriod_ != period || shownLanguage_ != language) {
    rebuildPeriods();
  }
  if (shownCategory_ != model_->category() || shownLanguage_ != language) {
    rebuildCategories();
  }
  // Stored only after both tests: the language counts in each, and storing it between them would
  // keep the category chips in the old language.
  shownPeriod_ = period;
  shownCategory_ = model_->category();
  shownLanguage_ = language;
}

void PerfFilters::rebuildPeriods() {
  clear(periods_);
  const QPointer<ProductPerformanceModel> model(model_);
  for (const QString& key : PerfPeriod::keys()) {
    const bool selected = model_->periodKey() == key;
    const bool custom = key == QLatin1String("custom");
    // The custom chip shows its range only while selected, and its usual label otherwise.
    const QString label = custom && selected ? PerfPeriod::label(model_->range()) : PerfPeriod::chipLabel(key);
    // The lambda is wrapped in std::function so that both branches have one type. The custom chip
    // leaves the model alone and runs the picker instead.
    std::function<void()> tap = custom ? pickCustom_ : std::function<void()>([model, key] {
      if (model) {
        model->setPeriod(key);
      }
    });
    KitButton* chip = PerfChip::make(label, kPeriodBlue, selected,
                                     custom ? std::optional(ui::Icon::Pencil) : std::nullopt, std::move(tap));
    chip->setObjectName(QStringLiteral("period_") + key);
    periods_->addWidget(chip);
  }
}

void PerfFilters::rebuildCategories() {
  clear(categories_);
  const QPointer<ProductPerformanceModel> model(model_);
  // Each call returns a callback with its own copy of the key, so it stays valid after the loop
  // that made the chip has ended.
  const auto choose = [model](QString key) {
    return [model, key] {
      if (model) {
        model->setCategory(key);
      }
    };
  };
  KitButton* all = PerfChip::make(l10n::text("stk_all"), ui::colors::ink, model_->category() == QLatin1String("all"),
                                  ui::Icon::Th, choose(QStringLiteral("all")));
  all->setObjectName(QStringLiteral("category_all"));
  categories_->addWidget(all);
  for (const QString& key : StockCategoryLook::keys()) {
    const StockCategoryLook look = StockCategoryLook::of(key);
    KitButton* chip =
        PerfChip::make(StockUi::catLabel(key), look.color, model_->category() == key, look.icon, choose(key));
    chip->setObjectName(QStringLiteral("category_") + key);
    categories_->addWidget(chip);
  }
}
