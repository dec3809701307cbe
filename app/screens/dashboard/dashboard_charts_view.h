#pragma once

#include <QWidget>

#include "screens/dashboard/dashboard_totals.h"

// The business overview's two charts side by side: the month's revenue by week (six
// parts of the width) and the cash-flow ring with its legend (four parts). Without
// money to share out the ring's card says there is none rather than drawing one.
class DashboardChartsView final : public QWidget {
  Q_OBJECT

 public:
  explicit DashboardChartsView(const KpiRecord& record, QWidget* parent = nullptr);

 private:
  QWidget* ringBody(const KpiRecord& record);
};
