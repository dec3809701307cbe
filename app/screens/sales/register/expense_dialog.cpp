/*
 * Collects a description and an amount for one expense and posts them as a single record. A press
 * of save checks both texts, shows a message at each field that fails, and otherwise locks the
 * dialog and starts a coroutine that sends the record. Its result unlocks the dialog again and
 * closes it on success; after a refusal the typed texts are still there for another try.
 */
#include "screens/sales/register/expense_dialog.h"

#include <QLabel>
#include <QLineEdit>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/sales/register/expense_form.h"
#include "services/http/api_service.h"
#include "ui/decorated_field.h"
#include "ui/form_keyboard.h"
#include "ui/kit_button.h"

namespace {

// Runs to its end even when the dialog is gone: the expense is then posted all the same.
QCoro::Task<bool> post(ApiService& api, nlohmann::ordered_json record) {
  // The record is a by-value parameter, so it lives in the coroutine's frame while the request is
  // suspended. The service is held by reference and has to outlive the request.
  const ApiResult result = co_await api.post(QStringLiteral("/api/sales"), std::move(record));
  co_return result.ok();
}

}  // namespace

ExpenseDialog::ExpenseDialog(ApiService& api, QWidget* parent)
    : TillDialog(kWidth, {ui::Icon::Money, l10n::text("record_shop_expense"), QString()}, parent),
      api_(api),
      description_(new QLineEdit),
      amount_(new QLineEdit),
      descriptionBox_(new DecoratedField(
          description_, PosUi::input(l10n::text("expense_description"), {.hint = l10n::text("expense_hint")}))),
      amountBox_(new DecoratedField(amount_, PosUi::input(l10n::text("amount_paid")))) {
  setObjectName(QStringLiteral("expenseDialog"));
  setWindowTitle(l10n::text("record_shop_expense"));
  auto* note = new QLabel(QStringLiteral(
      "Log any operational outflows (e.g., Shop Rent, Electric Bill, Tea, Courier or Salaries) here. This will be "
      "deducted automatically from today's closing balance sheets."));
  note->setWordWrap(true);
  note->setProperty("tone", QStringLiteral("muted"));
  body()->addWidget(note);
  // The hint only steers on-screen keyboards; other text can still be entered, so save() has to
  // check the amount.
  amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // Room the window has to spare stays below the fields, never inside them.
  note->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  for (DecoratedField* field : {descriptionBox_, amountBox_}) {
    field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    body()->addWidget(field);
  }
  body()->addStretch(1);
  addActionRow(ActionSpread::AtEnd);
  save_ = new KitButton(l10n::text("save_expense"), PosUi::primaryButton(), ui::Icon::Check);
  save_->setAction([this] { save(); });
  addAction(save_);
  new FormKeyboard(this, {description_, amount_}, save_);
}

void ExpenseDialog::save() {
  if (isBusy()) {
    return;
  }
  const std::optional<QString> descriptionError = ExpenseForm::descriptionError(description_->text());
  const std::optional<QString> amountError = ExpenseForm::amountError(amount_->text());
  // Both fields are set before the return, so one press reports both mistakes, and a field that is
  // now valid gets an empty message in place of its earlier one.
  descriptionBox_->setError(descriptionError.value_or(QString()));
  amountBox_->setError(amountError.value_or(QString()));
  if (descriptionError || amountError) {
    return;
  }
  setBusy(true);
  // Dereferencing amountOf() relies on the return above: amountError() gives a message whenever
  // amountOf() has no value.
  const nlohmann::ordered_json record =
      ExpenseForm::record(SettingsStore::instance().get(keys::shopId), description_->text(),
                          *ExpenseForm::amountOf(amount_->text()), QDateTime::currentDateTime());
  // With the dialog as context, the callback is dropped once the dialog is destroyed. Busy ends on
  // both outcomes, or a refusal would leave the fields read-only.
  QCoro::connect(post(api_, record), this, [this](bool posted) {
    setBusy(false);
    if (posted) {
      accept();
    }
  });
}

// The fields are locked too, so the texts on show stay the ones being posted.
void ExpenseDialog::setBusy(bool busy) {
  TillDialog::setBusy(busy);
  save_->setBusy(busy);
  description_->setReadOnly(busy);
  amount_->setReadOnly(busy);
}
