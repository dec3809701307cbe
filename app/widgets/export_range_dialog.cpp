/*
 * Asks for an export's date range in a dialog and returns it through a coroutine. Both pickers and
 * the clear button go through setRange, which stores the range and has render rebuild every text
 * and state that depends on it. On "Export" the range is copied out of the form into a shared
 * slot, which the waiting task reads after the dialog has closed.
 */
#include "widgets/export_range_dialog.h"

#include <memory>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"
#include "widgets/app_picker_dialog.h"
#include "widgets/dialog_answer.h"
#include "l10n/language_dates.h"

namespace {

QString dayText(const QDate& day) { return LanguageDates::text(day, QStringLiteral("dd MMM yyyy")); }

}  // namespace

// The date buttons start without text because the render() at the end labels them from the initial
// range. rangeText_ is created inside rangeLine_, so the members' declaration order matters.
ExportRangeDialog::ExportRangeDialog(Range range, Texts texts, QWidget* parent)
    : QWidget(parent),
      range_(range),
      texts_(std::move(texts)),
      from_(AppButtons::secondary(QString(), [this] { pickFrom(); }, {.icon = ui::Icon::Calendar})),
      to_(AppButtons::secondary(QString(), [this] { pickTo(); }, {.icon = ui::Icon::Calendar})),
      rangeLine_(new QWidget(this)),
      rangeText_(new QLabel(rangeLine_)) {
  from_->setObjectName(QStringLiteral("exportFrom"));
  to_->setObjectName(QStringLiteral("exportTo"));
  auto* dates = new QHBoxLayout;
  dates->setSpacing(12);
  dates->addWidget(from_, 1);
  dates->addWidget(to_, 1);

  auto* line = new QHBoxLayout(rangeLine_);
  line->setContentsMargins(0, 0, 0, 0);
  rangeText_->setProperty("tone", QStringLiteral("accent"));
  line->addWidget(rangeText_, 1);
  // An empty range clears both dates at once, which also hides this line and disables the end
  // button.
  line->addWidget(AppButtons::rowIcon(ui::Icon::Times, ui::colors::danger, [this] { setRange({}); }, QString()));

  auto* about = new QLabel(texts_.about);
  auto* question = new QLabel(QStringLiteral("Do you want to continue?"));
  question->setProperty("tone", QStringLiteral("muted"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addLayout(dates);
  column->addWidget(rangeLine_);
  column->addWidget(about);
  column->addWidget(question);
  column->addStretch(1);
  render();
}

void ExportRangeDialog::setRange(Range range) {
  range_ = range;
  render();
}

// Derives everything from range_ alone, so it can run after any change. With only a start of 5 May
// 2024, the first button and the range line read "05 May 2024", the second button reads "To Date"
// and becomes enabled.
void ExportRangeDialog::render() {
  from_->setText(range_.from ? dayText(*range_.from) : QStringLiteral("From Date"));
  to_->setText(range_.to ? dayText(*range_.to) : QStringLiteral("To Date"));
  // The end of the range waits for its start.
  to_->setEnabled(range_.from.has_value());
  QStringList days;
  for (const std::optional<QDate>& day : {range_.from, range_.to}) {
    if (day) {
      days << dayText(*day);
    }
  }
  // The joiner appears only between two dates; a single date stands alone.
  rangeText_->setText(days.join(texts_.joiner));
  rangeLine_->setVisible(!days.isEmpty());
}

// The calendar stops at the chosen end, so a start picked here cannot fall after it; with no end,
// it runs to 365 days from today.
void ExportRangeDialog::pickFrom() {
  const QDate today = QDate::currentDate();
  AppPickerDialog::pickDate(this,
                            {.first = QDate(2000, 1, 1),
                             .last = range_.to.value_or(today.addDays(365)),
                             .preselected = range_.from.value_or(today),
                             .title = QStringLiteral("From Date")},
                            [this](QDate day) { setRange({day, range_.to}); });
}

void ExportRangeDialog::pickTo() {
  // The start is dereferenced below as the earliest day on offer, so nothing opens without one.
  if (!range_.from) {
    return;
  }
  AppPickerDialog::pickDate(this,
                            {.first = *range_.from,
                             .last = QDate::currentDate().addDays(365),
                             .preselected = range_.to.value_or(*range_.from),
                             .title = QStringLiteral("To Date")},
                            [this](QDate day) { setRange({range_.from, day}); });
}

AppDialog* ExportRangeDialog::open(QWidget* context, const Texts& texts, Range range,
                                   std::shared_ptr<std::optional<Range>> confirmed) {
  // Created without a parent and handed to the dialog as its child below. The texts are copied
  // into it, so the caller's reference need not outlive this call.
  auto* body = new ExportRangeDialog(range, texts);
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  KitButton* cancel = AppButtons::secondary(QStringLiteral("Cancel"), [dialog] { (*dialog)->reject(); });
  // The range is stored before accept(), since accepting finishes the dialog and the waiting side
  // then reads the slot.
  KitButton* go = AppButtons::primary(
      QStringLiteral("Export"),
      [dialog, confirmed, body] {
        *confirmed = body->range();
        (*dialog)->accept();
      },
      {.icon = ui::Icon::Download});
  go->setObjectName(QStringLiteral("exportConfirm"));
  *dialog = new AppDialog({.title = texts.title,
                           .icon = ui::Icon::Download,
                           .color = ui::colors::success,
                           .child = body,
                           .actions = {cancel, go},
                           .maxWidth = 520},
                          context);
  (*dialog)->setObjectName(QStringLiteral("exportDialog"));
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  return *dialog;
}

QCoro::Task<std::optional<ExportRangeDialog::Range>> ExportRangeDialog::ask(QWidget* context, Texts texts,
                                                                            Range range) {
  // Shared by the Export handler and the waiting task, so it outlives the dialog. Exporting with
  // no dates gives a Range with both ends empty, which differs from the nothing returned on
  // cancel.
  auto confirmed = std::make_shared<std::optional<Range>>();
  return DialogAnswer::valueOf(open(context, texts, range, confirmed), confirmed);
}
