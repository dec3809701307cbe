/*
 * Shows an optional date as a button, with a second button to clear it while one is set. Picking
 * and clearing do not change the chip themselves: both only call onChanged_, and the owner has to
 * answer with setDate before the new value shows.
 */
#include "screens/vendors/ledger/ledger_date_chip.h"

#include <QHBoxLayout>

#include "l10n/localizer.h"
#include "screens/vendors/ledger/ledger_texts.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_picker_dialog.h"

LedgerDateChip::LedgerDateChip(const char* labelKey, std::function<void(std::optional<QDate>)> onChanged,
                               QWidget* parent)
    : QWidget(parent),
      labelKey_(labelKey),
      onChanged_(std::move(onChanged)),
      row_(new QHBoxLayout(this)),
      clear_(AppButtons::rowIcon(ui::Icon::Times, ui::colors::danger, [this] { onChanged_(std::nullopt); },
                                 l10n::text("clear"), this)) {
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(4);
  row_->addWidget(clear_);
  setDate(std::nullopt);
}

void LedgerDateChip::setDate(const std::optional<QDate>& date) {
  // The null check lets the constructor's first call through: no date equals no date, yet the
  // button still has to be made.
  if (button_ != nullptr && date == date_) {
    return;
  }
  date_ = date;
  // The chip's colour is its look, which a kit button keeps for life.
  delete button_;
  button_ = AppButtons::secondary(date ? LedgerTexts::day(*date) : l10n::text(labelKey_), [this] { pick(); },
                                  {.color = date ? ui::colors::accent : ui::colors::muted, .icon = ui::Icon::Calendar},
                                  this);
  // The clear button is already in the row, so the new button goes in at index 0 to stay before
  // it.
  row_->insertWidget(0, button_);
  button_->setVisible(true);
  clear_->setVisible(date.has_value());
}

// With no date set the dialog starts on today, which counts only once it is picked.
void LedgerDateChip::pick() {
  AppPickerDialog::pickDate(this,
                            {.first = QDate(2000, 1, 1),
                             .last = QDate(2100, 1, 1),
                             .preselected = date_.value_or(QDate::currentDate()),
                             .title = l10n::text(labelKey_)},
                            [this](QDate day) { onChanged_(day); });
}
