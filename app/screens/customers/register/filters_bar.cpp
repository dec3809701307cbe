/*
 * Lays out the register's filter controls and keeps them in step with the values it is given. Each
 * control passes its change to a handler, and the register is expected to answer through
 * setInputs, which refreshes texts, dates and the visibility of the conditional buttons. The
 * constructor builds everything once; arrange then only moves the type switch and dates between
 * two lines as resizeEvent sees the width cross the limit. The pills are matched to their values
 * by position.
 */
#include "screens/customers/register/filters_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/number_pattern.h"
#include "screens/customers/register/date_button.h"
#include "screens/customers/register/filter_pill.h"
#include "screens/customers/register/register_filters.h"
#include "screens/customers/register/type_segment.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "ui/painting.h"
#include "ui/wrap_layout.h"
#include "widgets/app_buttons.h"
#include "widgets/app_picker_dialog.h"
#include "widgets/app_search_field.h"

namespace {

QLabel* slidersIcon(QWidget* parent) {
  auto* icon = new QLabel(parent);
  icon->setPixmap(ui::icon(ui::Icon::Sliders, ui::colors::muted).pixmap(ui::scaledPixels(parent, 16)));
  return icon;
}

}  // namespace

// handlers_ is declared before the controls, so it is already filled when their initialisers read
// from it; secondLine_ likewise precedes the layout built on it. Moving these members in the class
// would break that.
FiltersBar::FiltersBar(Handlers handlers, QWidget* parent)
    : DecoratedFrame(StockUi::card(), parent),
      handlers_(std::move(handlers)),
      search_(new AppSearchField(l10n::text("search_by_name_contact"), handlers_.onSearchChanged, this)),
      types_(new TypeSegment(RegisterFilters::customerTypes(), handlers_.onCustomerTypeChanged, this)),
      from_(new DateButton("from_date", handlers_.onDateFromChanged, this)),
      to_(new DateButton("to_date", handlers_.onDateToChanged, this)),
      birthdayDay_(new QPushButton(this)),
      clearFilters_(new KitButton(QString(),
                                  {.content = QColor::fromRgba(ui::colors::danger), .textPixels = 12.5,
                                   .iconPixels = 14, .minHeight = 34, .padding = 8},
                                  ui::Icon::Filter, this)),
      found_(new QLabel(this)),
      firstLine_(new QHBoxLayout),
      secondLine_(new QWidget(this)),
      secondLineLayout_(new WrapLayout(10, 8, secondLine_)) {
  // This has to run before the closing arrange and setInputs calls: the first places actions_, the
  // second writes to the delete button created here.
  actions_ = actions();
  search_->clearButton()->setToolTip(l10n::text("cs_clear_search"));
  // The order of this table is a contract with the values array in setInputs, and the birthday
  // filter must stay third for its date button to follow it. Each neutral value is the choice at
  // which its pill counts as inactive.
  const std::tuple<ui::Icon, const char*, QStringList, QString, std::function<void(const QString&)>> pills[] = {
      {ui::Icon::Users, "cs_gender", RegisterFilters::genders(), RegisterFilters::kAll, handlers_.onGenderChanged},
      {ui::Icon::Truck, "cs_fulfillment", RegisterFilters::fulfillments(), RegisterFilters::kAll,
       handlers_.onFulfillmentChanged},
      {ui::Icon::Heart, "cs_birthday", RegisterFilters::birthdays(), RegisterFilters::kAll, handlers_.onBirthdayChanged},
      {ui::Icon::CheckCircle, "cs_status", RegisterFilters::statuses(), RegisterFilters::kAll,
       handlers_.onStatusChanged},
      {ui::Icon::Money, "cs_balance", RegisterFilters::balances(), RegisterFilters::kAllAccounts,
       handlers_.onBalanceChanged},
  };
  auto* pillRow = new QWidget(this);
  auto* pillLayout = new WrapLayout(8, 8, pillRow);
  pillLayout->setAlignedToStart(true);
  pillLayout->addWidget(slidersIcon(pillRow));
  for (const auto& [icon, label, options, neutral, handler] : pills) {
    auto* pill = new FilterPill(icon, QLatin1String(label), options, neutral, handler, pillRow);
    pills_ << pill;
    pillLayout->addWidget(pill);
    // Three pills are in place once the birthday one is added, so the button for a custom day
    // lands right beside it.
    if (pills_.size() == 3) {
      pillLayout->addWidget(birthdayDay_);
    }
  }
  pillLayout->addWidget(clearFilters_);
  birthdayDay_->setParent(pillRow);
  clearFilters_->setParent(pillRow);
  birthdayDay_->setObjectName(QStringLiteral("birthdayDay"));
  birthdayDay_->setProperty("role", QStringLiteral("chip"));
  birthdayDay_->setIcon(ui::icon(ui::Icon::Calendar, ui::colors::accent));
  birthdayDay_->setCursor(Qt::PointingHandCursor);
  // Days from 1900 up to today can be picked. The calendar opens on the day last given through
  // setInputs, or on today when there is none.
  connect(birthdayDay_, &QPushButton::clicked, this, [this] {
    AppPickerDialog::pickDate(this,
                             {.first = QDate(1900, 1, 1),
                              .last = QDate::currentDate(),
                              .preselected = birthdayDayValue_.value_or(QDate::currentDate()),
                              .title = l10n::text("cs_birthday"),
                              .help = l10n::text("cs_pick_birthday")},
                             handlers_.onBirthdayDayChanged);
  });
  clearFilters_->setAction(handlers_.onClearFilters);
  found_->setProperty("role", QStringLiteral("noteStrong"));
  found_->setProperty("tone", QStringLiteral("muted"));

  secondLineLayout_->setAlignedToStart(true);
  secondLineLayout_->setContentsMargins(0, 0, 0, 0);
  auto* pillLine = new QHBoxLayout;
  pillLine->setSpacing(12);
  pillLine->addWidget(pillRow, 1);
  pillLine->addWidget(found_, 0, Qt::AlignVCenter);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(12);
  firstLine_->setSpacing(10);
  column->addLayout(firstLine_);
  column->addWidget(secondLine_);
  column->addLayout(pillLine);
  // The first layout is made here because resizeEvent rearranges only when the answer changes, and
  // oneLine_ already starts as true. The empty inputs then set the first labels and hide the
  // buttons that depend on a count or a custom day.
  arrange(true);
  setInputs({});
}

