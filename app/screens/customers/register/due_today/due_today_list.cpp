#include "screens/customers/register/due_today/due_today_list.h"

#include <QDebug>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/customers/register/customer_service.h"
#include "screens/customers/register/due_today/due_today.h"

DueTodayList::DueTodayList(ApiService& api, QObject* parent) : QObject(parent), api_(api) {}

void DueTodayList::fetchDueToday() {
  const std::optional<QString> userId = SettingsStore::instance().get(keys::shopId);
  if (!userId || userId->isEmpty()) {
    return;
  }
  loading_ = true;
  emit changed();
  QCoro::Task<RecordRead<CustomerPage>> loading = CustomerService::fetchCustomers(DueToday::query(*userId), api_);
  QCoro::connect(std::move(loading), this, [this](const RecordRead<CustomerPage>& page) {
    loading_ = false;
    if (!page.ok()) {
      qDebug().noquote() << "Error fetching due today: " + page.error();
    } else {
      rows_ = DueToday::dueOn(page.value().items, QDate::currentDate());
    }
    emit changed();
  });
}
