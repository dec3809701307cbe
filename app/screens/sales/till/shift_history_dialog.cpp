/*
 * Shows the state of a ShiftHistoryModel and turns clicks and scrolling into calls on it. The
 * model answers through its changed() signal, on which sync() brings the filters, the total, the
 * cards and the visible page up to date. The constructor creates the widgets before it connects
 * that signal and starts the first load, because sync() uses their pointers unchecked. Cards are
 * only appended while the list grows, and are all dropped once it shrinks.
 */
#include "screens/sales/till/shift_history_dialog.h"

#include <algorithm>
#include <utility>

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "l10n/language_dates.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/till/shift_history_card.h"
#include "services/receipts/shift_z_report.h"
#include "ui/busy_spinner.h"
#include "ui/card.h"
#include "ui/clear_scroll_area.h"
#include "ui/colors.h"
#include "ui/tints.h"
#include "ui/icon_label.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"
#include "ui/look.h"
#include "widgets/app_buttons.h"
#include "widgets/app_picker_dialog.h"

namespace {

// The pages of the body.
enum Page { Loading, Failed, Empty, Shifts };

// The dialog takes this share of the window's height, kept between the two limits, which are given
// for a zoom of 1. A window 1000 high asks for 880 and gets 700; one 400 high asks for 352 and
// gets 420.
constexpr double kHeightShare = 0.88;
constexpr int kMinHeight = 420;
constexpr int kMaxHeight = 700;

QString dayText(const std::optional<QDate>& day, const QString& unset) {
  return day ? LanguageDates::text(*day, QStringLiteral("dd MMM yyyy")) : unset;
}

QFrame* separator(QFrame::Shape shape) {
  auto* line = new QFrame;
  line->setFrameShape(shape);
  line->setProperty("tone", QStringLiteral("faint"));
  return line;
}

}  // namespace

ShiftHistoryDialog::ShiftHistoryDialog(QString currency, ApiService& api, plugins::UrlLauncher* launcher,
                                       QWidget* parent)
    : CardDialog(kMaxWidth, parent), currency_(std::move(currency)), launcher_(launcher), model_(api) {
  setObjectName(QStringLiteral("shiftHistoryDialog"));
  setModal(true);
  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(20, 18, 20, 18);
  layout->setSpacing(12);
  layout->addWidget(buildHeader());
  layout->addWidget(buildDateFilterBar());
  layout->addWidget(separator(QFrame::HLine));
  body_ = new QStackedWidget;
  // The pages go in by the order of the Page enumerators, since sync() uses those as indexes:
  // spinner 0, error 1, empty 2, list 3. A new page needs the same place in both.
  body_->addWidget(new BusySpinner);
  error_ = new QLabel;
  body_->addWidget(buildMessagePage(
      ui::Icon::ExclamationCircle, error_,
      AppButtons::primary(l10n::text("retry"), [this] { model_.fetchShifts(true); }, {.icon = ui::Icon::Refresh})));
  body_->addWidget(buildMessagePage(ui::Icon::Inbox, new QLabel(l10n::text("no_past_shifts")), nullptr));
  body_->addWidget(buildList());
  layout->addWidget(body_, 1);
  // Connected before the first fetch, because fetchShifts() emits changed() before it returns.
  // Without a stored shop id even the failure comes inside that call, and a later connection would
  // leave the spinner standing.
  connect(&model_, &ShiftHistoryModel::changed, this, &ShiftHistoryDialog::sync);
  model_.fetchShifts(true);
}

QString ShiftHistoryDialog::_tr(const QString& key, const QString& fallback) {
  const Localizer& texts = Localizer::instance();
  // An empty answer or the key itself counts as no translation. For "this_week" the lookup tries
  // that key, then "this week", and then gives the fallback "This Week".
  if (const QString text = texts.text(key); !text.isEmpty() && text != key) {
    return text;
  }
  const QString spaced = QString(key).replace(u'_', u' ');
  if (const QString text = texts.text(spaced); !text.isEmpty() && text != spaced) {
    return text;
  }
  return fallback;
}

