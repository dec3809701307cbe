/*
 * Loads the due records for the stored shop id and emits changed twice per load, once when it
 * starts and once when it ends, whether it succeeded or failed.
 */
#include "screens/customers/register/due_today/due_today_list.h"

#include <QDebug>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/customers/register/due_today/due_today.h"

DueTodayList::DueTodayList(ApiService& api, QObject* parent) : QObject(parent), api_(api) {}

void DueTodayList::fetchDueToday() {
  const std::optional<QString> userId = SettingsStore::instance().get(keys::shopId);
  // Without a shop id nothing is loaded and no signal goes out.
  if (!userId || userId->isEmpty()) {
    return;
  }
  loading_ = true;
  emit changed();
  QCoro::Task<RecordRead<std::vector<CustomerItem>>> loading =
      DueToday::fetch(*userId, QDate::currentDate(), api_);
  // Passing this as context drops the callback if the list is destroyed before the answer comes.
  QCoro::connect(std::move(loading), this, [this](const RecordRead<std::vector<CustomerItem>>& due) {
    loading_ = false;
    if (!due.ok()) {
      qDebug().noquote() << "Error fetching due today: " + due.error();
    } else {
      rows_ = due.value();
    }
    emit changed();
  });
}
