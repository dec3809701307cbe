#pragma once

#include <memory>
#include <optional>

#include <QDateTime>
#include <QHash>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/inventory/inventory_report/stock_financial_period.h"

class AppDialog;
class KitButton;
class QGridLayout;

// The stock financial report's custom range: a from and a to date, each picked on a
// calendar, and five quick presets that set both. The dialog neither orders nor checks
// the two dates: they go out as chosen.
class StockFinancialRangeDialog final : public QWidget {
  Q_OBJECT

 public:
  using Range = StockFinancialPeriod::Range;

  // The range applied; nothing when the dialog was cancelled or closed. It opens on the
  // report's dates, or on the last seven days for a missing or unreadable one.
  static QCoro::Task<std::optional<Range>> ask(QWidget* context, QString start, QString end, QDateTime now);
  // The dialog over `context`; "apply_date_filter" puts the range into `applied` before it closes.
  static AppDialog* open(QWidget* context, Range range, QDateTime now, std::shared_ptr<std::optional<Range>> applied);

  // The range the dialog opens on for the report's dates.
  static Range initialRange(const QString& start, const QString& end, const QDateTime& now);
  // The calendars reach from 1 January 2020 to 1 January 2030, and at least to 1 January
  // of the year after `today`, so that the dialog keeps working after 2029.
  static QDate firstPickable();
  static QDate lastPickable(const QDate& today);

  StockFinancialRangeDialog(Range range, QDateTime now, QWidget* parent = nullptr);

  const Range& range() const { return range_; }
  void setRange(Range range);
  KitButton* fromButton() const { return from_; }
  KitButton* toButton() const { return to_; }
  // The chip of a preset as it is drawn now.
  KitButton* chip(StockFinancialPeriod::Preset preset) const { return chips_.value(preset); }

 private:
  void render();
  void pick(bool from);

  Range range_;
  QDateTime now_;
  KitButton* from_;
  KitButton* to_;
  QGridLayout* chipRow_;
  QHash<StockFinancialPeriod::Preset, KitButton*> chips_;
};
