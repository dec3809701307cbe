#pragma once

#include <array>

#include <QWidget>

#include "screens/dashboard/cash_flow_shares.h"

// The cash-flow ring, painted: money in (navy), outflows (red) and store expenses
// (grey), each section with its per cent.
class CashFlowRingChart final : public QWidget {
  Q_OBJECT

 public:
  static const std::array<QRgb, 3> kColors;

  explicit CashFlowRingChart(std::array<CashFlowShare, 3> shares, QWidget* parent = nullptr);

  const std::array<CashFlowShare, 3>& shares() const { return shares_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<CashFlowShare, 3> shares_;
};
