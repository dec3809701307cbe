/*
 * Lets the user choose a period on two linked month calendars shown inside a picker dialog. The
 * static entry point works out the starting period, builds the calendars as the dialog's body and
 * wires the confirm button to the caller's callback. The period is stored nowhere but in the
 * calendars, so the callback gets whatever they have selected at the moment of confirming.
 */
#include "screens/audit/widgets/audit_range_dialog.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>

#include "l10n/localizer.h"
#include "screens/audit/audit_filters.h"
#include "ui/kit_button.h"
#include "widgets/app_picker_dialog.h"

namespace {

// Wide enough for two month calendars side by side.
constexpr double kDialogWidth = 680;

QCalendarWidget* calendar(QWidget* parent, const QDate& first, const QDate& last, const QDate& selected) {
  auto* widget = new QCalendarWidget(parent);
  widget->setDateRange(first, last);
  // The selection is held within the range set above: a filter day older than the range becomes
  // its first day.
  widget->setSelectedDate(selected);
  widget->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  return widget;
}

}  // namespace

QDate AuditRangeDialog::firstDay(const QDate& today) { return QDate(today.year() - 3, 1, 1); }

// A filter with just one of its days set counts as having none. On 10 March the default is 4 to 10
// March, seven days with both ends counted.
AuditRangeDialog::Range AuditRangeDialog::initialRange(const AuditFilters& filters, const QDate& today) {
  if (filters.from() && filters.to()) {
    return {*filters.from(), *filters.to()};
  }
  return {today.addDays(-6), today};
}

AuditRangeDialog* AuditRangeDialog::pick(QWidget* context, const AuditFilters& filters, const QDate& today,
                                         std::function<void(Range)> onPicked) {
  auto* body = new AuditRangeDialog(initialRange(filters, today), today);
  KitButton* ok = AppPickerDialog::open(
      context, l10n::text("pos_audit_pick_range"), body,
      [body, onPicked = std::move(onPicked)] { onPicked(body->range()); }, kDialogWidth);
  // The last day is the last choice: a double click (or Enter) on it confirms the period.
  QObject::connect(body->to_, &QCalendarWidget::activated, ok, &QPushButton::click);
  return body;
}

AuditRangeDialog::AuditRangeDialog(Range initial, const QDate& today, QWidget* parent) : QWidget(parent) {
  const QDate first = firstDay(today);
  from_ = calendar(this, first, today, initial.from);
  // The last day's calendar starts at the first day chosen, so the period never runs backwards.
  to_ = calendar(this, from_->selectedDate(), today, initial.to);
  // Raising the minimum also moves a selection that now lies before it: with 5 to 12 March chosen,
  // a new first day of 20 March makes the last day 20 March too.
  connect(from_, &QCalendarWidget::selectionChanged, to_, [this] { to_->setMinimumDate(from_->selectedDate()); });

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(6);
  int column = 0;
  for (const auto& [key, widget] : {std::pair{"from_date", from_}, std::pair{"to_date", to_}}) {
    auto* caption = new QLabel(l10n::text(key), this);
    caption->setProperty("role", QStringLiteral("label"));
    caption->setProperty("tone", QStringLiteral("muted"));
    grid->addWidget(caption, 0, column);
    grid->addWidget(widget, 1, column);
    ++column;
  }
  setFocusProxy(from_);
}

AuditRangeDialog::Range AuditRangeDialog::range() const { return {from_->selectedDate(), to_->selectedDate()}; }
