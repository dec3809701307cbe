/*
 * Keeps one range as the dialog's state and redraws the date buttons and the chips from it. Chips
 * and calendar picks both go through setRange, which stores the range and calls render, so what is
 * drawn follows what is stored. The moment is fixed when the widget is made, so presets and
 * calendar limits do not shift while it is open. The result travels through a shared optional that
 * is filled only when the range is applied, and ask hands that optional on together with the
 * dialog.
 */
#include "screens/inventory/inventory_report/stock_financial_range_dialog.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_picker_dialog.h"
#include "widgets/dialog_answer.h"

namespace {

constexpr QRgb kAccent = 0xFFD32F2F;

QString dayText(const std::optional<QDate>& day) {
  return day ? day->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The button arrives without a parent; adding it to the column makes it a child of the box, which
// then owns it.
QWidget* dateBox(const QString& label, KitButton* button, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* caption = new QLabel(label.toUpper(), box);
  caption->setProperty("role", QStringLiteral("label"));
  caption->setProperty("tone", QStringLiteral("muted"));
  column->addWidget(caption);
  column->addWidget(button);
  return box;
}

}  // namespace

// Each end falls back on its own. With no start, an end of "2024-03-10" and a `now` on 1 June
// 2024, the range is 25 May to 10 March.
StockFinancialRangeDialog::Range StockFinancialRangeDialog::initialRange(const QString& start, const QString& end,
                                                                         const QDateTime& now) {
  return {StockFinancialPeriod::readYmd(start).value_or(StockFinancialPeriod::daysBefore(now, 7)),
          StockFinancialPeriod::readYmd(end).value_or(now.date())};
}

QDate StockFinancialRangeDialog::firstPickable() { return {2020, 1, 1}; }

QDate StockFinancialRangeDialog::lastPickable(const QDate& today) {
  // In 2029 both dates are 1 January 2030; from 2030 on the second is later and wins, so 2031
  // gives 1 January 2032.
  return std::max(QDate(2030, 1, 1), QDate(today.year() + 1, 1, 1));
}

// The two buttons start without text and the chip grid empty; render fills them. It runs last
// because it needs the buttons and the grid in place.
StockFinancialRangeDialog::StockFinancialRangeDialog(Range range, QDateTime now, QWidget* parent)
    : QWidget(parent),
      range_(range),
      now_(std::move(now)),
      from_(AppButtons::secondary(QString(), [this] { pick(true); }, {.icon = ui::Icon::Calendar})),
      to_(AppButtons::secondary(QString(), [this] { pick(false); }, {.icon = ui::Icon::Calendar})),
      chipRow_(new QGridLayout) {
  from_->setObjectName(QStringLiteral("rangeFrom"));
  to_->setObjectName(QStringLiteral("rangeTo"));
  auto* about = new QLabel(l10n::text("select_from_to_filter_reports"), this);
  about->setWordWrap(true);
  about->setProperty("tone", QStringLiteral("muted"));

  auto* dates = new QHBoxLayout;
  dates->setSpacing(12);
  dates->addWidget(dateBox(l10n::text("from_date"), from_, this), 1);
  dates->addWidget(dateBox(l10n::text("to_date"), to_, this), 1);

  auto* presets = new QLabel(l10n::text("quick_presets"), this);
  presets->setProperty("role", QStringLiteral("label"));
  presets->setProperty("tone", QStringLiteral("muted"));
  // Three chips a line: room for the longer names of every language.
  chipRow_->setSpacing(8);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  column->addWidget(about);
  column->addLayout(dates);
  column->addWidget(presets);
  column->addLayout(chipRow_);
  column->addStretch(1);
  render();
}

void StockFinancialRangeDialog::setRange(Range range) {
  range_ = range;
  render();
}

// Safe to call repeatedly: it rebuilds the chips from range_ and now_ and keeps nothing of the
// previous ones.
void StockFinancialRangeDialog::render() {
  from_->setText(dayText(range_.start));
  to_->setText(dayText(range_.end));
  // The chips are drawn anew: a chosen one is filled in the accent. Later, since the one
  // pressed is still running its action.
  while (QLayoutItem* item = chipRow_->takeAt(0)) {
    if (QWidget* chip = item->widget()) {
      // Hidden at once because the old chip stays a child of this widget until the event loop
      // deletes it, and would otherwise still show beside the new ones.
      chip->hide();
      chip->deleteLater();
    }
    // takeAt hands the layout item over to the caller; deleting the item does not delete the chip
    // it held.
    delete item;
  }
  // Drops the pointers to the chips about to be deleted, and restarts the count that places the
  // new ones.
  chips_.clear();
  for (const StockFinancialPeriod::Preset preset : StockFinancialPeriod::presets()) {
    const bool chosen = StockFinancialPeriod::presetShowsChosen(preset, range_, now_);
    ButtonLook look = chosen ? AppButtons::primaryLook(kAccent) : AppButtons::secondaryLook(kAccent);
    look.minHeight = 34;
    look.padding = 12;
    auto* chip = new KitButton(Localizer::instance().text(StockFinancialPeriod::presetKey(preset)), look, std::nullopt,
                               this);
    chip->setAction([this, preset] { setRange(StockFinancialPeriod::presetRange(preset, now_)); });
    chip->setProperty("chosen", chosen);
    // The number of chips already stored is the next one's place, so the fourth and fifth, index 3
    // and 4, open the second line. This relies on presets() naming no preset twice.
    const auto index = static_cast<int>(chips_.size());
    chipRow_->addWidget(chip, index / 3, index % 3);
    chips_.insert(preset, chip);
  }
}

void StockFinancialRangeDialog::pick(bool from) {
  const QDate first = firstPickable();
  const QDate last = lastPickable(now_.date());
  // An end that is not set opens the calendar on today.
  const QDate shown = (from ? range_.start : range_.end).value_or(now_.date());
  AppPickerDialog::pickDate(this,
                            {.first = first,
                             .last = last,
                             // A date outside the calendar's reach opens the calendar at its nearest end.
                             .preselected = std::clamp(shown, first, last),
                             .title = l10n::text(from ? "from_date" : "to_date")},
                            [this, from](QDate day) {
                              // The other end is read when the day is chosen, not when the
                              // calendar opened, so it is kept as it stands at that moment.
                              setRange(from ? Range{day, range_.end} : Range{range_.start, day});
                            });
}

AppDialog* StockFinancialRangeDialog::open(QWidget* context, Range range, QDateTime now,
                                           std::shared_ptr<std::optional<Range>> applied) {
  auto* body = new StockFinancialRangeDialog(range, std::move(now));
  // The buttons must exist before the dialog that takes them, yet their actions need the dialog.
  // They share this holder, which is filled once the dialog is made. It does not own the dialog,
  // which deletes itself on closing.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  KitButton* cancel = AppButtons::secondary(l10n::text("cancel"), [dialog] { (*dialog)->reject(); });
  KitButton* apply = AppButtons::primary(
      l10n::text("apply_date_filter"),
      [dialog, applied, body] {
        *applied = body->range();
        (*dialog)->accept();
      },
      {.color = kAccent, .icon = ui::Icon::Check});
  apply->setObjectName(QStringLiteral("rangeApply"));
  *dialog = new AppDialog({.title = l10n::text("custom_date_range_selector"),
                           .icon = ui::Icon::Calendar,
                           .color = kAccent,
                           .child = body,
                           .actions = {cancel, apply},
                           .maxWidth = 520},
                          context);
  (*dialog)->setObjectName(QStringLiteral("stockFinancialRangeDialog"));
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  return *dialog;
}

// Not a coroutine itself: the dialog is already open when the task is returned. Cancelling leaves
// `applied` empty, which is the answer for "no range".
QCoro::Task<std::optional<StockFinancialRangeDialog::Range>> StockFinancialRangeDialog::ask(QWidget* context,
                                                                                           QString start, QString end,
                                                                                           QDateTime now) {
  auto applied = std::make_shared<std::optional<Range>>();
  return DialogAnswer::valueOf(open(context, initialRange(start, end, now), now, applied), applied);
}
