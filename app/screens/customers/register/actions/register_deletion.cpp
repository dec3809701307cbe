/*
 * Both delete coroutines take the same path: role check, shop id from the settings, a question
 * through the injected callback, then the backend call, and the model's rows change only after the
 * backend has agreed. After each wait a QPointer is tested before members or signals are touched,
 * because the object may have been destroyed meanwhile. Rows and ids are passed by value so that
 * they live in the coroutine's own frame.
 */
#include "screens/customers/register/actions/register_deletion.h"

#include <QPointer>

#include "l10n/localizer.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/customers/register/actions/signed_in_shop.h"
#include "screens/customers/register/customer_register_model.h"
#include "screens/customers/register/customer_service.h"

RegisterDeletion::RegisterDeletion(ApiService& api, CustomerRegisterModel& model, Confirm confirm, QObject* parent)
    : QObject(parent), api_(api), model_(model), confirm_(std::move(confirm)) {}

QString RegisterDeletion::selectionQuestion(int count) {
  return QStringLiteral("Are you sure you want to delete ") + QString::number(count) +
         QStringLiteral(" selected customers?\n\nThis action cannot be undone.");
}

bool RegisterDeletion::mayDelete() {
  if (model_.canDelete()) {
    return true;
  }
  emit notice({QStringLiteral("Access Denied: Staff cannot delete customers."), RegisterNotice::Tone::Error, 4000});
  return false;
}

QCoro::Task<bool> RegisterDeletion::remove(CustomerItem row, QString userId) {
  const QPointer<RegisterDeletion> self(this);
  QCoro::Task<RecordRead<bool>> removing = CustomerService::deleteCustomer(row, userId, api_);
  const RecordRead<bool> removed = co_await removing;
  if (!self) {
    co_return false;
  }
  if (!removed.ok()) {
    emit notice({l10n::text("customer_not_deleted", {row.name, removed.error()}), RegisterNotice::Tone::Error});
    co_return false;
  }
  co_return true;
}

QCoro::Task<> RegisterDeletion::deleteCustomer(CustomerItem row) {
  if (!mayDelete()) {
    co_return;
  }
  const std::optional<QString> userId = signedInShop();
  if (!userId) {
    co_return;
  }
  const QPointer<RegisterDeletion> self(this);
  QCoro::Task<bool> asking = confirm_(Question::OneRow, l10n::text("delete_customer_title"),
                                      l10n::text("are_you_sure_delete") + QLatin1Char(' ') + row.name + QLatin1Char('?'));
  const bool yes = co_await asking;
  if (!self || !yes) {
    co_return;
  }
  QCoro::Task<bool> removing = remove(row, *userId);
  const bool removed = co_await removing;
  if (self && removed) {
    model_.removeRows(row.id);
  }
}

QCoro::Task<> RegisterDeletion::deleteSelectedCustomers() {
  if (!mayDelete()) {
    co_return;
  }
  // These are copies taken before the question, so a page reload while the user decides does not
  // change what is deleted. Ids selected on other pages are not among them.
  const std::vector<CustomerItem> rows = model_.selectedRowsOfPage();
  if (rows.empty()) {
    co_return;
  }
  const QPointer<RegisterDeletion> self(this);
  QCoro::Task<bool> asking = confirm_(Question::SelectedRows, l10n::text("delete_selected"),
                                      selectionQuestion(static_cast<int>(rows.size())));
  const bool yes = co_await asking;
  // Read after the answer and then used for every row, so one run works for one shop.
  const std::optional<QString> userId = signedInShop();
  if (!self || !yes || !userId) {
    co_return;
  }
  for (const CustomerItem& row : rows) {
    QCoro::Task<bool> removing = remove(row, *userId);
    const bool removed = co_await removing;
    // With three rows and a failure at the second, the third is never sent, and the reload and
    // clearing below are skipped.
    if (!self || !removed) {
      co_return;
    }
  }
  model_.fetchCustomers();
  model_.clearSelection();
}