QWidget* ShiftHistoryDialog::buildHeader() {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(14);
  const QRgb tone = ui::colors::navy;
  row->addWidget(new IconTile(ui::Icon::History, {.side = 44,
                                                  .radius = 13,
                                                  .fill = ui::withAlpha(tone, 12),
                                                  .glyph = QColor::fromRgba(tone),
                                                  .glyphPixels = 23}));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  // Kept as a member because sync() later inserts the total at index 1, between the title and the
  // stretch.
  titleRow_ = new QHBoxLayout;
  titleRow_->setSpacing(10);
  auto* title = new QLabel(_tr(QStringLiteral("shift_history"), QStringLiteral("Shift History")));
  title->setProperty("role", QStringLiteral("dialogTitle"));
  title->setProperty("tone", QStringLiteral("heading"));
  titleRow_->addWidget(title);
  titleRow_->addStretch(1);
  titles->addLayout(titleRow_);
  auto* subtitle = new QLabel(_tr(QStringLiteral("past_shifts"), QStringLiteral("View and re-print past register closures")));
  subtitle->setProperty("role", QStringLiteral("note"));
  subtitle->setProperty("tone", QStringLiteral("muted"));
  subtitle->setWordWrap(true);
  titles->addWidget(subtitle);
  row->addLayout(titles, 1);
  row->addWidget(AppButtons::rowIcon(ui::Icon::Refresh, ui::colors::accent, [this] { model_.fetchShifts(true); },
                                     _tr(QStringLiteral("refresh"), QStringLiteral("Refresh"))),
                 0, Qt::AlignTop);
  row->addWidget(AppButtons::rowIcon(ui::Icon::Times, ui::colors::muted, [this] { reject(); }, l10n::text("close")), 0,
                 Qt::AlignTop);
  return header;
}

QWidget* ShiftHistoryDialog::buildDateFilterBar() {
  auto* bar = new QWidget;
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 4);
  row->setSpacing(8);
  // The order has to follow the numeric values of ShiftDateFilter, as syncFilters() compares a
  // chip's position with the current filter. The custom filter has no chip: the two date boxes
  // stand for it.
  const std::pair<ShiftDateFilter, QString> filters[] = {
      {ShiftDateFilter::all, _tr(QStringLiteral("all"), QStringLiteral("All"))},
      {ShiftDateFilter::today, _tr(QStringLiteral("today"), QStringLiteral("Today"))},
      {ShiftDateFilter::thisWeek, _tr(QStringLiteral("this_week"), QStringLiteral("This Week"))},
      {ShiftDateFilter::thisMonth, _tr(QStringLiteral("this_month"), QStringLiteral("This Month"))}};
  for (const auto& [filter, text] : filters) {
    row->addWidget(buildFilterChip(filter, text));
  }
  QFrame* line = separator(QFrame::VLine);
  line->setFixedHeight(24);
  row->addWidget(line);
  from_ = buildDateBox(&ShiftHistoryDialog::_pickFromDate);
  row->addWidget(from_);
  row->addWidget(new IconLabel(Localizer::instance().isRightToLeft() ? ui::Icon::ArrowLeft : ui::Icon::ArrowRight, "small",
                               "muted"));
  to_ = buildDateBox(&ShiftHistoryDialog::_pickToDate);
  row->addWidget(to_);
  clear_ = AppButtons::rowIcon(ui::Icon::Times, ui::colors::danger, [this] { model_.clearCustomDates(); },
                               _tr(QStringLiteral("clear"), QStringLiteral("Clear")));
  row->addWidget(clear_);
  row->addStretch(1);
  // On a narrow dialog the row scrolls sideways instead of forcing the dialog wider.
  auto* sideways = new QScrollArea;
  sideways->setWidget(bar);
  sideways->setWidgetResizable(true);
  sideways->setFrameShape(QFrame::NoFrame);
  sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sideways->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  sideways->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // As tall as the row, and the scroll bar only while the row is wider than the dialog.
  const auto fit = [sideways, bar] {
    // A maximum above 0 means that the row is wider than its viewport. With a row 40 high and a
    // scroll bar of 12, the area is 52 high while the bar is needed and 40 otherwise.
    const QScrollBar* across = sideways->horizontalScrollBar();
    sideways->setFixedHeight(bar->sizeHint().height() + (across->maximum() > 0 ? across->sizeHint().height() : 0));
  };
  // The range changes when the dialog or the row changes its width, for instance once a picked
  // date replaces a caption. The direct call below sets the height before any such signal has
  // come.
  connect(sideways->horizontalScrollBar(), &QScrollBar::rangeChanged, sideways, fit);
  fit();
  sideways->viewport()->setAutoFillBackground(false);
  bar->setAutoFillBackground(false);
  // Has to come last, since it uses the chips, both date boxes and the clear button.
  syncFilters();
  return sideways;
}

