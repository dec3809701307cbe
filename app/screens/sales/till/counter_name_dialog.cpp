/*
 * Edits a counter name in one field, which the suggestion chips can fill, and hands the trimmed
 * text to the caller's save coroutine. Each text change goes through followText, which decides
 * whether the save button is enabled. While a save runs the dialog is busy; a failure shows a
 * message and leaves it open, and a success stores the name and closes it.
 */
#include "screens/sales/till/counter_name_dialog.h"

#include <QLineEdit>

#include "l10n/localizer.h"
#include "screens/sales/till/counter_name_rule.h"
#include "screens/sales/till/till_chip_area.h"
#include "ui/colors.h"
#include "ui/decorated_field.h"
#include "ui/form_keyboard.h"
#include "ui/kit_button.h"

namespace {

constexpr int kCounterSuggestionColumns = 2;

}  // namespace

CounterNameDialog::CounterNameDialog(const std::optional<QString>& current, SaveName save, QWidget* parent)
    : TillDialog(kWidth, {ui::Icon::ShoppingBag, l10n::text("pos_counter_name_title"),
                          l10n::text("pos_counter_name_subtitle")},
                 parent),
      saveName_(std::move(save)),
      name_(new QLineEdit(current.value_or(QString()))),
      suggestions_(new TillChipArea(kCounterSuggestionColumns, content())) {
  setObjectName(QStringLiteral("counterNameDialog"));
  setWindowTitle(l10n::text("pos_counter_name_title"));
  name_->setMaxLength(CounterNameRule::kMaxLength);
  body()->addWidget(new DecoratedField(
      name_, PosUi::input(l10n::text("pos_counter_name_label"), {.icon = ui::Icon::ShoppingBag})));
  QList<QWidget*> chips;
  for (const char* key : CounterNameRule::kSuggestionKeys) {
    const QString name = Localizer::instance().text(QString::fromLatin1(key));
    // The chip keeps its own copy of the name. Setting the text emits textChanged, so the save
    // button follows a chip just as it follows typing.
    chips << TillChipArea::chip(name, ui::colors::navy, false, ui::Icon::Plus, [this, name] { name_->setText(name); });
  }
  suggestions_->fill(chips);
  body()->addWidget(suggestions_);
  addActionRow(ActionSpread::AtEnd);
  save_ = new KitButton(l10n::text("save"), PosUi::primaryButton(), ui::Icon::Check);
  save_->setAction([this] { CounterNameDialog::save(); });
  addAction(save_);
  connect(name_, &QLineEdit::textChanged, this, &CounterNameDialog::followText);
  // The field got its text before the signal was connected, so the button's first state has to be
  // set here.
  followText();
  new FormKeyboard(this, {name_}, save_);
}

void CounterNameDialog::followText() { save_->setEnabled(!isBusy() && CounterNameRule::maySave(name_->text())); }

void CounterNameDialog::save() {
  const QString name = name_->text().trimmed();
  // Checked here again, so that a save cannot start twice or with a blank name whatever the
  // button's state.
  if (isBusy() || !CounterNameRule::maySave(name)) {
    return;
  }
  setBusy(true);
  // With the dialog as context, the answer is handled only while the dialog still exists.
  QCoro::connect(saveName_(name), this, [this, name](const TillSaveOutcome& outcome) {
    setBusy(false);
    if (!outcome.saved()) {
      PosUi::snack(this, PosUi::errorText(*outcome.failure), true);
      return;
    }
    // Stored before accept(), so that whoever reacts to the closing can already read savedName().
    saved_ = name;
    accept();
  });
}

void CounterNameDialog::setBusy(bool busy) {
  TillDialog::setBusy(busy);
  save_->setBusy(busy);
  for (QWidget* chip : suggestions_->chips()) {
    chip->setEnabled(!busy);
  }
  // The save button returns to what the text allows, not simply to enabled. The base class is told
  // first because followText asks isBusy().
  if (!busy) {
    followText();
  }
}