// Creates the refresh, export and delete buttons, and fills export_ and deleteSelected_ on the
// way. The delete button starts without a label, since its text carries the selected count that
// setInputs supplies.
QWidget* FiltersBar::actions() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* refresh = new KitButton(QString(), AppButtons::secondaryLook(ui::colors::ink), ui::Icon::Refresh, box);
  refresh->setObjectName(QStringLiteral("refresh"));
  refresh->setToolTip(l10n::text("refresh"));
  refresh->setAction(handlers_.onRefresh);
  export_ = AppButtons::secondary(l10n::text("excel_sheet"), handlers_.onExport,
                                  {.color = ui::colors::success, .icon = ui::Icon::Download}, box);
  deleteSelected_ = AppButtons::danger(QString(), handlers_.onDeleteSelected, ui::Icon::Eraser, box);
  row->addWidget(refresh);
  row->addWidget(export_);
  row->addWidget(deleteSelected_);
  return box;
}

// Empties both lines and fills them again, so the order stays search, type, from, to, actions
// however often the width changes.
void FiltersBar::arrange(bool oneLine) {
  oneLine_ = oneLine;
  while (firstLine_->count() > 0) {
    // takeAt hands over the layout item, which is ours to delete; the widget it held lives on and
    // is added again below.
    delete firstLine_->takeAt(0);
  }
  while (secondLineLayout_->count() > 0) {
    delete secondLineLayout_->takeAt(0);
  }
  firstLine_->addWidget(search_, 1);
  QWidget* range[] = {types_, from_, to_};
  for (QWidget* widget : range) {
    if (oneLine) {
      firstLine_->addWidget(widget);
    } else {
      widget->setParent(secondLine_);
      secondLineLayout_->addWidget(widget);
      // Changing a widget's parent hides it, so it must be shown again explicitly.
      widget->show();
    }
  }
  firstLine_->addWidget(actions_);
  // Hidden while empty, the second line takes neither height nor spacing in the column.
  secondLine_->setVisible(!oneLine);
}

void FiltersBar::resizeEvent(QResizeEvent* event) {
  DecoratedFrame::resizeEvent(event);
  const bool oneLine = event->size().width() >= ui::scaledPixels(this, kOneLineWidth);
  // Rearranging only when the limit is crossed spares the reparenting on other resizes. At scale
  // 1, a width of 1180 gives one line and 1179 gives two.
  if (oneLine != oneLine_) {
    arrange(oneLine);
  }
}

void FiltersBar::setInputs(const Inputs& inputs) {
  // setText moves the cursor to the end, so writing back the same text would disturb someone
  // typing in the middle of a word.
  if (search_->editor()->text() != inputs.searchText) {
    search_->editor()->setText(inputs.searchText);
  }
  types_->setCurrent(inputs.customerType);
  from_->setDate(inputs.dateFrom);
  to_->setDate(inputs.dateTo);
  // Same order as the pills table in the constructor: gender, fulfillment, birthday, status,
  // balance.
  const QString values[] = {inputs.gender, inputs.fulfillment, inputs.birthday, inputs.status, inputs.balance};
  for (int i = 0; i < pills_.size(); ++i) {
    pills_[i]->setValue(values[i]);
  }
  // Kept only so the picker can open on this day.
  birthdayDayValue_ = inputs.birthdayDay;
  birthdayDay_->setVisible(inputs.birthday == RegisterFilters::kCustomDate);
  // The year is left out, so 5 March 1990 reads "5 March"; without a day the button shows its
  // prompt instead.
  birthdayDay_->setText(inputs.birthdayDay ? QLocale::c().toString(*inputs.birthdayDay, QStringLiteral("d MMMM"))
                                           : l10n::text("cs_pick_birthday"));
  clearFilters_->setText(l10n::text("cs_clear_filters", {l10n::leftToRight(QString::number(inputs.activeFilters))}));
  clearFilters_->setVisible(inputs.activeFilters > 0);
  deleteSelected_->setText(
      l10n::text("cs_delete_selected", {l10n::leftToRight(QString::number(inputs.selectedCount))}));
  deleteSelected_->setVisible(inputs.selectedCount > 0);
  found_->setText(l10n::text(
      "found_results", {l10n::leftToRight(NumberPattern(QLocale::c(), 0, 0).format(double(inputs.totalCount)))}));
}