QPushButton* ShiftHistoryDialog::buildFilterChip(ShiftDateFilter filter, const QString& text) {
  auto* chip = new QPushButton(text);
  chip->setProperty("kind", QStringLiteral("segment"));
  chip->setCheckable(true);
  chip->setCursor(Qt::PointingHandCursor);
  // Only a chip that becomes selected acts: tapping the selected one leaves it so.
  connect(chip, &QPushButton::clicked, this, [this, filter] {
    // A click on a checkable button has already toggled it, and selectFilter() returns without a
    // signal when the filter is the same. The syncFilters() call after it therefore puts the check
    // mark back.
    model_.selectFilter(filter);
    syncFilters();
  });
  chips_.append(chip);
  return chip;
}

// Takes the picker to open as a pointer to a member function, so both date boxes share this code.
QPushButton* ShiftHistoryDialog::buildDateBox(void (ShiftHistoryDialog::*pick)()) {
  auto* box = new QPushButton;
  box->setProperty("kind", QStringLiteral("segment"));
  box->setCheckable(true);
  box->setCursor(Qt::PointingHandCursor);
  box->setIcon(ui::icon(ui::Icon::Calendar));
  connect(box, &QPushButton::clicked, this, [this, pick] {
    // The click has toggled the box, but its check mark stands for a date being set. It is put
    // right before the picker opens, as the user may leave that without choosing a day.
    syncFilters();
    (this->*pick)();
  });
  return box;
}

QWidget* ShiftHistoryDialog::buildMessagePage(ui::Icon icon, QLabel* text, QWidget* action) {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->addStretch(1);
  column->addWidget(new IconLabel(icon, "hero", "faint"), 0, Qt::AlignHCenter);
  text->setProperty("role", QStringLiteral("note"));
  text->setProperty("tone", QStringLiteral("muted"));
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  column->addWidget(text);
  // The empty page passes null, as it offers nothing to press; the error page passes its retry
  // button.
  if (action != nullptr) {
    column->addWidget(action, 0, Qt::AlignHCenter);
  }
  column->addStretch(1);
  return page;
}

QWidget* ShiftHistoryDialog::buildList() {
  auto* content = new QWidget;
  cards_ = new QVBoxLayout(content);
  cards_->setContentsMargins(0, 0, 6, 0);
  cards_->setSpacing(12);
  moreSpinner_ = new BusySpinner(40, 20);
  loadMore_ = AppButtons::secondary(l10n::text("load_more"), [this] { model_.fetchShifts(false); },
                                    {.icon = ui::Icon::ChevronDown});
  // The spinner, the button and the stretch are added while there are no cards. syncCards()
  // inserts each card at its own row number, which keeps these three below the list.
  cards_->addWidget(moreSpinner_);
  cards_->addWidget(loadMore_, 0, Qt::AlignHCenter);
  cards_->addStretch(1);
  scroll_ = new ClearScrollArea(content);
  // A list too short to scroll sends no value change, so there the button is the way to the next
  // page.
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &ShiftHistoryDialog::_onScroll);
  return scroll_;
}

void ShiftHistoryDialog::_pickFromDate() {
  // The range ends at the chosen "to" day if there is one, so the start cannot be picked after the
  // end.
  const ShiftHistoryModel::PickerRange range = model_.fromPicker(QDate::currentDate());
  AppPickerDialog::pickDate(this,
                            {.first = range.first,
                             .last = range.last,
                             .preselected = range.opening,
                             .title = _tr(QStringLiteral("from_date"), QStringLiteral("From Date"))},
                            [this](QDate day) { model_.pickFrom(day); });
}

void ShiftHistoryDialog::_pickToDate() {
  // Starts at the chosen "from" day if there is one, the counterpart of the other picker.
  const ShiftHistoryModel::PickerRange range = model_.toPicker(QDate::currentDate());
  AppPickerDialog::pickDate(this,
                            {.first = range.first,
                             .last = range.last,
                             .preselected = range.opening,
                             .title = _tr(QStringLiteral("to_date"), QStringLiteral("To Date"))},
                            [this](QDate day) { model_.pickTo(day); });
}

void ShiftHistoryDialog::_onScroll() {
  const QScrollBar* bar = scroll_->verticalScrollBar();
  // With a maximum of 1000 the next page is asked for from 850 on. Scrolling sends many such
  // values, and the loading checks keep them from asking again while a load runs.
  if (bar->value() >= bar->maximum() - kPagingReach && !model_.isLoading() && !model_.isLoadingMore() &&
      model_.hasMore()) {
    model_.fetchShifts(false);
  }
}

