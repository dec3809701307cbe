#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

class ApiService;

// The date filter of the shift history.
enum class ShiftDateFilter { all, today, thisWeek, thisMonth, custom };

// The shift history without its widgets: the filter, the rows loaded page by page from
// the backend's shift list, and the loads that fill them. Loads may overlap (a refresh
// while a page is on its way): only the newest one's answer is applied, so a page is
// never skipped or shown twice; an answer that comes after the model is gone is dropped.
class ShiftHistoryModel : public QObject {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  // The dates sent as "from" and "to"; either may be left out.
  struct DateRange {
    std::optional<QDate> from;
    std::optional<QDate> to;
    bool operator==(const DateRange&) const = default;
  };
  // What a date picker offers: its first and last day, and the day it opens on.
  struct PickerRange {
    QDate first;
    QDate last;
    QDate opening;
    bool operator==(const PickerRange&) const = default;
  };

  explicit ShiftHistoryModel(ApiService& api, QObject* parent = nullptr);

  const QList<Json>& shifts() const { return shifts_; }
  bool isLoading() const { return isLoading_; }
  bool isLoadingMore() const { return isLoadingMore_; }
  bool hasMore() const { return hasMore_; }
  int page() const { return page_; }
  std::optional<qint64> totalCount() const { return totalCount_; }
  const std::optional<QString>& error() const { return error_; }
  ShiftDateFilter filter() const { return filter_; }
  std::optional<QDate> customFrom() const { return customFrom_; }
  std::optional<QDate> customTo() const { return customTo_; }

  // The first page again, or the next one (nothing while a load runs or when there is
  // no further page).
  void fetchShifts(bool refresh);
  // Another chip: the custom dates go and the first page loads; the current one does nothing.
  void selectFilter(ShiftDateFilter filter);
  void pickFrom(QDate day);
  void pickTo(QDate day);
  void clearCustomDates();

  // The pickers of the custom dates on `today`. The From picker never opens on a day it
  // does not offer: with a To date before today it opens on that date.
  PickerRange fromPicker(QDate today) const;
  PickerRange toPicker(QDate today) const;

  static DateRange calculateDateRange(ShiftDateFilter filter, std::optional<QDate> from, std::optional<QDate> to,
                                      QDate today);

 signals:
  void changed();

 private:
  void pickCustom();
  void apply(quint64 load, bool refresh, const Json& body);
  void fail(quint64 load, const QString& error);

  ApiService& api_;
  QList<Json> shifts_;
  bool isLoading_ = true;
  bool isLoadingMore_ = false;
  bool hasMore_ = false;
  int page_ = 1;
  std::optional<qint64> totalCount_;
  std::optional<QString> error_;
  ShiftDateFilter filter_ = ShiftDateFilter::all;
  std::optional<QDate> customFrom_;
  std::optional<QDate> customTo_;
  quint64 loadNumber_ = 0;
};
