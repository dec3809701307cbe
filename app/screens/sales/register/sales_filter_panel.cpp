/*
 * Builds a column of filter controls and keeps it in step with the register model. User input goes
 * to the model, or through the hooks for expenses, deletion and the sale form; sync() carries
 * state the other way and leaves the search text alone. The constructor ends with sync(), because
 * some buttons are made without a text and some widgets are shown or hidden by the model's state.
 * The sale form is either a card in the column, tracked by form_, or stands in a dialog that the
 * panel keeps no pointer to.
 */
#include "screens/sales/register/sales_filter_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "l10n/language_dates.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/register/sales_register_model.h"
#include "ui/card.h"
#include "ui/card_dialog.h"
#include "ui/colors.h"
#include "ui/dialog_body_area.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_picker_dialog.h"
#include "widgets/app_search_field.h"

namespace {

// The value goes into the query's type, the key is the localizer's id for the label.
struct TypeEntry {
  const char* value;
  const char* key;
};

constexpr std::array<TypeEntry, 5> kTypes{{{"all", "all_sales"},
                                           {"prescription", "prescription"},
                                           {"repairing", "repairing"},
                                           {"product", "product_sale"},
                                           {"expense", "expenses"}}};

const QDate kFirstDay(2000, 1, 1);

// A bound as the panel shows it, in the page's language.
QString dayText(const QDateTime& bound) { return LanguageDates::text(bound.date(), QStringLiteral("dd MMM yyyy")); }

// std::clamp needs a lower limit that is not above the upper one, so a last day before first is
// raised to first: day 7 within 10 to 5 gives 10.
QDate clamped(const QDate& day, const QDate& first, const QDate& last) {
  return std::clamp(day, first, std::max(first, last));
}

}  // namespace

SalesFilterPanel::SalesFilterPanel(SalesRegisterModel& model, Hooks hooks, QWidget* parent)
    : QWidget(parent), model_(model), hooks_(std::move(hooks)), column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("salesFilterPanel"));
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(10);
  auto* heading = new QLabel(l10n::text("filter_sales"));
  heading->setProperty("role", QStringLiteral("title"));
  column_->addWidget(heading);
  column_->addWidget(caption("sale_type"));
  column_->addWidget(buildTypeBox());
  column_->addWidget(caption("date_range"));
  from_ = AppButtons::secondary(QString(), [this] { pickFromDate(); }, {.icon = ui::Icon::Calendar});
  to_ = AppButtons::secondary(QString(), [this] { pickToDate(); }, {.icon = ui::Icon::Calendar});
  column_->addWidget(from_);
  column_->addWidget(to_);
  column_->addWidget(buildDateChip());
  today_ = AppButtons::secondary(l10n::text("today"), [this] { model_.showToday(); }, {.icon = ui::Icon::Calendar});
  column_->addWidget(today_);
  column_->addWidget(caption("search"));
  search_ = new AppSearchField(l10n::text("search_hint"), [this](const QString& text) { model_.editSearch(text); });
  column_->addWidget(search_);
  addSale_ = AppButtons::primary(l10n::text("add_sale"), [this] { toggleSaleForm(); }, {.icon = ui::Icon::Plus});
  addExpense_ =
      AppButtons::secondary(l10n::text("add_expense"), [this] { hooks_.addExpense(); }, {.icon = ui::Icon::Coffee});
  deleteSelected_ = AppButtons::danger(
      QString(), [this] { hooks_.deleteSelected(); }, ui::Icon::Trash);
  column_->addWidget(addSale_);
  column_->addWidget(addExpense_);
  column_->addWidget(deleteSelected_);
  // The stretch has to stay the last item, as toggleSaleForm() inserts the form just before it.
  column_->addStretch(1);
  sync();
}

QLabel* SalesFilterPanel::caption(const char* key) {
  auto* label = new QLabel(l10n::text(key));
  label->setProperty("role", QStringLiteral("caption"));
  label->setProperty("tone", QStringLiteral("muted"));
  return label;
}

QWidget* SalesFilterPanel::buildTypeBox() {
  type_ = new QComboBox;
  type_->setObjectName(QStringLiteral("salesTypeBox"));
  type_->setToolTip(QStringLiteral("Product sale: e.g. Cleaner, Lens, Frame etc."));
  for (const TypeEntry& entry : kTypes) {
    type_->addItem(l10n::text(entry.key), QString::fromLatin1(entry.value));
  }
  // The activated signal is emitted for a user's choice and not for setCurrentIndex(), so sync()
  // can set the box without starting another fetch.
  connect(type_, &QComboBox::activated, this, [this](int index) { model_.setType(type_->itemData(index).toString()); });
  return type_;
}