void ShiftHistoryDialog::sync() {
  syncFilters();
  // The pill is replaced only when the number differs from the one shown. The model overwrites its
  // total only with a present one, so a total that differs has a value to read.
  if (const std::optional<qint64> total = model_.totalCount(); total != shownTotal_) {
    // Deleting the widget also takes it out of the title row, so index 1 is free for the new one;
    // on the first call this deletes null, which does nothing.
    delete total_;
    total_ = PosUi::pill(_tr(QStringLiteral("total_shifts"), QStringLiteral("Total Shifts")) + QStringLiteral(": ") +
                             l10n::leftToRight(QString::number(*total)),
                         ui::colors::accent);
    titleRow_->insertWidget(1, total_);
    shownTotal_ = total;
  }
  syncCards();
  // Loading is tested first because a refresh empties the list before the answer comes; otherwise
  // "no past shifts" would show during every reload. An error comes next, ahead of the rows.
  if (model_.isLoading()) {
    body_->setCurrentIndex(Loading);
  } else if (const std::optional<QString>& error = model_.error()) {
    error_->setText(*error);
    body_->setCurrentIndex(Failed);
  } else {
    body_->setCurrentIndex(model_.shifts().isEmpty() ? Empty : Shifts);
  }
  // While more pages remain, either the spinner or the button is visible; after the last page both
  // are hidden.
  moreSpinner_->setVisible(model_.hasMore() && model_.isLoadingMore());
  loadMore_->setVisible(model_.hasMore() && !model_.isLoadingMore());
}

void ShiftHistoryDialog::syncFilters() {
  for (int index = 0; index < chips_.size(); ++index) {
    // setChecked() does not emit clicked(), so updating the chips cannot select a filter again.
    chips_[index]->setChecked(static_cast<int>(model_.filter()) == index);
  }
  from_->setText(dayText(model_.customFrom(), _tr(QStringLiteral("from_date"), QStringLiteral("From Date"))));
  from_->setChecked(model_.customFrom().has_value());
  to_->setText(dayText(model_.customTo(), _tr(QStringLiteral("to_date"), QStringLiteral("To Date"))));
  to_->setChecked(model_.customTo().has_value());
  clear_->setVisible(model_.customFrom() || model_.customTo());
}

void ShiftHistoryDialog::syncCards() {
  const QList<nlohmann::ordered_json>& shifts = model_.shifts();
  // Relies on a refresh clearing the list and emitting changed() before new rows arrive, as rows
  // are not compared by content. From 15 cards the list falls to 0 and all are deleted; an answer
  // of 15 builds rows 0 to 14, and the next page adds 15 to 29.
  if (shifts.size() < shownRows_) {
    // findChildren() returns a list of its own, so deleting while looping is fine. It matches only
    // cards, which leaves the spinner and the button in place.
    for (ShiftHistoryCard* card : scroll_->widget()->findChildren<ShiftHistoryCard*>(Qt::FindDirectChildrenOnly)) {
      delete card;
    }
    shownRows_ = 0;
  }
  for (; shownRows_ < shifts.size(); ++shownRows_) {
    const nlohmann::ordered_json& row = shifts[shownRows_];
    // The lambda keeps its own copy of the row: a reference into the model's list would dangle
    // once a refresh clears it.
    cards_->insertWidget(static_cast<int>(shownRows_), new ShiftHistoryCard(currency_, ServerShiftRow(row),
                                                                            [this, row] { print(row); }));
  }
}

void ShiftHistoryDialog::print(const nlohmann::ordered_json& row) {
  const ShownFile shown = ShiftZReport::generateShiftZReport(currency_, row, launcher_);
  // A file that was not written is logged and reported as an error. One that was written but not
  // opened is a warning with its path, so that the user can find it. Success shows no message
  // here.
  if (!shown.file.isWritten()) {
    qWarning().noquote() << "Z report not written:" << shown.file.error();
    PosUi::snack(this, l10n::text("z_report_not_saved"), true);
  } else if (!shown.opened) {
    PosUi::snack(this, l10n::text("file_saved_not_opened", {shown.file.path()}), FloatingMessage::Tone::Warning);
  }
}

void ShiftHistoryDialog::showEvent(QShowEvent* event) {
  // The height follows the window the dialog opens over, or the screen when it has no parent.
  const QWidget* under = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  const int screenHeight = screen() != nullptr ? screen()->availableGeometry().height() : kMaxHeight;
  const int windowHeight = under != nullptr ? under->height() : screenHeight;
  const double zoom = Look::zoom();
  const int wanted = std::clamp(static_cast<int>(windowHeight * kHeightShare), static_cast<int>(kMinHeight * zoom),
                                static_cast<int>(kMaxHeight * zoom));
  // The screen has the last word, as the zoomed minimum may exceed it: at a zoom of 2 the minimum
  // is 840, which a screen with 768 available cuts to 768.
  setFixedHeight(std::min(wanted, screenHeight));
  CardDialog::showEvent(event);
}
