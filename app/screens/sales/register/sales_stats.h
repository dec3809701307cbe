#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include "services/settings/tax_settings.h"

// The register's figures of a period as "/api/sales/stats" answers them, money in minor
// units. Each figure is read leniently (a number or a text that reads as one; anything
// else 0), the counts cut to whole numbers.
struct SalesStats {
  qint64 amountSold = 0;
  qint64 revenue = 0;
  // None when the answer left it out: the card then works it out from the revenue.
  std::optional<qint64> taxCollected;
  qint64 expenses = 0;
  qint64 netCashInHand = 0;
  qint64 salesCount = 0;
  qint64 prescriptions = 0;

  // None for an answer that holds none of the figures, such as the offline answer of a
  // read that was never cached: there are no figures to show then, not zeros.
  static std::optional<SalesStats> read(const nlohmann::ordered_json& body);

  // The tax card: the server's figure whenever it sent one, else the tax the shop's
  // settings put on the revenue.
  qint64 taxShown(const TaxSettings::Values& tax) const;
  qint64 otherSales() const { return salesCount - prescriptions; }

  // The strip's heading: all time without a start; the live register for a period of
  // today alone (an open end counting as today); else the two days.
  static QString heading(const std::optional<QDateTime>& from, const std::optional<QDateTime>& to,
                         const QDate& today);
};