QWidget* SalesFilterPanel::buildDateChip() {
  chip_ = new QWidget;
  chip_->setObjectName(QStringLiteral("salesDateChip"));
  auto* row = new QHBoxLayout(chip_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  chipText_ = new QLabel;
  chipText_->setWordWrap(true);
  row->addWidget(chipText_, 1);
  row->addWidget(AppButtons::rowIcon(
      ui::Icon::Times, ui::colors::danger, [this] { model_.clearDateFilters(); }, l10n::text("delete")));
  return chip_;
}

void SalesFilterPanel::sync() {
  const SalesQuery& query = model_.query();
  for (int index = 0; index < type_->count(); ++index) {
    if (type_->itemData(index).toString() == query.type) {
      type_->setCurrentIndex(index);
    }
  }
  from_->setText(query.from ? dayText(*query.from) : l10n::text("from_date"));
  to_->setText(query.to ? dayText(*query.to) : l10n::text("to_date"));
  // The end button appears once a start is set. An end without a start still shows in the chip,
  // which lists whichever bounds exist and puts the arrow between them when there are two.
  to_->setVisible(query.from.has_value());
  QStringList bounds;
  for (const std::optional<QDateTime>& bound : {query.from, query.to}) {
    if (bound) {
      bounds << dayText(*bound);
    }
  }
  chipText_->setText(bounds.join(QStringLiteral("  \u2192  ")));
  chip_->setVisible(!bounds.isEmpty());
  today_->setVisible(!model_.isTodayFilter());
  const qsizetype selected = model_.selectedIds().size();
  deleteSelected_->setText(l10n::text("delete_selected") + QStringLiteral(" (") +
                           l10n::leftToRight(QString::number(selected)) + QLatin1Char(')'));
  deleteSelected_->setVisible(selected > 0);
}

void SalesFilterPanel::pickFromDate() {
  const SalesQuery& query = model_.query();
  const QDate today = QDate::currentDate();
  // The start may not pass an end already chosen; without one, up to 365 days ahead are allowed.
  // With the end on the 5th, no start and today the 10th, the picker opens on the 5th.
  const QDate last = query.to ? query.to->date() : today.addDays(365);
  const QDate shown = query.from ? query.from->date() : today;
  AppPickerDialog::pickDate(this,
                            {.first = kFirstDay,
                             .last = last,
                             .preselected = clamped(shown, kFirstDay, last),
                             .title = l10n::text("from_date")},
                            [this](QDate day) { model_.setFrom(day); });
}

void SalesFilterPanel::pickToDate() {
  const SalesQuery& query = model_.query();
  const QDate today = QDate::currentDate();
  const QDate first = query.from ? query.from->date() : kFirstDay;
  const QDate last = today.addDays(365);
  const QDate shown = query.to ? query.to->date() : today;
  AppPickerDialog::pickDate(
      this, {.first = first, .last = last, .preselected = clamped(shown, first, last), .title = l10n::text("to_date")},
      [this](QDate day) { model_.setTo(day); });
}

void SalesFilterPanel::toggleSaleForm() {
  // A second click on the button closes the open form. As a QPointer, form_ also reads as null
  // when the card was destroyed elsewhere.
  if (form_) {
    dropSaleForm();
    return;
  }
  // A panel 649 pixels wide sends the form to a dialog; at 650 it stands in the column.
  if (width() < kInPlaceFormWidth) {
    openSaleFormDialog();
    return;
  }
  const QPointer<SalesFilterPanel> self(this);
  // The callback may run after the panel is gone, hence the guard on self. The card is dropped
  // first, then the list is reloaded from its first page, which also clears the selection.
  QWidget* form = hooks_.makeSaleForm([self] {
    if (self) {
      self->dropSaleForm();
      self->model_.fetch(true);
    }
  });
  form_ = PosUi::card(form);
  form_->setObjectName(QStringLiteral("salesFormCard"));
  column_->insertWidget(column_->count() - 1, form_);
}

void SalesFilterPanel::dropSaleForm() {
  if (form_) {
    // The form's own save callback leads here, so deletion is left to the event loop; hiding makes
    // the card vanish at once, and clearing form_ lets the next click build a new form.
    form_->hide();
    form_->deleteLater();
    form_ = nullptr;
  }
}

void SalesFilterPanel::openSaleFormDialog() {
  auto* dialog = new CardDialog(kFormDialogWidth, this);
  dialog->setObjectName(QStringLiteral("salesFormDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  const QPointer<SalesRegisterModel> model(&model_);
  // Guards the model and not the panel, as the model is all the callback uses. It reloads the list
  // and does not close the dialog itself.
  QWidget* form = hooks_.makeSaleForm([model] {
    if (model) {
      model->fetch(true);
    }
  });
  auto* layout = new QVBoxLayout(dialog->card());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new DialogBodyArea(form, dialog->card()));
  dialog->open();
}
