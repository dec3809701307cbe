/*
 * Shows the job's amounts and dates, while the form model holds the values. The total and the
 * advance go to the model with each edit, and the balance is only read back from it. The two date
 * fields are read-only line edits whose mouse events pass through this card's event filter, which
 * opens the calendar. A picked day is written to the model as text, and refresh() then copies the
 * model's values into the fields.
 */
#include "screens/repairing/form/repair_payment_card.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLineEdit>

#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_panel.h"
#include "screens/repairing/form/repair_fields.h"
#include "screens/repairing/repair_form_model.h"
#include "screens/repairing/repair_form_rules.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "widgets/app_picker_dialog.h"

namespace {

// The first and last day handed to the calendar, for the job's day and the delivery day alike.
const QDate kFirstDay(2000, 1, 1);
const QDate kLastDay(2100, 1, 1);

}  // namespace

RepairPaymentCard::RepairPaymentCard(RepairFormModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      total_(RepairFields::text(l10n::text("table_amount"), ui::Icon::Money, Qt::ImhFormattedNumbersOnly)),
      advance_(RepairFields::text(l10n::text("advance"), ui::Icon::Handshake, Qt::ImhFormattedNumbersOnly)),
      balance_(RepairFields::readOnly(l10n::text("balance"), ui::Icon::Calculator)),
      date_(RepairFields::readOnly(l10n::text("date"), ui::Icon::Calendar)),
      delivery_(RepairFields::readOnly(l10n::text("delivery"), ui::Icon::Truck)) {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* amounts = new QWidget;
  // The row's layout is kept so that setStacked() can turn it later.
  amounts_ = RepairFields::pair(amounts, total_, advance_);
  auto* dates = new QWidget;
  dates_ = RepairFields::pair(dates, date_, delivery_);
  column->addWidget(amounts);
  column->addWidget(balance_);
  column->addWidget(dates);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new StockPanel({.title = l10n::text("payment_details"),
                                    .icon = ui::Icon::Money,
                                    .color = ui::colors::success,
                                    .child = body,
                                    .padding = QMargins(18, 16, 18, 18)}));

  RepairFields::bind(total_, [&model](const QString& text) { model.setTotalAmount(text); });
  RepairFields::bind(advance_, [&model](const QString& text) { model.setAdvanceAmount(text); });
  for (DecoratedField* field : {date_, delivery_}) {
    QLineEdit* line = RepairFields::line(field);
    line->setCursor(Qt::PointingHandCursor);
    // A click lands on the inner line edit and not on this card, so the card has to watch the line
    // edit to learn of it.
    line->installEventFilter(this);
  }
  refresh();
}

void RepairPaymentCard::setStacked(bool stacked) {
  const QBoxLayout::Direction direction = stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
  // Turning the existing layouts moves the same widgets, so typed text and bindings stay as they
  // are.
  amounts_->setDirection(direction);
  dates_->setDirection(direction);
}

void RepairPaymentCard::refresh() {
  const RepairFormModel::Values& values = model_.values();
  RepairFields::show(total_, values.totalAmount);
  RepairFields::show(advance_, values.advanceAmount);
  RepairFields::show(balance_, values.balance);
  RepairFields::show(date_, values.date);
  RepairFields::show(delivery_, values.dueDate);
}

// Only reacts to the release and then passes the event on, so the line edit still handles its own
// mouse events.
bool RepairPaymentCard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == RepairFields::line(date_)) {
      _selectDate(false);
    } else if (watched == RepairFields::line(delivery_)) {
      _selectDate(true);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void RepairPaymentCard::_selectDate(bool delivery) {
  const QString shown = delivery ? model_.values().dueDate : model_.values().date;
  const QDate today = QDate::currentDate();
  // The day comes first in this format, so 05/03/2025 preselects 5 March. Text of another shape
  // would parse to an invalid date, which is why what is shown goes through normalizeDate() first.
  const QDate start = QDate::fromString(RepairFormRules::normalizeDate(shown, today), QStringLiteral("dd/MM/yyyy"));
  // The calendar answers only while this card is still there.
  AppPickerDialog::pickDate(
      this,
      {.first = kFirstDay, .last = kLastDay, .preselected = start, .title = l10n::text(delivery ? "delivery" : "date")},
      [this, delivery](QDate day) {
        // The answer comes after this method has returned, so the callback carries its own copy of
        // the flag that says which of the two dates to write.
        const QString picked = RepairFormRules::formDate(day);
        if (delivery) {
          model_.setDueDate(picked);
        } else {
          model_.setDate(picked);
        }
        refresh();
      });
}
