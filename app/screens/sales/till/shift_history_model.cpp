/*
 * Loads the shifts page by page and keeps the rows, the filter and the paging state. A changed
 * filter or date ends in fetchShifts(true), which starts again at page one. The request runs
 * asynchronously and its answer goes to apply() or fail(), which ignore it when a newer load has
 * started. Listeners get changed() both when a load starts and when it ends.
 */
#include "screens/sales/till/shift_history_model.h"

#include <algorithm>

#include <qcoro/qcorotask.h>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/sales/till/shift_history_page.h"
#include "services/http/api_service.h"

namespace {

const QDate kFirstDay(2020, 1, 1);
constexpr int kDaysAhead = 365;

std::string dayText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

}  // namespace

ShiftHistoryModel::ShiftHistoryModel(ApiService& api, QObject* parent) : QObject(parent), api_(api) {}

void ShiftHistoryModel::fetchShifts(bool refresh) {
  if (refresh) {
    isLoading_ = true;
    error_.reset();
    page_ = 1;
    shifts_.clear();
  } else {
    // A next page waits for the running load, whereas a refresh is let through at any time and
    // replaces it.
    if (isLoading_ || isLoadingMore_ || !hasMore_) {
      return;
    }
    isLoadingMore_ = true;
  }
  // If load 4 is still running when a refresh becomes load 5, the answer to 4 no longer matches
  // and is dropped, so old rows cannot mix with new ones.
  const quint64 load = ++loadNumber_;
  emit changed();
  const std::optional<QString> userId = SettingsStore::instance().get(keys::shopId);
  if (!userId) {
    fail(load, QStringLiteral("User not authenticated"));
    return;
  }
  Json params{{"user_id", userId->toStdString()},
              {"page", std::to_string(page_)},
              {"limit", std::to_string(ShiftHistoryPage::kSize)}};
  const DateRange range = calculateDateRange(filter_, customFrom_, customTo_, QDate::currentDate());
  if (range.from) {
    params["from"] = dayText(*range.from);
  }
  if (range.to) {
    params["to"] = dayText(*range.to);
  }
  QCoro::Task<ApiResult> reading = api_.get(QStringLiteral("/api/shifts"), std::move(params));
  QCoro::connect(std::move(reading), this, [this, load, refresh](const ApiResult& answer) {
    if (!answer.ok()) {
      fail(load, answer.error().message);
      return;
    }
    apply(load, refresh, answer.value().body);
  });
}

void ShiftHistoryModel::apply(quint64 load, bool refresh, const Json& body) {
  if (load != loadNumber_) {
    return;
  }
  Result<ShiftHistoryPage, QString> read = ShiftHistoryPage::read(body);
  if (!read.ok()) {
    fail(load, read.error());
    return;
  }
  ShiftHistoryPage& page = read.value();
  if (refresh) {
    shifts_ = std::move(page.rows);
    // An answer without a total leaves the last known one standing.
    if (page.total) {
      totalCount_ = page.total;
    }
  } else {
    shifts_.append(page.rows);
  }
  hasMore_ = page.hasMore;
  // Counted up only after a success, so a failed page is not skipped.
  ++page_;
  isLoading_ = false;
  isLoadingMore_ = false;
  emit changed();
}

void ShiftHistoryModel::fail(quint64 load, const QString& error) {
  if (load != loadNumber_) {
    return;
  }
  error_ = error;
  isLoading_ = false;
  isLoadingMore_ = false;
  emit changed();
}

void ShiftHistoryModel::selectFilter(ShiftDateFilter filter) {
  if (filter == filter_) {
    return;
  }
  filter_ = filter;
  customFrom_.reset();
  customTo_.reset();
  fetchShifts(true);
}

void ShiftHistoryModel::pickFrom(QDate day) {
  customFrom_ = day;
  pickCustom();
}

void ShiftHistoryModel::pickTo(QDate day) {
  customTo_ = day;
  pickCustom();
}

void ShiftHistoryModel::pickCustom() {
  filter_ = ShiftDateFilter::custom;
  fetchShifts(true);
}

void ShiftHistoryModel::clearCustomDates() {
  customFrom_.reset();
  customTo_.reset();
  filter_ = ShiftDateFilter::all;
  fetchShifts(true);
}

ShiftHistoryModel::PickerRange ShiftHistoryModel::fromPicker(QDate today) const {
  const QDate last = customTo_.value_or(today.addDays(kDaysAhead));
  // The clamp keeps the opening day selectable: with an end of 1 March and today 10 March, the
  // picker opens on 1 March.
  return {kFirstDay, last, std::clamp(customFrom_.value_or(today), kFirstDay, last)};
}

ShiftHistoryModel::PickerRange ShiftHistoryModel::toPicker(QDate today) const {
  const QDate first = customFrom_.value_or(kFirstDay);
  const QDate last = today.addDays(kDaysAhead);
  return {first, last, std::clamp(customTo_.value_or(customFrom_.value_or(today)), first, last)};
}

ShiftHistoryModel::DateRange ShiftHistoryModel::calculateDateRange(ShiftDateFilter filter, std::optional<QDate> from,
                                                                   std::optional<QDate> to, QDate today) {
  switch (filter) {
    case ShiftDateFilter::all:
      return {};
    case ShiftDateFilter::today:
      return {today, today};
    case ShiftDateFilter::thisWeek:
      // Qt counts Monday as 1 and Sunday as 7, so a Wednesday goes back 2 days and a Sunday 6,
      // both to Monday.
      return {today.addDays(1 - today.dayOfWeek()), today};
    case ShiftDateFilter::thisMonth:
      return {QDate(today.year(), today.month(), 1), today};
    case ShiftDateFilter::custom:
      // Either end may be unset; fetchShifts() then leaves that parameter out.
      return {from, to};
  }
  return {};
}
