#pragma once

#include <functional>

#include <QDate>
#include <QWidget>

class AuditFilters;
class QCalendarWidget;

// The custom period of the audit: two calendars, the first day and the last, each
// between 1 January three years back and today; the last day never comes before the
// first.
class AuditRangeDialog final : public QWidget {
  Q_OBJECT

 public:
  struct Range {
    QDate from;
    QDate to;
  };

  // The first day that may be chosen on `today`.
  static QDate firstDay(const QDate& today);
  // The period shown first: the filters' own when both days are set, else the six days
  // before `today` and today.
  static Range initialRange(const AuditFilters& filters, const QDate& today);

  // Opens the dialog over `context` and answers its calendars; `onPicked` runs with the
  // period when the user confirms it, not at all when the dialog is cancelled.
  static AuditRangeDialog* pick(QWidget* context, const AuditFilters& filters, const QDate& today,
                   std::function<void(Range)> onPicked);

  AuditRangeDialog(Range initial, const QDate& today, QWidget* parent = nullptr);

  Range range() const;
  QCalendarWidget* fromCalendar() const { return from_; }
  QCalendarWidget* toCalendar() const { return to_; }

 private:
  QCalendarWidget* from_;
  QCalendarWidget* to_;
};
