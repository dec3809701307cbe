/*
 * Holds the register's filters, page, rows and selection, and reloads the rows from the backend.
 * Setting a type, day, page, page size or order calls fetch(), which runs fetchSales() without
 * making the caller wait; changed is emitted at the start and again with the result, followed by
 * loaded or loadFailed. Requests may overlap, so each load takes a generation number and an
 * outdated answer is dropped.
 */
#include "screens/sales/register/sales_register_model.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/sales/register/sales_row.h"
#include "services/http/api_service.h"

namespace {

const QString kFailed = QStringLiteral("Failed: ");

}  // namespace

SalesRegisterModel::SalesRegisterModel(ApiService& api, Clock clock, QObject* parent)
    : QObject(parent),
      api_(api),
      clock_(std::move(clock)),
      search_(
          [this](const QString& settled) {
            lastSearched_ = settled;
            fetch(true);
          },
          kSearchTag) {
  query_.from = startOfToday();
  query_.to = endOfToday();
}

SalesRegisterModel::~SalesRegisterModel() = default;

QDateTime SalesRegisterModel::startOfToday() const { return QDateTime(clock_().date(), QTime(0, 0)); }

QDateTime SalesRegisterModel::endOfToday() const { return QDateTime(clock_().date(), QTime(23, 59, 59)); }

bool SalesRegisterModel::isTodayFilter() const {
  // Compared with the clock on each call, so bounds set yesterday stop counting as today after
  // midnight.
  return query_.from && query_.to && *query_.from == startOfToday() && *query_.to == endOfToday();
}

QCoro::Task<> SalesRegisterModel::fetchSales(bool reset) {
  if (reset) {
    page_ = 0;
    rows_.clear();
    selected_.clear();
  }
  // A newer load, even one that sends nothing, makes every earlier answer stale.
  const quint64 generation = ++generation_;
  const std::optional<QString> userId = SettingsStore::instance().get(keys::shopId);
  loading_ = userId.has_value();
  emit changed();
  if (!userId) {
    co_return;
  }
  const QPointer<SalesRegisterModel> self(this);
  // The member page_ counts from 0, the request from 1.
  QCoro::Task<ApiResult> getting = api_.get(QStringLiteral("/api/sales"), query_.params(*userId, page_ + 1, limit_));
  const ApiResult result = co_await std::move(getting);
  // If load 5 is still waiting when load 6 starts, answer 5 ends here without touching loading_,
  // which now belongs to load 6. The guard self is tested first, since generation_ is a member.
  if (!self || generation != generation_) {
    co_return;
  }
  loading_ = false;
  const Json* data = result ? &json_values::member(result->body, "data") : nullptr;
  const Json* total = result ? &json_values::member(json_values::member(result->body, "pageInfo"), "total") : nullptr;
  // Both pointers are null when the request failed; testing result first keeps them from being
  // read.
  if (!result || !data->is_array() || !total->is_number_integer()) {
    emit changed();
    emit loadFailed(kFailed + (result ? QStringLiteral("the answer holds no page of sales") : result.error().message));
    co_return;
  }
  rows_ = QList<Json>(data->begin(), data->end());
  total_ = total->get<qint64>();
  emit changed();
  emit loaded();
}

void SalesRegisterModel::fetch(bool reset) {
  QCoro::connect(fetchSales(reset), this, [] {});
}

void SalesRegisterModel::setLoading(bool loading) {
  loading_ = loading;
  emit changed();
}

void SalesRegisterModel::setType(const QString& type) {
  query_.type = type;
  fetch(true);
}

void SalesRegisterModel::setFrom(const QDate& day) {
  query_.from = QDateTime(day, QTime(0, 0));
  fetch(true);
}

void SalesRegisterModel::setTo(const QDate& day) {
  query_.to = QDateTime(day, QTime(23, 59, 59));
  fetch(true);
}

void SalesRegisterModel::showToday() {
  query_.from = startOfToday();
  query_.to = endOfToday();
  fetch(true);
}

void SalesRegisterModel::clearDateFilters() {
  query_.from.reset();
  query_.to.reset();
  fetch(true);
}

void SalesRegisterModel::adoptRange(std::optional<QDateTime> from, std::optional<QDateTime> to) {
  query_.from = std::move(from);
  query_.to = std::move(to);
  // Shows the new bounds without fetching; the rows stay until the next load.
  emit changed();
}

void SalesRegisterModel::editSearch(const QString& text) {
  // Stored at once, so a load started by another filter already uses the new text; search_ starts
  // its own load when it calls back.
  query_.search = text;
  search_.edit(text);
}

void SalesRegisterModel::setPage(int page) {
  page_ = page;
  // Without a reset the selection survives, so ids from several pages can be selected together.
  fetch(false);
}

void SalesRegisterModel::setLimit(int limit) {
  limit_ = limit;
  page_ = 0;
  fetch(true);
}

void SalesRegisterModel::sort(int column, bool ascending) {
  query_.sortBy = SalesRow::sortColumn(column);
  query_.sortDir = ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
  page_ = 0;
  fetch(true);
}

void SalesRegisterModel::select(const QString& id, bool selected) {
  if (selected) {
    selected_.insert(id);
  } else {
    selected_.remove(id);
  }
  emit changed();
}

void SalesRegisterModel::clearSelection() {
  selected_.clear();
  emit changed();
}

QStringList SalesRegisterModel::selectedIdsOfPage() const {
  QStringList ids;
  // The selection may hold ids of other pages; walking the rows leaves those out and gives table
  // order.
  for (const Json& row : rows_) {
    const QString id = json_values::textOrEmpty(json_values::member(row, "id"));
    if (selected_.contains(id)) {
      ids << id;
    }
  }
  return ids;
}
