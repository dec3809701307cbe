#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <nlohmann/json_fwd.hpp>

class AuditKpiCard;
class CurrencyProvider;

// The audit's four key figures of equal width: revenue, discount leaked, cash
// discrepancy and voids, from the staff summary's "kpis".
class AuditKpiRow final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  explicit AuditKpiRow(const CurrencyProvider& currency, QWidget* parent = nullptr);

  // The figures of a summary (null reads as all zero).
  void showSummary(const Json& summary);
  const QList<AuditKpiCard*>& cards() const { return cards_; }

  // `billsKey` with the bills of `row`, then its prescription and repair bookings where
  // there were any, joined by middle dots.
  static QString bookingsLine(const Json& row, const char* billsKey);

 private:
  const CurrencyProvider& currency_;
  QList<AuditKpiCard*> cards_;
};
